// AX_ComponentShape: a component drawn as a box with two lugs standing out of its left edge.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Element kind 12, never shared. Always in icon mode (so no stereotype line
// is shown) but never with an icon label. The lugs follow the current size.
class AX_ComponentShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_ComponentShape);

public:
    AX_ComponentShape();

    // w / 7 within [16, 52].
    static double GetLugWidth(double width);
    // height / 6, at least 8.
    double GetLugHeight() const;

    // Replaces the class-wide component style; shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);
    const AX_Style& GetStyle() const override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // Lines from the left end on a lug when they meet the outline beside
    // one, otherwise on the box's left edge.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void ReadAttributes(wxExpr* clause) override;
    // Never shrinks; the first pass leaves room for the lugs.
    void LayoutRegions() override;
    void GetDefaultSize(double* width, double* height) const override;

private:
    // Top of the upper (second = false) or lower lug.
    double LugTop(bool lower) const;
};
