// AX_ComponentDialog: the component pages on one notebook.
#include "dialogs/component/ComponentDialog.h"

#include "dialogs/component/ComponentDetailsPanel.h"
#include "dialogs/element/ElementGeneralPanel.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_ComponentDialog, AX_Dialog);

// The title comes from the caller. The General page gets this dialog and the diagram as well as
// the shape, while the Details page gets only the shape.
AX_ComponentDialog::AX_ComponentDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram,
                                       AX_ElementShape* shape)
    : AX_Dialog(parent, wxID_ANY, title)
{
    CreateNotebook(1010, wxSize(360, 360));
    AddPage(new AX_ElementGeneralPanel(GetNotebook(), this, diagram, shape), "General");
    AddPage(new AX_ComponentDetailsPanel(GetNotebook(), shape), "Details");
    FinishLayout(wxSize(400, 400));
}
