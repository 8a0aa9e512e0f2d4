// AX_ComponentDialog: the property dialog of a component.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
class AX_ElementShape;

// Pages "General" (the element page) and "Details" (tagged value). The shape
// and diagram must outlive the dialog.
class AX_ComponentDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_ComponentDialog);

public:
    AX_ComponentDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_ElementShape* shape);
};
