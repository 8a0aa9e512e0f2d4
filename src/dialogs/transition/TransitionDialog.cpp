// AX_TransitionDialog: the "General" and "Details" pages on one notebook.
#include "dialogs/transition/TransitionDialog.h"

#include "dialogs/transition/TransDetailsPanel.h"
#include "dialogs/transition/TransGeneralPanel.h"

#include <wx/notebook.h>

// Registers the class with the wxWidgets run-time type system as derived from AX_Dialog.
wxIMPLEMENT_CLASS(AX_TransitionDialog, AX_Dialog);

AX_TransitionDialog::AX_TransitionDialog(wxWindow* parent, AX_TransitionShape* transition)
    : AX_Dialog(parent, wxID_ANY, "Transition")
{
    // The same pattern as the state and relationship dialogs, which use notebook ids 1004 and
    // 1005.
    CreateNotebook(1003, wxSize(340, 340));
    // Both pages receive the same transition, and each writes back only its own fields.
    AddPage(new AX_TransGeneralPanel(GetNotebook(), transition), "General");
    AddPage(new AX_TransDetailsPanel(GetNotebook(), transition), "Details");
    // The dialog is 60 pixels wider and 60 taller than its notebook.
    FinishLayout(wxSize(400, 400));
}
