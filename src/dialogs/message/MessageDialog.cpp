// AX_MessageDialog: the "General" and "Details" pages on one notebook.
#include "dialogs/message/MessageDialog.h"

#include "dialogs/message/MessageDetailsPanel.h"
#include "dialogs/message/MessageGeneralPanel.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_MessageDialog, AX_Dialog);

AX_MessageDialog::AX_MessageDialog(wxWindow* parent, AX_MessageRec& message) : AX_Dialog(parent, wxID_ANY, "Message")
{
    CreateNotebook(1009, wxSize(360, 360));
    // Both pages get the address of the same caller record, so the General page's name and
    // documentation and the Details page's type all land in one place.
    AddPage(new AX_MessageGeneralPanel(GetNotebook(), &message), "General");
    AddPage(new AX_MessageDetailsPanel(GetNotebook(), &message), "Details");
    FinishLayout(wxSize(400, 400));
}
