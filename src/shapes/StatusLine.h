// The main frame's status line as the shapes reach it.
#pragma once

#include <wx/string.h>

#include <functional>

// Shows text in a field of the status line (0 messages, 1 mouse position, 2
// repository). Nothing happens until the application installs its sink.
void AX_SetStatusText(const wxString& text, int field = 0);
// Installs the sink (an empty function removes it); returns the previous one.
using AX_StatusSink = std::function<void(const wxString& text, int field)>;
AX_StatusSink AX_SetStatusSink(AX_StatusSink sink);
