// The toolkit's settings store: in memory for the run when no session bus can hold it.
#include "app/ToolkitSettings.h"

#include <wx/filefn.h>
#include <wx/utils.h>

bool AX_ToolkitSettingsNeedMemory(const wxString& backend, const wxString& sessionBus, bool busLauncherFound)
{
    return backend.empty() && sessionBus.empty() && !busLauncherFound;
}

void AX_ChooseToolkitSettingsStore()
{
    wxString backend, sessionBus;
    wxGetEnv("GSETTINGS_BACKEND", &backend);
    wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &sessionBus);
    wxPathList path;
    path.AddEnvList("PATH");
    const bool launcher = !path.FindAbsoluteValidPath("dbus-launch").empty();
    // The store is chosen when the first file dialog opens; what it would
    // have kept is lost without a bus in any case.
    if (AX_ToolkitSettingsNeedMemory(backend, sessionBus, launcher))
        wxSetEnv("GSETTINGS_BACKEND", "memory");
}
