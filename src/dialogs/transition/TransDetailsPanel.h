// AX_TransDetailsPanel: whether a transition shows its arrowhead.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TransitionShape;
class wxCheckBox;

class AX_TransDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_TransDetailsPanel);

public:
    AX_TransDetailsPanel(wxWindow* notebook, AX_TransitionShape* transition);

    void TransferToControls() override;
    // Changes the arrowhead only when the user changed the check box.
    void TransferFromControls() override;

private:
    wxCheckBox* m_navigable;
    AX_TransitionShape* m_transition;
};
