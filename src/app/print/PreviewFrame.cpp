// AX_PreviewFrame: the print preview window, sized for its control bar and shown at once.
#include "app/print/PreviewFrame.h"

#include <algorithm>

namespace
{
// Room for the control bar and a page at a readable scale.
const wxSize kPreviewSize(600, 760);
} // namespace

AX_PreviewFrame::AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent)
    : wxPreviewFrame(preview, parent, "Print Preview", wxDefaultPosition, kPreviewSize)
{
    // As for the main frame: shown without waiting for the window manager,
    // the window is realised and laid out at the size given here.
    m_deferShow = false;
}

void AX_PreviewFrame::Initialize()
{
    wxPreviewFrame::Initialize();
    // The control bar's buttons get their room before anything is laid out
    // on the screen: squeezed, the toolkit draws them at negative widths.
    const wxSize best = GetBestSize();
    SetSize(wxSize(std::max(kPreviewSize.x, best.x), std::max(kPreviewSize.y, best.y)));
    // Left where the toolkit puts it, the focus reaches none of the window's
    // key handlers, and its Escape (which closes it) went unanswered even
    // while the window was active; the page area takes the keys.
    if (m_previewCanvas)
        m_previewCanvas->SetFocus();
}
