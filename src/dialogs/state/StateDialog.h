// AX_StateDialog: the dialog of an initial, final, history, ordinary or action state.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
class AX_StateShape;

// Edits the shape in place on OK; the title names the state's kind
// ("Initial state", "State", ...). The shape must outlive the dialog.
class AX_StateDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_StateDialog);

public:
    AX_StateDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_StateShape* shape);
};
