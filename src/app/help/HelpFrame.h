// AX_HelpFrame: the help window, sized, placed over the main window and laid out before it first shows.
#pragma once

#include <wx/html/helpfrm.h>

// The library's help frame opens at a place of its own (the screen's corner
// on a first run), with its notebook's pages laid out only after it shows:
// the toolkit first allocates their lists and tree below the room of their
// scroll bars. Like any frame, wxGTK may also hold it back until the window
// manager tells the decoration sizes and meanwhile realise it at 2 x 1
// pixels. This one is given its size, its place and its layout before it
// first shows, and shows at that size at once.
class AX_HelpFrame : public wxHtmlHelpFrame
{
public:
    explicit AX_HelpFrame(wxHtmlHelpData* data);

    // Once created and before it first shows: the frame's size and place
    // over the main window, and the layout of every pane at that size.
    void PrepareToShow();

private:
    // Escape closes the window, as it closes the program's dialogs.
    void OnCharHook(wxKeyEvent& event);
};
