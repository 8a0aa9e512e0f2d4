// AX_PreviewFrame: the print preview window, laid out at its full size from its first showing.
#pragma once

#include <wx/print.h>

// The toolkit's preview window, with room for its control bar's buttons and
// a page before anything is laid out on the screen, and shown at that size
// at once: held back until the window manager tells the decoration sizes,
// wxGTK realises it at 2 x 1 pixels and lays the bar out squeezed (buttons
// of negative height, a canvas of none). Owned by the toolkit once shown.
class AX_PreviewFrame : public wxPreviewFrame
{
public:
    // The preview becomes the window's; parent is the main window.
    AX_PreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent);

    // Makes the control bar and the canvas and sizes the window to hold
    // them; call once, before showing.
    void Initialize() override;
};
