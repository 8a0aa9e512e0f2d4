// AX_TransGeneralPanel: a transition's event, guard, action, stereotype and documentation.
#pragma once

#include "dialogs/relationship/LineGeneralPanel.h"

class AX_TransitionShape;

// The stereotypes are those of the "Transition" list; the line builds its
// label from event, guard and action itself.
class AX_TransGeneralPanel : public AX_LineGeneralPanel
{
    wxDECLARE_CLASS(AX_TransGeneralPanel);

public:
    AX_TransGeneralPanel(wxWindow* notebook, AX_TransitionShape* transition);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_event;
    AX_TextCtrl* m_guard;
    AX_TextCtrl* m_action;
    AX_TransitionShape* m_transition;
};
