// AX_PackageDialog: the package pages on one notebook.
#include "dialogs/package/PackageDialog.h"

#include "dialogs/element/ElementGeneralPanel.h"
#include "dialogs/package/PackageDetailsPanel.h"

#include "shapes/nodes/PackageShape.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_PackageDialog, AX_Dialog);

// The diagram goes only to the General page. The shape goes to both pages, so both edit the same
// package.
AX_PackageDialog::AX_PackageDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_PackageShape* shape)
    : AX_Dialog(parent, wxID_ANY, title)
{
    CreateNotebook(1006, wxSize(360, 360));
    // The General page also gets this dialog as well as the notebook.
    AddPage(new AX_ElementGeneralPanel(GetNotebook(), this, diagram, shape), "General");
    AddPage(new AX_PackageDetailsPanel(GetNotebook(), shape), "Details");
    FinishLayout(wxSize(400, 400));
}
