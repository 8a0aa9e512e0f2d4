// A drawing context for a shape's canvas, or a scratch one without a canvas.
#include "diagram/document/PreparedDC.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

AX_PreparedDC::AX_PreparedDC(wxShapeCanvas* canvas)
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

AX_PreparedDC::~AX_PreparedDC() = default;
