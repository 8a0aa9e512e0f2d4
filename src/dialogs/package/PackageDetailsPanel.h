// AX_PackageDetailsPanel: the "Details" page of a package: tagged value and the global flag.
#pragma once

#include "dialogs/base/Panel.h"

class AX_PackageShape;
class AX_TextCtrl;
class wxCheckBox;

class AX_PackageDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_PackageDetailsPanel);

public:
    // The shape may be null. pos and size are ignored: the page's layout sizes it.
    AX_PackageDetailsPanel(wxWindow* notebook, AX_PackageShape* shape, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_taggedValue;
    wxCheckBox* m_global;
    AX_PackageShape* m_shape;
};
