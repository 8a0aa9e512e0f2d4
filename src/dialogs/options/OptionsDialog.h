// AX_OptionsDialog: the program's settings on five pages (General, Project, Colors, Diagrams, Code).
#pragma once

#include "dialogs/base/Dialog.h"

struct AX_ConfigRec;

// Edits a copy of the settings that the caller makes and, after OK, writes
// back and applies. Only the repository button acts at once. The record
// must outlive the dialog.
class AX_OptionsDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_OptionsDialog);

public:
    AX_OptionsDialog(wxWindow* parent, AX_ConfigRec& record);
};
