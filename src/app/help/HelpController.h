// AX_HelpController: the HTML help controller whose window opens over the main window, with room for its panes.
#pragma once

#include <wx/html/helpctrl.h>

// The library's controller, making its frame as an AX_HelpFrame, which has
// its size, its place over the main window and its layout before it shows.
class AX_HelpController : public wxHtmlHelpController
{
public:
    AX_HelpController();

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};
