// AX_StateDialog: the "General", "Advanced" and "Details" pages on one notebook.
#include "dialogs/state/StateDialog.h"

#include "dialogs/state/StateAdvancedPanel.h"
#include "dialogs/state/StateDetailsPanel.h"
#include "dialogs/state/StateGeneralPanel.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_StateDialog, AX_Dialog);

AX_StateDialog::AX_StateDialog(wxWindow* parent, const wxString& title, AX_Diagram*, AX_StateShape* shape)
    : AX_Dialog(parent, wxID_ANY, title)
{
    // Each page is given the same shape and writes back only its own fields, so the three pages do
    // not overwrite one another.
    CreateNotebook(1004, wxSize(388, 360));
    AddPage(new AX_StateGeneralPanel(GetNotebook(), shape), "General");
    AddPage(new AX_StateAdvancedPanel(GetNotebook(), shape), "Advanced");
    AddPage(new AX_StateDetailsPanel(GetNotebook(), shape), "Details");
    // The dialog is given a size 40 pixels wider and 40 taller than the notebook's (428 by 400
    // against 388 by 360).
    FinishLayout(wxSize(428, 400));
}
