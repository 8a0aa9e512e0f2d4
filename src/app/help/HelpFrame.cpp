// AX_HelpFrame: the help frame's size, place and layout before it first shows.
#include "app/help/HelpFrame.h"

#include "app/frame/Frame.h"

#include <wx/bookctrl.h>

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

// The toolkit sizes a notebook's pages only when it lays the notebook out on
// the screen, but it allocates the widgets inside them from the sizes they
// have then: a page left at its first 20 x 20 pixels squeezes its tree and
// lists below the room of their scroll bars. Each page gets the notebook's
// page area and lays its controls out in it.
void GivePagesRoom(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
        GivePagesRoom(*child);
    auto* book = dynamic_cast<wxBookCtrlBase*>(&window);
    if (!book || book->GetPageCount() == 0)
        return;
    wxSize largest;
    for (size_t page = 0; page < book->GetPageCount(); ++page)
        largest.IncTo(book->GetPage(page)->GetBestSize());
    // The tabs and borders: what the notebook asks beyond its largest page.
    const wxSize area = book->GetClientSize() - (book->GetBestSize() - largest);
    for (size_t page = 0; page < book->GetPageCount(); ++page)
    {
        wxWindow& each = *book->GetPage(page);
        each.SetSize(area.x > 0 && area.y > 0 ? area : largest);
        each.Layout();
    }
}

} // namespace

AX_HelpFrame::AX_HelpFrame(wxHtmlHelpData* data) : wxHtmlHelpFrame(data)
{
    Bind(wxEVT_CHAR_HOOK, &AX_HelpFrame::OnCharHook, this);
}

void AX_HelpFrame::OnCharHook(wxKeyEvent& event)
{
    // The hook sees the key before the widget with the focus, none of which
    // has a use for Escape.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
        Close();
    else
        event.Skip();
}

void AX_HelpFrame::PrepareToShow()
{
    Place(*this);
    GivePagesRoom(*this);
    // As for the main frame: shown without waiting for the window manager,
    // the frame is realised and laid out at the size given here.
    m_deferShow = false;
}
