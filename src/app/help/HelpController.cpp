// AX_HelpController: the help frame is sized and placed over the main window before it first shows.
#include "app/help/HelpController.h"

#include "app/frame/Frame.h"

#include <wx/html/helpfrm.h>

#include <algorithm>

namespace
{

// The room the contents, the index and the page need side by side.
const wxSize kHelpSize(820, 600);

// Over the main window, and at least as large as the panes ask.
void Place(wxFrame& frame)
{
    const wxSize best = frame.GetBestSize();
    frame.SetSize(wxSize(std::max(best.x, kHelpSize.x), std::max(best.y, kHelpSize.y)));
    if (AX_TheMainFrame)
    {
        const wxRect main = AX_TheMainFrame->GetScreenRect();
        const wxSize size = frame.GetSize();
        frame.Move(main.x + std::max(0, (main.width - size.x) / 2), main.y + std::max(0, (main.height - size.y) / 2));
    }
}

} // namespace

AX_HelpController::AX_HelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr) {}

wxHtmlHelpFrame* AX_HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    // The library makes the frame here and shows it once this returns.
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (frame)
        Place(*frame);
    return frame;
}
