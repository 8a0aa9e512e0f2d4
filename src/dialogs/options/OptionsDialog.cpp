// AX_OptionsDialog: the five option pages on one notebook.
#include "dialogs/options/OptionsDialog.h"

#include "dialogs/options/OptionsCodePanel.h"
#include "dialogs/options/OptionsColorsPanel.h"
#include "dialogs/options/OptionsDiagramsPanel.h"
#include "dialogs/options/OptionsGeneralPanel.h"
#include "dialogs/options/OptionsProjectPanel.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(AX_OptionsDialog, AX_Dialog);

// Every page gets the address of the same record, so all five read from and write into one copy.
AX_OptionsDialog::AX_OptionsDialog(wxWindow* parent, AX_ConfigRec& record) : AX_Dialog(parent, wxID_ANY, "Options")
{
    CreateNotebook(1007, wxSize(380, 360));
    // The order of these calls sets the tab order: General, Project, Colors, Diagrams, Code.
    AddPage(new AX_OptionsGeneralPanel(GetNotebook(), &record), "General");
    AddPage(new AX_OptionsProjectPanel(GetNotebook(), &record), "Project");
    AddPage(new AX_OptionsColorsPanel(GetNotebook(), &record), "Colors");
    AddPage(new AX_OptionsDiagramsPanel(GetNotebook(), &record), "Diagrams");
    AddPage(new AX_OptionsCodePanel(GetNotebook(), &record), "Code");
    // FinishLayout runs only after every page has been added.
    FinishLayout(wxSize(420, 400));
}
