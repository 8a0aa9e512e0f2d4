// Operations that draw a polyline, a polygon or a spline through a list of points.
#pragma once

#include "shapelib/drawn/DrawOp.h"

#include <wx/gdicmn.h>

#include <string>
#include <vector>

// Kinds 21 (polyline), 22 (polygon, odd-even fill) and 29 (spline).
class wxOpPolyDraw : public wxDrawOp
{
public:
    wxOpPolyDraw(int kind, std::vector<wxRealPoint> points);

    void Scale(double sx, double sy) override;
    void Translate(double dx, double dy) override;
    void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    std::unique_ptr<wxDrawOp> Copy(wxPseudoMetaFile* newImage) const override;
    std::unique_ptr<wxExpr> WriteExpr(const wxPseudoMetaFile* image) const override;
    void ReadExpr(wxPseudoMetaFile* image, const wxExpr& expr) override;
    // Draws the polygon scaled from the size (oldW, oldH) to (w, h) at (x, y) with a
    // transparent brush; always true.
    bool OnDrawOutline(wxDC& dc, double x, double y, double w, double h, double oldW, double oldH) override;
    // Where the line from (x1, y1) to (x2, y2) meets the polygon placed at the offsets;
    // always true.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3, double xOffset,
                           double yOffset, int attachmentMode) override;

    std::vector<wxRealPoint> m_points;
};

// The saved form of a point list: 8 upper-case hexadecimal digits per point, 4 for x
// then 4 for y, each the coordinate in hundredths plus 32767, rounded and clamped to
// 0..65535.
std::string oglEncodePoints(const std::vector<wxRealPoint>& points);
// Reads at most count points, and never more than the text holds whole; a digit other
// than 1-9 and A-F counts 0.
std::vector<wxRealPoint> oglDecodePoints(const std::string& text, long count);
