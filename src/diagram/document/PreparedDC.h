// AX_PreparedDC: a drawing context for a shape's canvas, or a scratch one without a canvas.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <memory>

class wxShapeCanvas;

// A client dc prepared by the canvas (scrolling and scale applied), so that
// shapes measure and draw as on screen; with no canvas a small memory dc, so
// that text measuring still works for diagrams that are not shown.
class AX_PreparedDC
{
public:
    explicit AX_PreparedDC(wxShapeCanvas* canvas);
    ~AX_PreparedDC();
    AX_PreparedDC(const AX_PreparedDC&) = delete;
    AX_PreparedDC& operator=(const AX_PreparedDC&) = delete;

    wxDC& Get() { return *m_dc; }

private:
    wxBitmap m_bitmap;
    std::unique_ptr<wxDC> m_dc;
};
