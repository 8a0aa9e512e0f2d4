// Drawing helpers shared by the node shapes.
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

void AX_SetOutlineTools(wxDC& dc, const wxPen* pen, const wxBrush* brush)
{
    if (pen)
    {
        // A pen with no data or a width of 0 is replaced by the library's transparent pen, so no
        // outline is drawn. A non-null brush is still set, so the shape is still filled.
        const bool invisible = !pen->IsOk() || pen->GetWidth() == 0;
        oglSetPen(dc, invisible ? *g_oglTransparentPen : *pen);
    }
    if (brush)
        oglSetBrush(dc, *brush);
}
