// AX_OptionsDiagramsPanel: layout, check and transfers of the diagram options.
#include "dialogs/options/OptionsDiagramsPanel.h"

#include "dialogs/base/FieldText.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/settings/ConfigRec.h"
#include "model/support/Prompt.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(AX_OptionsDiagramsPanel, AX_Panel);

namespace
{
// Used when the spacing field is empty, and shown in place of a stored spacing outside 0 to 50.
constexpr int kDefaultSpacing = 10;

AX_TextCtrl* NewText(wxWindow* page, int width, const char* name)
{
    return new AX_TextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1), 0, wxDefaultValidator,
                           name);
}

// The spacing OK stores; 0 when the field holds none that can be taken.
int SpacingOf(const wxString& text)
{
    // An empty field counts as the default, so clearing the field and pressing OK stores 10.
    if (text.empty())
        return kDefaultSpacing;
    // Any number AX_LeadingInteger reads outside 1 to 50 gives 0, which CheckControls refuses. For
    // example 25 gives 25, while 0 or 51 gives 0.
    const int spacing = AX_LeadingInteger(text);
    return spacing >= 1 && spacing <= 50 ? spacing : 0;
}
} // namespace

AX_OptionsDiagramsPanel::AX_OptionsDiagramsPanel(wxWindow* notebook, AX_ConfigRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    m_useFocus = new wxCheckBox(this, wxID_ANY, "&Use focus of controls", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "useFocs");
    layout.Add(m_useFocus);
    layout.Gap(5);
    m_snap = new wxCheckBox(this, kSnapId, "&Snap to grid with spacing", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "snapToGrid");
    m_spacing = NewText(this, 36, "gridSpacing");
    wxWindow* extensionLabel = layout.MakeLabel("Export e&xtension");
    m_exportExt = NewText(this, 36, "exportExt");
    m_spacing->SetMinDigits(3);
    m_exportExt->SetMinDigits(4);
    // The snap checkbox, the spacing field, the extension label and the extension field share one
    // row, in this tab order.
    layout.Row({m_snap, m_spacing, extensionLabel, m_exportExt});
    layout.Gap(15);
    layout.Label("Default export/import &directory");
    m_exportDir = NewText(this, 300, "exportDir");
    layout.Add(m_exportDir);
    layout.Finish(m_useFocus);
    // The handler is bound only to kSnapId, so toggling the focus checkbox leaves the spacing
    // field alone.
    Bind(wxEVT_CHECKBOX, &AX_OptionsDiagramsPanel::OnSnapToGrid, this, kSnapId);
}

void AX_OptionsDiagramsPanel::OnSnapToGrid(wxCommandEvent&)
{
    m_spacing->Enable(m_snap->GetValue());
}

bool AX_OptionsDiagramsPanel::CheckControls()
{
    // Nonzero means the field is empty (taken as 10) or holds a spacing from 1 to 50.
    if (SpacingOf(m_spacing->GetValue()) != 0)
        return true;
    AX_GetPrompt().Tell("The grid spacing must be a whole number from 1 to 50.", "Problem", AX_Prompt::Icon::Warning);
    // Focus goes back to the spacing field so the user can correct it before OK is tried again.
    m_spacing->SetFocus();
    return false;
}

void AX_OptionsDiagramsPanel::TransferToControls()
{
    if (!m_record)
        return;
    m_useFocus->SetValue(m_record->useFocs);
    // Any nonzero gridStyle shows as checked. TransferFromControls writes 1 back, so a stored 2
    // becomes 1 after OK.
    m_snap->SetValue(m_record->gridStyle != 0);
    const int spacing = m_record->gridSpacing;
    // A stored 0 is shown as "0", which CheckControls then refuses. A stored -3 or 60 is shown as
    // "10".
    m_spacing->ChangeValue(wxString::Format("%d", spacing >= 0 && spacing <= 50 ? spacing : kDefaultSpacing));
    m_exportExt->ChangeValue(m_record->exportExt);
    m_exportDir->ChangeValue(m_record->exportDir);
}

void AX_OptionsDiagramsPanel::TransferFromControls()
{
    if (!m_record)
        return;
    m_record->useFocs = m_useFocus->GetValue();
    m_record->gridStyle = m_snap->GetValue() ? 1 : 0;
    // Once CheckControls has passed, this is 10 or a value from 1 to 50. Otherwise it can be 0.
    m_record->gridSpacing = SpacingOf(m_spacing->GetValue());
    m_record->exportExt = m_exportExt->GetValue();
    m_record->exportDir = m_exportDir->GetValue();
}
