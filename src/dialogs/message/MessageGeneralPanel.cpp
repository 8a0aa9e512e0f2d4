// AX_MessageGeneralPanel: layout and transfers of the message's General page.
#include "dialogs/message/MessageGeneralPanel.h"

#include "dialogs/base/DocumentationField.h"
#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/message/MessageRec.h"

wxIMPLEMENT_CLASS(AX_MessageGeneralPanel, AX_Panel);

AX_MessageGeneralPanel::AX_MessageGeneralPanel(wxWindow* notebook, AX_MessageRec* message)
    : AX_Panel(notebook), m_message(message)
{
    AX_PageLayout layout(this);
    // The label and its text field share one row, with the multiline documentation field below and
    // taking the extra height.
    wxWindow* label = layout.MakeLabel("&Label");
    m_label = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                              "messName");
    layout.Row({label, m_label});
    layout.Gap(5);
    layout.Label("&Documentation");
    m_documentation = AX_NewDocumentationField(this);
    layout.Add(m_documentation, true, 1);
    layout.Finish(m_label);
}

void AX_MessageGeneralPanel::TransferToControls()
{
    // With no record the fields keep their empty start texts.
    if (!m_message)
        return;
    // The record's texts are shown unchanged; an empty name gives an empty field.
    m_label->ChangeValue(m_message->name);
    m_documentation->ChangeValue(m_message->documentation);
}

void AX_MessageGeneralPanel::TransferFromControls()
{
    if (!m_message)
        return;
    // Both texts are copied back as typed, with no check, so an empty label is stored as empty.
    m_message->name = m_label->GetValue();
    m_message->documentation = m_documentation->GetValue();
}
