// AX_ElementDialog: the element pages on one notebook.
#include "dialogs/element/ElementDialog.h"

#include "dialogs/element/ElementDetailsPanel.h"
#include "dialogs/element/ElementGeneralPanel.h"
#include "dialogs/element/ElementRepositoryPanel.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/element/ElementShape.h"

#include <wx/notebook.h>

// Assembles the element notebook: General and Details for every shape, and Repository only for
// actor and class shapes. Each page gets the same shape. The General page also gets this dialog,
// which its "rep" button uses to refresh all pages.
wxIMPLEMENT_CLASS(AX_ElementDialog, AX_Dialog);

AX_ElementDialog::AX_ElementDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_ElementShape* shape)
    : AX_Dialog(parent, wxID_ANY, title)
{
    CreateNotebook(1001, wxSize(394, 360));
    AddPage(new AX_ElementGeneralPanel(GetNotebook(), this, diagram, shape), "General");
    AddPage(new AX_ElementDetailsPanel(GetNotebook(), shape), "Details");
    // A null shape is read as kind 0, so the kind test below needs no separate null check.
    const int32_t kind = shape ? shape->GetKindCode() : 0;
    if (kind == AX_KindActor || kind == AX_KindClass)
        AddPage(new AX_ElementRepositoryPanel(GetNotebook(), diagram, shape), "Repository");
    FinishLayout(wxSize(434, 400));
}
