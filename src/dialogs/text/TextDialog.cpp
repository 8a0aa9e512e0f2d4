// AX_TextDialog: the "Constraint" title on the free-text dialog.
#include "dialogs/text/TextDialog.h"

#include "shapes/nodes/TextShape.h"

wxIMPLEMENT_CLASS(AX_TextDialog, AX_FreeTextDialog);

AX_TextDialog::AX_TextDialog(wxWindow* parent, AX_TextShape* shape) : AX_FreeTextDialog(parent, "Constraint", shape) {}
