// AX_HelpController: the HTML help controller whose window opens over the main window, with room for its panes.
#pragma once

#include <wx/html/helpctrl.h>

// The library's controller opens its frame at a place of its own (the
// screen's corner on a first run) and at a size its panes are laid out in
// only after the frame shows. This one gives the frame its size and its
// place over the main window when it is made, before it is shown.
class AX_HelpController : public wxHtmlHelpController
{
public:
    AX_HelpController();

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};
