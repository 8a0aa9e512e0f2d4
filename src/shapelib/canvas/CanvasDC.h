// oglCanvasDC: the drawing context shapes measure and draw with outside a paint, for a canvas or for none.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <functional>
#include <memory>

class wxShapeCanvas;

// With a canvas: a client context the canvas prepared (scroll position and
// scale applied), so that shapes measure and draw as on screen. Without one
// (a diagram not shown, a shape not yet placed): a small memory context where
// nothing is shown but text measures the same. That is the one rule for "no
// canvas": work still runs.
class oglCanvasDC
{
public:
    explicit oglCanvasDC(wxShapeCanvas* canvas);
    ~oglCanvasDC();
    oglCanvasDC(const oglCanvasDC&) = delete;
    oglCanvasDC& operator=(const oglCanvasDC&) = delete;

    wxDC& Get() { return *m_dc; }

private:
    wxBitmap m_bitmap;
    std::unique_ptr<wxDC> m_dc;
};

// Runs work on an oglCanvasDC of canvas (which may be null).
void oglWithCanvasDC(wxShapeCanvas* canvas, const std::function<void(wxDC&)>& work);
