// AX_ObjectDialog: the "General" and "Details" pages on one notebook.
#include "dialogs/object/ObjectDialog.h"

#include "dialogs/object/ObjectDetailsPanel.h"
#include "dialogs/object/ObjectGeneralPanel.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_ObjectDialog, AX_Dialog);

AX_ObjectDialog::AX_ObjectDialog(wxWindow* parent, AX_Diagram* diagram, AX_ObjectShape* shape)
    : AX_Dialog(parent, wxID_ANY, "Object")
{
    CreateNotebook(1008, wxSize(408, 360));
    // Only the General page gets the diagram, which it needs to find the repository for the class
    // pick; both pages edit the same shape through its pointer.
    AddPage(new AX_ObjectGeneralPanel(GetNotebook(), diagram, shape), "General");
    AddPage(new AX_ObjectDetailsPanel(GetNotebook(), shape), "Details");
    FinishLayout(wxSize(448, 400));
}
