// AX_MessageDialog: the "Message" dialog: a message's label, documentation and call or send type.
#pragma once

#include "dialogs/base/Dialog.h"

struct AX_MessageRec;

// Edits the record in place on OK; the caller copies it from and back into
// the message shape. The record must outlive the dialog.
class AX_MessageDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_MessageDialog);

public:
    AX_MessageDialog(wxWindow* parent, AX_MessageRec& message);
};
