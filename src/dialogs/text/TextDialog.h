// AX_TextDialog: the "Constraint" dialog, which edits the text of an AX_TextShape.
#pragma once

#include "dialogs/text/FreeTextDialog.h"

class AX_TextShape;

class AX_TextDialog : public AX_FreeTextDialog
{
    wxDECLARE_CLASS(AX_TextDialog);

public:
    AX_TextDialog(wxWindow* parent, AX_TextShape* shape);
};
