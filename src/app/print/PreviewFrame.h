// AX_PreviewFrame: the print preview window, over the main window and at its full size from its first showing.
#pragma once

#include <wx/print.h>

// The toolkit's preview window, large enough for its control bar's buttons
// and the whole page, and shown at that size at once: held back until the
// window manager tells the decoration sizes, wxGTK realises it at 2 x 1
// pixels and lays the bar out squeezed (buttons of negative height, a canvas
// of none). Its control bar's events stop at the window: the main frame, its
// parent, would answer the Print button's id as Element Properties'. After
// the Print button's print dialog the window takes the keys back. Owned by
// the toolkit once shown.
class AX_PreviewFrame : public wxPreviewFrame
{
public:
    // The preview becomes the window's; parent is the main window.
    AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent);

    // Makes the control bar and the canvas, sizes the window to hold them
    // with the whole page, and centres it over the main window; call once,
    // before showing.
    void Initialize() override;
    // Shown, the window is made the active one, its page area with the keys.
    bool Show(bool show = true) override;

private:
    // The Print button's work: the print dialog over this window, then the
    // window active again with its page area holding the keys.
    void PrintAndTakeTheKeysBack();
    // The client size that shows the control bar and the whole page at the
    // preview's present zoom.
    wxSize WholePageClientSize() const;
    // Sizes the window to show the whole page within room (a client size),
    // lowering the zoom where the page is too large for it.
    void ShowWholePage(const wxSize& room);
};
