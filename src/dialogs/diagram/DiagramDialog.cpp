// AX_DiagramDialog: the "General" and "Details" pages on one notebook.
#include "dialogs/diagram/DiagramDialog.h"

#include "dialogs/diagram/DiagramDetailsPanel.h"
#include "dialogs/diagram/DiagramGeneralPanel.h"

#include <wx/notebook.h>

// Builds a two-page notebook whose General and Details pages edit the same caller-owned record
// through its address. The diagram pointer is kept by the dialog and passed to neither page.
wxIMPLEMENT_CLASS(AX_DiagramDialog, AX_Dialog);

AX_DiagramDialog::AX_DiagramDialog(wxWindow* parent, const wxString& title, AX_Diagram* diagram, AX_DiagramRec& record)
    : AX_Dialog(parent, wxID_ANY, title), m_diagram(diagram)
{
    CreateNotebook(wxID_ANY, wxSize(406, 340));
    AddPage(new AX_DiagramGeneralPanel(GetNotebook(), &record), "General");
    AddPage(new AX_DiagramDetailsPanel(GetNotebook(), &record), "Details");
    FinishLayout(wxSize(446, 380));
}
