// AX_NoteDialog: the "Note" title on the free-text dialog.
#include "dialogs/text/NoteDialog.h"

#include "shapes/nodes/NoteShape.h"

wxIMPLEMENT_CLASS(AX_NoteDialog, AX_FreeTextDialog);

AX_NoteDialog::AX_NoteDialog(wxWindow* parent, AX_NoteShape* shape) : AX_FreeTextDialog(parent, "Note", shape) {}
