// AX_StateAdvancedPanel: a state's actions, activities and events, and whether its symbol shows them.
#pragma once

#include "dialogs/base/Panel.h"

class AX_StateShape;
class AX_TextCtrl;
class wxCheckBox;

// Pseudo-states (initial, final, history) never show the text: "Visible" is
// clear and disabled for them, while the text itself is still kept.
class AX_StateAdvancedPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_StateAdvancedPanel);

public:
    AX_StateAdvancedPanel(wxWindow* notebook, AX_StateShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    bool CanShow() const;

    wxCheckBox* m_visible;
    AX_TextCtrl* m_actions;
    AX_StateShape* m_shape;
};
