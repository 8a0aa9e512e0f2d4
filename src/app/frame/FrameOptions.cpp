// The main frame's Options and About commands: the options dialog, the settings applied to the open diagrams, the about
// box.
#include "app/frame/Frame.h"

#include "app/App.h"
#include "app/about/AboutDialog.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "dialogs/base/ModalRun.h"
#include "dialogs/options/OptionsDialog.h"
#include "model/settings/ConfigHandler.h"

void AX_Frame::OnOptions(wxCommandEvent&)
{
    AX_ConfigRec record;
    AX_TheConfigHandler.GetConfigRec(record);
    int code = wxID_CANCEL;
    {
        AX_OptionsDialog dialog(this, record);
        code = AX_ShowModal(dialog, GetActiveChild());
    }
    AX_ConfigRec running;
    AX_TheConfigHandler.GetConfigRec(running);
    // OK with nothing changed changes nothing: no diagram is re-laid out or
    // marked, the project tree stays as the user opened it.
    if (code != wxID_CANCEL && record != running)
    {
        AX_TheConfigHandler.SetConfigRec(record);
        ApplySettings();
        wxGetApp().SaveSettings();
    }
    if (Manager())
        Manager()->RefreshAll();
}

void AX_Frame::OnAbout(wxCommandEvent&)
{
    AX_AboutDialog dialog(this);
    AX_ShowModal(dialog, GetActiveChild());
}
