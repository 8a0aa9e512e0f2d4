// AX_NoteDialog: the "Note" dialog, which edits the text of an AX_NoteShape.
#pragma once

#include "dialogs/text/FreeTextDialog.h"

class AX_NoteShape;

class AX_NoteDialog : public AX_FreeTextDialog
{
    wxDECLARE_CLASS(AX_NoteDialog);

public:
    AX_NoteDialog(wxWindow* parent, AX_NoteShape* shape);
};
