// AX_StatusBar: the main frame's status bar with its message, position, repository and spare fields.
#pragma once

#include <wx/statusbr.h>

// Fields: 0 messages and tool names (the rest of the bar), 1 the mouse
// position (62 pixels), 2 the repository file name (136), 3 unused (60).
class AX_StatusBar : public wxStatusBar
{
public:
    AX_StatusBar(wxWindow* parent, wxWindowID id);

protected:
    // A text is drawn at once (it is often set before long work); the main
    // window is laid out first, so that a part added since the toolkit's
    // last frame (a new diagram's tab) is not drawn before it has a size.
    void DoUpdateStatusText(int number) override;
};
