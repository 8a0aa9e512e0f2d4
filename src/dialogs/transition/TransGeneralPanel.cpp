// AX_TransGeneralPanel: the event, guard and action fields of a transition's General page.
#include "dialogs/transition/TransGeneralPanel.h"

#include "dialogs/base/TextCtrl.h"

#include "shapes/lines/TransitionShape.h"

// Registered as derived from AX_LineGeneralPanel, the shared base of the line dialogs' General
// pages.
wxIMPLEMENT_CLASS(AX_TransGeneralPanel, AX_LineGeneralPanel);

// The rows are made in the initializer list in member declaration order (event, guard, action),
// and are added to the page in that order. "&" marks each label's keyboard mnemonic, and
// "Transition" names the stereotype list the base uses.
AX_TransGeneralPanel::AX_TransGeneralPanel(wxWindow* notebook, AX_TransitionShape* transition)
    : AX_LineGeneralPanel(notebook, transition, "Transition"), m_event(AddTextRow("&Event", "event")),
      m_guard(AddTextRow("&Guard", "guard")), m_action(AddTextRow("&Action", "action")), m_transition(transition)
{
    // FinishPage runs only once all three rows exist.
    FinishPage(m_event);
}

void AX_TransGeneralPanel::TransferToControls()
{
    if (!m_transition)
        return;
    m_event->ChangeValue(m_transition->GetEvent());
    m_guard->ChangeValue(m_transition->GetGuard());
    m_action->ChangeValue(m_transition->GetAction());
    // The base transfer for stereotype and documentation runs after the three transition fields
    // are filled.
    AX_LineGeneralPanel::TransferToControls();
}

void AX_TransGeneralPanel::TransferFromControls()
{
    if (!m_transition)
        return;
    // Event, guard and action are set before the base transfer; the line builds its label from
    // these values.
    m_transition->SetEvent(m_event->GetValue());
    m_transition->SetGuard(m_guard->GetValue());
    m_transition->SetAction(m_action->GetValue());
    AX_LineGeneralPanel::TransferFromControls();
}
