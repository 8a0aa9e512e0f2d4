// AX_PackageDialog: the property dialog of a package.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
class AX_PackageShape;

// Pages "General" (the element page) and "Details" (tagged value, global).
// The shape and diagram must outlive the dialog.
class AX_PackageDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_PackageDialog);

public:
    AX_PackageDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_PackageShape* shape);
};
