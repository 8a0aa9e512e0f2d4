// AX_BranchShape: the decision diamond of activity diagrams.
#pragma once

#include "shapelib/shape/Shape.h"

class AX_Style;

// A square diamond of side `size` (50 at first, never below 40 once sized)
// that carries no model element and shows no text. It grows and shrinks
// about its centre, lines end on its outline, and its clause adds "x", "y"
// and "size" to the library's keys.
class AX_BranchShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_BranchShape);

public:
    AX_BranchShape();

    // Replaces the class-wide branch style; branches already made keep their
    // pen and brush.
    static void SetStyle(const AX_Style& style);

    double GetDiamondSize() const { return m_size; }

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    // The smaller of width and height, truncated, and at least 40.
    void SetSize(double width, double height, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;

private:
    // The four corners (top, left, bottom, right) around the centre.
    std::vector<wxRealPoint> Corners() const;

    double m_size = 50.0;
};
