// AX_ObjectDetailsPanel: an object's tagged value and its class-name, multiobject and active flags.
#pragma once

#include "dialogs/base/Panel.h"

class AX_ObjectShape;
class AX_TextCtrl;
class wxCheckBox;

class AX_ObjectDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_ObjectDetailsPanel);

public:
    AX_ObjectDetailsPanel(wxWindow* notebook, AX_ObjectShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_taggedValue;
    wxCheckBox* m_showClass;
    wxCheckBox* m_multiObject;
    wxCheckBox* m_activeClass;
    AX_ObjectShape* m_shape;
};
