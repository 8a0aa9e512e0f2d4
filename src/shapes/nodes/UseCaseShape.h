// AX_UseCaseShape: a use case, drawn as an ellipse with its name inside.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Element kind 2, always in icon mode with its label inside the ellipse; the
// ellipse grows to hold the label.
class AX_UseCaseShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_UseCaseShape);

public:
    AX_UseCaseShape();

    int GetLabelLineLength() const override { return 30; }
    void OnDraw(wxDC& dc) override;
    // Nothing besides the label, which is drawn with the shape.
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void ReadAttributes(wxExpr* clause) override;
};
