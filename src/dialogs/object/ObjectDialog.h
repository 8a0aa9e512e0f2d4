// AX_ObjectDialog: the "Object" dialog of a sequence or activity diagram object.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_Diagram;
class AX_ObjectShape;

// Edits the shape in place: the fields on OK; the class pick ("rep") and
// "Independent" change the shape at once. The caller hands it a working
// copy and throws that away on Cancel. The diagram gives the repository of
// the class pick; the shape and diagram must outlive the dialog.
class AX_ObjectDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_ObjectDialog);

public:
    AX_ObjectDialog(wxWindow* parent, AX_Diagram* diagram, AX_ObjectShape* shape);
};
