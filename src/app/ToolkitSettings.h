// Where the toolkit keeps its own settings (those of its file dialogs) when no session bus can hold them.
#pragma once

#include <wx/string.h>

// True when the toolkit's settings store cannot work: no backend is chosen,
// no session bus is running and none can be started. Every write of the file
// dialogs' state would then print a warning on the standard error.
bool AX_ToolkitSettingsNeedMemory(const wxString& backend, const wxString& sessionBus, bool busLauncherFound);

// Keeps the toolkit's settings in memory for the run when they need it;
// called before the first file dialog.
void AX_ChooseToolkitSettingsStore();
