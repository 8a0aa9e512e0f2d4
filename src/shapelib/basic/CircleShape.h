// A circle: an ellipse that keeps its aspect ratio.
#pragma once

#include "shapelib/basic/EllipseShape.h"

class wxCircleShape : public wxEllipseShape
{
    wxDECLARE_DYNAMIC_CLASS(wxCircleShape);

public:
    explicit wxCircleShape(double diameter = 0.0);

    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
};
