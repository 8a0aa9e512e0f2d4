// The drawing and outlines of the icon figures.
#include "shapes/icons/StereotypeIcon.h"

#include "model/kinds/ExtensionHandler.h"
#include "model/support/Geometry.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

namespace {

// Device coordinates: add 0.5 and drop the fraction.
int R(double v)
{
    return static_cast<int>(v + 0.5);
}

void DrawCircleBox(wxDC& dc, double left, double top, double diameter)
{
    dc.DrawEllipse(R(left), R(top), R(diameter), R(diameter));
}

void DrawActor(wxDC& dc, double x, double y, double w, double h)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double hh = h / 3.1, hw = w / 1.8;
    const double t = y - h / 2, b = y + h / 2;
    const double k = b - h / 3.2;
    const double a = w / 2 - 2;
    const double m = t + hh + (k - t) / 3.8;
    dc.DrawEllipse(R(x - hw / 2), R(t), R(hw), R(hh));
    dc.DrawLine(R(x), R(t + hh), R(x), R(k));
    dc.DrawLine(R(x - a), R(m), R(x + a), R(m));
    const wxPoint legs[3] = {wxPoint(R(x - a), R(b)), wxPoint(R(x), R(k)), wxPoint(R(x + a), R(b))};
    dc.DrawLines(3, legs);
}

void DrawBoundary(wxDC& dc, double x, double y, double w, double h)
{
    const double l = x - w / 2;
    const double d = w - 8;
    DrawCircleBox(dc, l + 8, y - d / 2, d);
    const double half = h / (2 * 1.3);
    dc.DrawLine(R(l), R(y - half), R(l), R(y + half));
    dc.DrawLine(R(l), R(y), R(l + 8), R(y));
}

void DrawControl(wxDC& dc, double x, double y, double w, double h)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    const double top = y - h / 2;
    dc.DrawLine(R(x - 1), R(top), R(x + 8), R(top + 8));
    dc.DrawLine(R(x - 1), R(top), R(x + 8), R(top - 8));
}

void DrawEntity(wxDC& dc, double x, double y, double w)
{
    DrawCircleBox(dc, x - w / 2, y - w / 2, w);
    dc.DrawLine(R(x - w / 2), R(y + w / 2), R(x + w / 2), R(y + w / 2));
}

// The point at distance radius from (cx, cy) towards (x2, y2); the centre
// when the two coincide.
void EndForCircle(double radius, double cx, double cy, double x2, double y2, double& x, double& y)
{
    const double d = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    if (d == 0) {
        x = cx;
        y = cy;
        return;
    }
    x = cx + radius * (x2 - cx) / d;
    y = cy + radius * (y2 - cy) / d;
}

} // namespace

void AX_StereotypeIcon::GetIconSize(const wxString& kind, const wxString& stereotype, double& width,
                                      double& height)
{
    width = height = 0;
    switch (AX_ExtensionHandler::GetIconFigure(kind, stereotype)) {
    case AX_IconFigure::Interface:
        width = height = 20;
        break;
    case AX_IconFigure::Boundary:
        width = 44;
        height = 36;
        break;
    case AX_IconFigure::Control:
    case AX_IconFigure::Entity:
        width = height = 36;
        break;
    default:
        break;
    }
}

bool AX_StereotypeIcon::DrawIcon(wxDC& dc, double x, double y, const wxPen* pen, const wxBrush* brush,
                                   const wxString& kind, const wxString& stereotype, double width,
                                   double height)
{
    const AX_IconFigure figure = AX_ExtensionHandler::GetIconFigure(kind, stereotype);
    if (figure == AX_IconFigure::None)
        return false;
    if (pen)
        dc.SetPen(*pen);
    if (brush)
        dc.SetBrush(*brush);
    const double w = width, h = height;
    switch (figure) {
    case AX_IconFigure::Actor:
        DrawActor(dc, x, y, w, h);
        break;
    case AX_IconFigure::UseCase:
        dc.DrawEllipse(R(x - w / 2), R(y - h / 2), R(w), R(h));
        break;
    case AX_IconFigure::Interface:
        dc.DrawEllipse(static_cast<int>(x - w / 2), static_cast<int>(y - h / 2), static_cast<int>(w),
                       static_cast<int>(h));
        break;
    case AX_IconFigure::Boundary:
        DrawBoundary(dc, x, y, w, h);
        break;
    case AX_IconFigure::Control:
        DrawControl(dc, x, y, w, h);
        break;
    default:
        DrawEntity(dc, x, y, w);
        break;
    }
    return true;
}

bool AX_StereotypeIcon::GetIconPerimeterPoint(const wxString& kind, const wxString& stereotype, double width,
                                                double height, double centreX, double centreY, double x1,
                                                double y1, double x2, double y2, double& x, double& y)
{
    switch (AX_ExtensionHandler::GetIconFigure(kind, stereotype)) {
    case AX_IconFigure::Actor:
    case AX_IconFigure::UseCase:
        oglDrawArcToEllipse(centreX, centreY, width, height, x2, y2, x1, y1, &x, &y);
        return true;
    case AX_IconFigure::Interface:
    case AX_IconFigure::Control:
    case AX_IconFigure::Entity:
        EndForCircle(width / 2, centreX, centreY, x2, y2, x, y);
        return true;
    case AX_IconFigure::Boundary: {
        const double left = centreX - width / 2;
        const double radius = (width - 8) / 2;
        EndForCircle(radius, left + 8 + radius, centreY, x2, y2, x, y);
        if (x < left + 12)
            x = left;
        return true;
    }
    default:
        return false;
    }
}
