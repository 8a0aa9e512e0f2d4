// AX_DiagramGeneralPanel: layout and transfers of the diagram's General page.
#include "dialogs/diagram/DiagramGeneralPanel.h"

#include "dialogs/base/FieldText.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "diagram/document/DiagramRec.h"
#include "model/support/Prompt.h"

#include <wx/checkbox.h>

// Lays out the diagram's name, hide-details box, width, height and notes, and moves them between
// the controls and a diagram record. CheckControls stands between the two transfers: it refuses an
// unusable name or size with a warning box and focuses the field. TransferFromControls falls back
// to the defaults again for a caller that skips the check. A null record makes both transfers do
// nothing.
wxIMPLEMENT_CLASS(AX_DiagramGeneralPanel, AX_Panel);

namespace
{
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 1100;
constexpr int kLargestSize = 10000;

// The range is inclusive: 1 and 10000 pass, 0 and 10001 do not.
bool InRange(int value)
{
    return value >= 1 && value <= kLargestSize;
}

int InRangeOr(int value, int fallback)
{
    // For example, InRangeOr(0, 800) gives 800 and InRangeOr(640, 800) gives 640.
    return InRange(value) ? value : fallback;
}

// Whether a size field holds a size the diagram takes; otherwise says why
// and puts the cursor there.
bool CheckSize(AX_TextCtrl& field, const char* what)
{
    if (InRange(AX_LeadingInteger(field.GetValue())))
        return true;
    AX_GetPrompt().Tell(wxString::Format("The %s must be a whole number from 1 to %d.", what, kLargestSize), "Problem",
                        AX_Prompt::Icon::Warning);
    field.SetFocus();
    // With the whole text selected, the user can type a new value straight over the bad one.
    field.SelectAll();
    return false;
}

AX_TextCtrl* NewText(wxWindow* page, int width, long style = 0)
{
    return new AX_TextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1), style);
}
} // namespace

AX_DiagramGeneralPanel::AX_DiagramGeneralPanel(wxWindow* notebook, AX_DiagramRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    layout.Label("Diagram &name");
    m_name = NewText(this, 300);
    layout.Add(m_name);
    m_hideDetails = new wxCheckBox(this, wxID_ANY, "Hide &details");
    wxWindow* widthLabel = layout.MakeLabel("&Width");
    m_width = NewText(this, 48);
    wxWindow* heightLabel = layout.MakeLabel("H&eight");
    m_height = NewText(this, 48);
    m_width->SetMinDigits(5);
    m_height->SetMinDigits(5);
    layout.Gap(5);
    layout.Row({m_hideDetails, widthLabel, m_width, heightLabel, m_height});
    layout.Gap(5);
    layout.Label("N&otes");
    m_notes = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(380, 170), wxTE_MULTILINE);
    layout.Add(m_notes, true, 1);
    layout.Finish(m_name);
}

void AX_DiagramGeneralPanel::TransferToControls()
{
    if (!m_record)
        return;
    m_name->ChangeValue(m_record->name);
    m_hideDetails->SetValue(m_record->hideDetails);
    // A stored size out of range is shown as the default, so a stored width of 0 appears as 800,
    // and an OK without edits then stores 800.
    m_width->ChangeValue(wxString::Format("%d", InRangeOr(m_record->width, kDefaultWidth)));
    m_height->ChangeValue(wxString::Format("%d", InRangeOr(m_record->height, kDefaultHeight)));
    m_notes->ChangeValue(m_record->documentation);
}

// The name becomes the file's name: it must stay in the diagram's folder.
// A size the diagram cannot take is refused rather than replaced unseen.
bool AX_DiagramGeneralPanel::CheckControls()
{
    const wxString name = m_name->GetValue();
    // Strip returns a trimmed copy, so a name of only spaces is refused while an accepted name
    // keeps its surrounding spaces. "." and ".." are refused like a "/".
    if (name.Strip(wxString::both).empty() || name == "." || name == ".." || name.Contains("/"))
    {
        AX_GetPrompt().Tell("The diagram name must not be empty and must not contain \"/\".", "Problem",
                            AX_Prompt::Icon::Warning);
        m_name->SetFocus();
        return false;
    }
    // The && stops at the first bad field, so a bad width is reported and focused before the
    // height is read, and only one box appears.
    return CheckSize(*m_width, "width") && CheckSize(*m_height, "height");
}

void AX_DiagramGeneralPanel::TransferFromControls()
{
    if (!m_record)
        return;
    m_record->name = m_name->GetValue();
    m_record->hideDetails = m_hideDetails->GetValue();
    // CheckControls refused any other size; the fallbacks serve a caller
    // that transfers without checking.
    m_record->width = InRangeOr(AX_LeadingInteger(m_width->GetValue()), kDefaultWidth);
    m_record->height = InRangeOr(AX_LeadingInteger(m_height->GetValue()), kDefaultHeight);
    m_record->documentation = m_notes->GetValue();
}
