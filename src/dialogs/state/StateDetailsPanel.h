// AX_StateDetailsPanel: a state's tagged value.
#pragma once

#include "dialogs/base/Panel.h"

class AX_StateShape;
class AX_TextCtrl;

// The state dialog's Details page. Its single tagged-value field is read from the shape's element
// and, on OK, written back to it.
class AX_StateDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_StateDetailsPanel);

public:
    AX_StateDetailsPanel(wxWindow* notebook, AX_StateShape* shape);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_taggedValue;
    AX_StateShape* m_shape;
};
