// A rectangle that draws only its text.
#pragma once

#include "shapelib/basic/RectangleShape.h"

class wxTextShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxTextShape);

public:
    explicit wxTextShape(double width = 0.0, double height = 0.0) : wxRectangleShape(width, height) {}

    void OnDraw(wxDC& dc) override;
};
