// Where another program's top-level window lies on the screen, as the X server and its window manager tell.
#pragma once

#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <sys/types.h>

struct ProgramWindow
{
    wxRect own;          // the window's own area, in screen pixels
    wxRect framed;       // the same with the window manager's frame around it
    bool active = false; // whether it is the window manager's active window
};

// The window titled title that the window manager manages for process pid;
// none while there is no such window (or no display).
std::optional<ProgramWindow> FindProgramWindow(pid_t pid, const std::string& title);
