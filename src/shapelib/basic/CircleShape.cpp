// The circle shape.
#include "shapelib/basic/CircleShape.h"

#include "shapelib/shape/OglGeometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxCircleShape, wxEllipseShape);

wxCircleShape::wxCircleShape(double diameter) : wxEllipseShape(diameter, diameter)
{
    SetMaintainAspectRatio(true);
}

// Only the far point is used: the line toward (x2, y2) is cut at a radius of half the width around
// the centre.
bool wxCircleShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    oglFindEndForCircle(GetWidth() / 2.0, GetX(), GetY(), x2, y2, x3, y3);
    return true;
}
