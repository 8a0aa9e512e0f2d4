// The drawing context for a canvas, or a scratch one without a canvas.
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

oglCanvasDC::oglCanvasDC(wxShapeCanvas* canvas)
{
    if (canvas)
    {
        auto dc = std::make_unique<wxClientDC>(canvas);
        canvas->PrepareDC(*dc);
        m_dc = std::move(dc);
        return;
    }
    m_bitmap.Create(16, 16);
    m_dc = std::make_unique<wxMemoryDC>(m_bitmap);
}

oglCanvasDC::~oglCanvasDC() = default;

void oglWithCanvasDC(wxShapeCanvas* canvas, const std::function<void(wxDC&)>& work)
{
    oglCanvasDC dc(canvas);
    work(dc.Get());
}
