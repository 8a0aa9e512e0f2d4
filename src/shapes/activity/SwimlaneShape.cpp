// The swimlane: its bar at a fixed height, its outline, its one handle and its clause keys.
#include "shapes/activity/SwimlaneShape.h"

#include "shapes/OutputMode.h"
#include "shapes/activity/ActivityShapeSupport.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_SwimlaneShape, wxShape);

namespace
{
// The one handle: 9 right of the bar's centre line and 13 below its top.
std::vector<AX_HandlePlace> SwimlaneHandlePlaces()
{
    // The handle is placed from the fixed bar height alone, so every lane has it at the same spot
    // relative to its centre.
    const double up = (AX_SwimlaneShape::kHeight - AX_ActivityHandleSize - 20.0) / 2.0;
    return {{9.0, -up, CONTROL_POINT_HORIZONTAL}};
}
} // namespace

AX_SwimlaneShape::AX_SwimlaneShape()
{
    AX_ResetActivityRegion(*this);
    SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    SetCentreResize(false);
    // The lane is left with no attachment points of its own.
    ClearAttachments();
    // Every lane is pinned to the same centre height; only its x varies.
    SetY(kCentreY);
}

void AX_SwimlaneShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, GetPen(), GetBrush());
    // The shape's brush is replaced by grey after the outline tools are set; the pen stays the
    // shape's.
    dc.SetBrush(*wxGREY_BRUSH);
    // In output mode the lane is drawn to AX_SwimlaneOutputHeight instead of its on-screen height.
    const double height = AX_IsOutputMode() ? AX_SwimlaneOutputHeight : kHeight;
    // The top is fixed at -2 whatever the shape's y, and only x follows the shape.
    dc.DrawRectangle(oglDeviceRound(GetX() - kWidth / 2.0), -2, oglDeviceRound(kWidth), oglDeviceRound(height));
}

void AX_SwimlaneShape::OnDrawOutline(wxDC& dc, double x, double, double, double)
{
    // The outline ignores the dragged y and always spans 0 to kHeight, so a drag is shown moving
    // only sideways.
    const int left = oglDeviceRound(x - kWidth / 2.0), right = oglDeviceRound(x + kWidth / 2.0);
    const int bottom = oglDeviceRound(kHeight);
    const wxPoint points[5] = {{left, 0}, {right, 0}, {right, bottom}, {left, bottom}, {left, 0}};
    dc.DrawLines(5, points);
}

void AX_SwimlaneShape::OnMovePost(wxDC&, double, double, double, double, bool)
{
    // A move that kept the centre height needs no correction.
    if (GetY() == kCentreY)
        return;
    // Any vertical move is undone, and the handles are moved back with the bar.
    SetY(kCentreY);
    ResetControlPoints();
}

void AX_SwimlaneShape::OnSizingDragLeft(wxControlPoint*, bool draw, double x, double y, int keys, int attachment)
{
    // A drag on the handle is passed on as an ordinary drag of the shape, so it moves the lane
    // instead of resizing it.
    GetEventHandler()->OnDragLeft(draw, x, y, keys, attachment);
}

void AX_SwimlaneShape::OnSizingBeginDragLeft(wxControlPoint*, double x, double y, int keys, int attachment)
{
    GetEventHandler()->OnBeginDragLeft(x, y, keys, attachment);
}

void AX_SwimlaneShape::OnSizingEndDragLeft(wxControlPoint*, double x, double y, int keys, int attachment)
{
    GetEventHandler()->OnEndDragLeft(x, y, keys, attachment);
}

void AX_SwimlaneShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = kWidth;
    *height = kHeight;
}

void AX_SwimlaneShape::MakeControlPoints()
{
    AX_MakeActivityHandles(*this, SwimlaneHandlePlaces());
}

void AX_SwimlaneShape::ResetControlPoints()
{
    AX_ResetActivityHandles(*this, SwimlaneHandlePlaces());
}

void AX_SwimlaneShape::SetSize(double, double, bool)
{
    // The requested size is ignored; the lane keeps its fixed width and height.
    SetAttachmentSize(kWidth, kHeight);
    SetDefaultRegionSize();
}

void AX_SwimlaneShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // Wherever a caller put it, the bar is stored where it is drawn.
    SetY(kCentreY);
    // Because y is pinned first, the stored y is always the centre height.
    AX_WriteActivityKeys(*this, clause);
    // Read in the diagram's first pass, before every other shape.
    clause->AddAttributeValue("readlast", 2L);
}

void AX_SwimlaneShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxShape::ReadAttributes(clause);
    // Whatever y the clause held, the lane is put back at its fixed height.
    SetY(kCentreY);
    AX_AttachEvtHandler(*this);
}

void AX_SwimlaneShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    // The copy is pinned to the centre height as well.
    copy.SetY(kCentreY);
}
