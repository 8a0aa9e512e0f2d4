// AX_PreviewFrame: the print preview window, centred over the main window at the size of the whole page.
#include "app/print/PreviewFrame.h"

#include <wx/display.h>

#include <algorithm>

namespace
{
// The least room: the control bar's buttons and a page at a readable scale.
const wxSize kPreviewSize(600, 500);
// The window manager's title bar and borders around the window.
constexpr int kFrameAllowance = 48;
// The zoom steps the control bar offers below the preview's own, in percent.
constexpr int kZoomStep = 5;
constexpr int kSmallestZoom = 10;
} // namespace

AX_PreviewFrame::AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent)
    : wxPreviewFrame(preview, parent, "Print Preview", wxDefaultPosition, kPreviewSize)
{
    // As for the main frame: shown without waiting for the window manager,
    // the window is realised and laid out at the size given here.
    m_deferShow = false;
    // The control bar's events stay in this window: the Print button's id is
    // also Element Properties', and the main frame (the parent) answered its
    // enable state by that command's rule and disabled it.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // Whenever the window becomes the active one, its page area takes the
    // keys, so that Escape closes it without a click into it first.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive() && m_previewCanvas)
            m_previewCanvas->SetFocus();
        event.Skip();
    });
}

bool AX_PreviewFrame::Show(bool show)
{
    const bool changed = wxPreviewFrame::Show(show);
    // Opened from a menu, the new window was left behind the main window's
    // focus: it asks the window manager to make it the active one.
    if (show)
        Raise();
    return changed;
}

void AX_PreviewFrame::Initialize()
{
    wxPreviewFrame::Initialize();
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(GetParent() ? GetParent() : this)).GetClientArea();
    ShowWholePage(wxSize(screen.width, screen.height - kFrameAllowance));
    CentreOnParent(wxBOTH);
    // Left where the toolkit puts it, the focus reaches none of the window's
    // key handlers, and its Escape (which closes it) went unanswered even
    // while the window was active; the page area takes the keys.
    if (m_previewCanvas)
        m_previewCanvas->SetFocus();
    if (m_controlBar)
        m_controlBar->Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { PrintAndTakeTheKeysBack(); }, wxID_PREVIEW_PRINT);
}

void AX_PreviewFrame::PrintAndTakeTheKeysBack()
{
    m_controlBar->OnPrint();
    // The print dialog, however it closed (printed, cancelled), handed the
    // keys to the main window, which this window holds disabled: Escape did
    // nothing until a click into the preview. The window asks to be the
    // active one again, its page area with the keys.
    Raise();
    if (m_previewCanvas)
        m_previewCanvas->SetFocus();
}

wxSize AX_PreviewFrame::WholePageClientSize() const
{
    // The control bar's buttons get their room before anything is laid out
    // on the screen: squeezed, the toolkit draws them at negative widths.
    const wxSize bar = m_controlBar ? m_controlBar->GetBestSize() : wxSize();
    const wxSize page = m_previewCanvas ? m_previewCanvas->GetVirtualSize() : wxSize();
    return wxSize(std::max({bar.x, page.x, kPreviewSize.x}), std::max(bar.y + page.y, kPreviewSize.y));
}

void AX_PreviewFrame::ShowWholePage(const wxSize& room)
{
    wxSize size = WholePageClientSize();
    int zoom = m_printPreview ? m_printPreview->GetZoom() : 0;
    // A screen too small for the page at the preview's zoom gets a smaller one.
    while (m_printPreview && (size.y > room.y || size.x > room.x) && zoom - kZoomStep >= kSmallestZoom)
    {
        zoom -= kZoomStep;
        m_printPreview->SetZoom(zoom);
        size = WholePageClientSize();
    }
    if (m_controlBar && m_printPreview)
        m_controlBar->SetZoomControl(zoom);
    SetClientSize(wxSize(std::min(size.x, room.x), std::min(size.y, room.y)));
}
