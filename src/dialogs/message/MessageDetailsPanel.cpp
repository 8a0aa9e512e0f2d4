// AX_MessageDetailsPanel: layout and transfers of the message's Details page.
#include "dialogs/message/MessageDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/message/MessageRec.h"

#include <wx/radiobox.h>

wxIMPLEMENT_CLASS(AX_MessageDetailsPanel, AX_Panel);

AX_MessageDetailsPanel::AX_MessageDetailsPanel(wxWindow* notebook, AX_MessageRec* message)
    : AX_Panel(notebook), m_message(message)
{
    AX_PageLayout layout(this);
    const wxString choices[] = {"call", "send"};
    // The box lists "call" then "send" in two rows, so selection index i stands for type i + 1,
    // matching AX_MessageRec's kCall 1 and kSend 2.
    m_type = new wxRadioBox(this, wxID_ANY, "Message type", wxDefaultPosition, wxSize(140, -1), WXSIZEOF(choices),
                            choices, 2, wxRA_SPECIFY_ROWS, wxDefaultValidator, "messType");
    layout.Add(m_type);
    layout.Finish(m_type);
    // Any pick, even of the already shown entry, makes the box the source of the type, so an
    // unknown stored type is overwritten only after a click.
    m_type->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { m_typeShown = true; });
}

void AX_MessageDetailsPanel::TransferToControls()
{
    if (!m_message)
        return;
    // Example: type 2 (send) gives choice 1 and selects "send"; type 0 gives -1, so nothing is
    // selected and m_typeShown stays false.
    const int choice = m_message->type - 1;
    m_typeShown = choice >= 0 && static_cast<unsigned>(choice) < m_type->GetCount();
    if (m_typeShown)
        m_type->SetSelection(choice);
}

void AX_MessageDetailsPanel::TransferFromControls()
{
    // Index 0 maps back to 1 (call) and index 1 to 2 (send).
    if (m_message && m_typeShown)
        m_message->type = static_cast<int8_t>(m_type->GetSelection() + 1);
}
