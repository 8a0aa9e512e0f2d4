// AX_OptionsColorsPanel: layout, check and transfers of the colour options.
#include "dialogs/options/OptionsColorsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/settings/ConfigRec.h"
#include "model/support/Prompt.h"

#include <wx/stattext.h>
#include <wx/tokenzr.h>

wxIMPLEMENT_CLASS(AX_OptionsColorsPanel, AX_Panel);

namespace
{
struct ColourField
{
    const char* label;
    const char* key;
    // A pointer to the record's string member lets one loop read or write any colour.
    wxString AX_ConfigRec::*field;
};

// In the order of creation; Note fill, made last, is shown fourth.
const ColourField kFields[AX_OptionsColorsPanel::kColourCount] = {
    {"&Background", "backgroundCol", &AX_ConfigRec::backgroundCol},
    {"Element &frames", "elemFrameCol", &AX_ConfigRec::elemFrameCol},
    {"&Element fill", "elemFillCol", &AX_ConfigRec::elemFillCol},
    {"&Package fill", "packFillCol", &AX_ConfigRec::packFillCol},
    {"&State fill", "statFillCol", &AX_ConfigRec::statFillCol},
    {"&Component fill", "compFillCol", &AX_ConfigRec::compFillCol},
    {"&Relationships", "messageCol", &AX_ConfigRec::messageCol},
    {"&Note fill", "noteFillCol", &AX_ConfigRec::noteFillCol},
};
// The rows top to bottom, as indexes of kFields.
const size_t kShownOrder[AX_OptionsColorsPanel::kColourCount] = {0, 1, 2, 7, 6, 3, 4, 5};

// Takes one to three digits after trimming spaces, with no sign, and a value from 0 to 255.
// Example: " 7 " passes, while "256", "+5" and "0255" fail.
bool IsComponent(wxString part)
{
    part.Trim(true).Trim(false);
    // Signs are refused here, before the number is converted.
    if (part.empty() || part.length() > 3 || !part.IsNumber() || part[0] == '-' || part[0] == '+')
        return false;
    long value = -1;
    return part.ToLong(&value) && value >= 0 && value <= 255;
}
} // namespace

AX_OptionsColorsPanel::AX_OptionsColorsPanel(wxWindow* notebook, AX_ConfigRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    // Labels and fields are made in kFields order, so each field's creation index is its kFields
    // index.
    wxStaticText* labels[kColourCount];
    for (size_t i = 0; i < kColourCount; ++i)
    {
        labels[i] = layout.MakeLabel(kFields[i].label);
        m_texts[i] = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), 0,
                                     wxDefaultValidator, kFields[i].key);
    }
    auto row = [&](size_t shown) -> std::pair<wxWindow*, wxWindow*> {
        // row(shown) pairs the label and field of kFields[kShownOrder[shown]]; row(3), for
        // example, gives Note fill, index 7.
        return {labels[kShownOrder[shown]], m_texts[kShownOrder[shown]]};
    };
    layout.Grid({row(0), row(1), row(2), row(3), row(4), row(5), row(6), row(7)});
    layout.Finish(m_texts[0]);
}

bool AX_OptionsColorsPanel::IsColourText(const wxString& text)
{
    // No escape character is used, so every comma splits. "255,0,9" gives three parts; "1,2" gives
    // two and "1,,2" has an empty part, so both fail.
    const wxArrayString parts = wxSplit(text, ',', '\0');
    return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), IsComponent);
}

bool AX_OptionsColorsPanel::CheckControls()
{
    // Fields are checked in kFields order, not on-screen order, so Note fill is checked last. Only
    // the first bad field is reported, and it gets the focus.
    for (size_t i = 0; i < kColourCount; ++i)
    {
        if (IsColourText(m_texts[i]->GetValue()))
            continue;
        // Removes the "&" mnemonic, so "&Note fill" is shown as "Note fill".
        const wxString label = wxStripMenuCodes(kFields[i].label);
        AX_GetPrompt().Tell("The colour \"" + label +
                                "\" must be three numbers from 0 to 255 separated by commas, such as 255,255,255.",
                            "Problem", AX_Prompt::Icon::Warning);
        m_texts[i]->SetFocus();
        return false;
    }
    return true;
}

void AX_OptionsColorsPanel::TransferToControls()
{
    if (!m_record)
        return;
    // Each field shows its record string as stored, even if it is not a valid colour;
    // CheckControls judges the text only.
    for (size_t i = 0; i < kColourCount; ++i)
        m_texts[i]->ChangeValue(m_record->*kFields[i].field);
}

void AX_OptionsColorsPanel::TransferFromControls()
{
    if (!m_record)
        return;
    for (size_t i = 0; i < kColourCount; ++i)
        m_record->*kFields[i].field = m_texts[i]->GetValue();
}
