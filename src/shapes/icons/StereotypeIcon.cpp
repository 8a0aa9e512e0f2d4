// The drawing and outlines of the icon figures.
#include "shapes/icons/StereotypeIcon.h"

#include "model/kinds/ExtensionHandler.h"
#include "model/support/Geometry.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// Draws a circle whose bounding square has its top-left corner at (left, top), rounding each of
// the four values to device units on its own.
void DrawCircleBox(wxDC& dc, double left, double top, double diameter)
{
    dc.DrawEllipse(oglDeviceRound(left), oglDeviceRound(top), oglDeviceRound(diameter), oglDeviceRound(diameter));
}

// Draws a stick figure in a w x h box centred on (x, y). The transparent brush keeps the head from
// being filled whatever brush DrawIcon set. For w = 20 and h = 40: the head is about 11.1 wide and
// 12.9 tall; the legs part at k = y + 7.5 and end at the box bottom 8 either side of x; the arms
// cross at about y + 0.14.
void DrawActor(wxDC& dc, double x, double y, double w, double h)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double hh = h / 3.1, hw = w / 1.8;
    const double t = y - h / 2, b = y + h / 2;
    // The hip point, where the body line ends and both legs start.
    const double k = b - h / 3.2;
    const double a = w / 2 - 2;
    const double m = t + hh + (k - t) / 3.8;
    dc.DrawEllipse(oglDeviceRound(x - hw / 2), oglDeviceRound(t), oglDeviceRound(hw), oglDeviceRound(hh));
    dc.DrawLine(oglDeviceRound(x), oglDeviceRound(t + hh), oglDeviceRound(x), oglDeviceRound(k));
    dc.DrawLine(oglDeviceRound(x - a), oglDeviceRound(m), oglDeviceRound(x + a), oglDeviceRound(m));
    const wxPoint legs[3] = {wxPoint(oglDeviceRound(x - a), oglDeviceRound(b)),
                             wxPoint(oglDeviceRound(x), oglDeviceRound(k)),
                             wxPoint(oglDeviceRound(x + a), oglDeviceRound(b))};
    dc.DrawLines(3, legs);
}

// The circle (diameter w - 8) fills the box to its right edge, 8 in from the left edge. The
// vertical bar stands at the left edge, h / 1.3 tall, and a stub joins it to the circle at y. With
// the 44 x 36 default, the circle is 36 across and the bar is about 27.7 tall.
void DrawBoundary(wxDC& dc, double x, double y, double w, double h)
{
    const double l = x - w / 2;
    const double d = w - 8;
    DrawCircleBox(dc, l + 8, y - d / 2, d);
    const double half = h / (2 * 1.3);
    dc.DrawLine(oglDeviceRound(l), oglDeviceRound(y - half), oglDeviceRound(l), oglDeviceRound(y + half));
    dc.DrawLine(oglDeviceRound(l), oglDeviceRound(y), oglDeviceRound(l + 8), oglDeviceRound(y));
}

// The circle has diameter w, centred on (x, y). Two 8-unit strokes from (x - 1, top) form a
// chevron that opens to the right; with the square default size, top is the top of the circle.
void DrawControl(wxDC& dc, double x, double y, double w, double h)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    const double top = y - h / 2;
    dc.DrawLine(oglDeviceRound(x - 1), oglDeviceRound(top), oglDeviceRound(x + 8), oglDeviceRound(top + 8));
    dc.DrawLine(oglDeviceRound(x - 1), oglDeviceRound(top), oglDeviceRound(x + 8), oglDeviceRound(top - 8));
}

// The height is not used: a circle of diameter w with a line along its bottom tangent, as wide as
// the circle.
void DrawEntity(wxDC& dc, double x, double y, double w)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    dc.DrawLine(oglDeviceRound(x - w / 2), oglDeviceRound(y + w / 2), oglDeviceRound(x + w / 2),
                oglDeviceRound(y + w / 2));
}

// The point at distance radius from (cx, cy) towards (x2, y2); the centre
// when the two coincide.
void EndForCircle(double radius, double cx, double cy, double x2, double y2, double& x, double& y)
{
    const double d = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    if (d == 0)
    {
        x = cx;
        y = cy;
        return;
    }
    // For radius 10 from (0, 0) towards (3, 4): d = 5, so the result is (6, 8).
    x = cx + radius * (x2 - cx) / d;
    y = cy + radius * (y2 - cy) / d;
}

} // namespace

void AX_StereotypeIcon::GetIconSize(const wxString& kind, const wxString& stereotype, double& width, double& height)
{
    // Actor, UseCase and None go to the default branch and stay 0 x 0.
    width = height = 0;
    switch (AX_ExtensionHandler::GetIconFigure(kind, stereotype))
    {
    case AX_IconFigure::Interface: width = height = 20; break;
    case AX_IconFigure::Boundary:
        width = 44;
        height = 36;
        break;
    case AX_IconFigure::Control:
    case AX_IconFigure::Entity: width = height = 36; break;
    default: break;
    }
}

bool AX_StereotypeIcon::DrawIcon(wxDC& dc, double x, double y, const wxPen* pen, const wxBrush* brush,
                                 const wxString& kind, const wxString& stereotype, double width, double height)
{
    const AX_IconFigure figure = AX_ExtensionHandler::GetIconFigure(kind, stereotype);
    if (figure == AX_IconFigure::None)
        return false;
    if (pen)
        dc.SetPen(*pen);
    if (brush)
        dc.SetBrush(*brush);
    // The pen and brush are set before the switch. DrawActor then swaps the brush for a
    // transparent one, so an actor is never filled.
    const double w = width, h = height;
    switch (figure)
    {
    case AX_IconFigure::Actor: DrawActor(dc, x, y, w, h); break;
    case AX_IconFigure::UseCase:
        dc.DrawEllipse(oglDeviceRound(x - w / 2), oglDeviceRound(y - h / 2), oglDeviceRound(w), oglDeviceRound(h));
        break;
    case AX_IconFigure::Interface:
        // Unlike the use case, each value is truncated rather than rounded: 10.6 gives 10 here and
        // 11 above.
        dc.DrawEllipse(oglDeviceTruncate(x - w / 2), oglDeviceTruncate(y - h / 2), oglDeviceTruncate(w),
                       oglDeviceTruncate(h));
        break;
    case AX_IconFigure::Boundary: DrawBoundary(dc, x, y, w, h); break;
    case AX_IconFigure::Control: DrawControl(dc, x, y, w, h); break;
    // Entity and any other figure not named above end here, drawn from the width alone.
    default: DrawEntity(dc, x, y, w); break;
    }
    return true;
}

bool AX_StereotypeIcon::GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype, double width,
                                              double height, double centreX, double centreY, double x1, double y1,
                                              double x2, double y2, double& x, double& y)
{
    switch (AX_ExtensionHandler::GetIconFigure(kind, stereotype))
    {
    case AX_IconFigure::Actor:
    case AX_IconFigure::UseCase:
        // The actor's outline is taken to be the ellipse that fills its whole box. The far point
        // goes in first and the aimed point second.
        oglDrawArcToEllipse(centreX, centreY, width, height, x2, y2, x1, y1, &x, &y);
        return true;
    case AX_IconFigure::Interface:
    case AX_IconFigure::Control:
    // The radius is width / 2 and the height is not used. The result depends only on the direction
    // from the centre towards (x2, y2); (x1, y1) plays no part.
    case AX_IconFigure::Entity: EndForCircle(width / 2, centreX, centreY, x2, y2, x, y); return true;
    case AX_IconFigure::Boundary:
    {
        const double left = centreX - width / 2;
        // This is the same circle DrawBoundary draws, so its centre lies at left + 8 + radius.
        const double radius = (width - 8) / 2;
        EndForCircle(radius, left + 8 + radius, centreY, x2, y2, x, y);
        // A point that falls within 12 of the left edge is moved onto the bar. For width 44
        // (radius 18, centre left + 26), aiming straight left gives left + 8, which becomes left.
        if (x < left + 12)
            x = left;
        return true;
    }
    default: return false;
    }
}
