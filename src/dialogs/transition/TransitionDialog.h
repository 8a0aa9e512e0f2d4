// AX_TransitionDialog: the "Transition" dialog of statechart and activity transitions.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_TransitionShape;

// Edits the transition it is given (the caller's working copy) on OK, on the
// pages "General" and "Details".
class AX_TransitionDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_TransitionDialog);

public:
    AX_TransitionDialog(wxWindow* parent, AX_TransitionShape* transition);
};
