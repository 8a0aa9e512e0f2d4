// Operations that draw one figure given by a few coordinates.
#pragma once

#include "shapelib/drawn/DrawOp.h"

#include <wx/string.h>

// Kinds 20, 23 to 28 and 30. Line: (x1, y1) to (x2, y2); rectangle, rounded rectangle,
// ellipse, elliptic arc: corner (x1, y1), width x2, height y2; arc: centre (x1, y1),
// start (x2, y2), end (x3, y3); elliptic arc: start angle x3 and end angle y3 in
// radians, counter-clockwise; point and text: (x1, y1).
class wxOpDraw : public wxDrawOp
{
public:
    wxOpDraw(int kind, double x1, double y1, double x2, double y2, double radius = 0.0,
             const wxString& text = wxString());

    void Scale(double sx, double sy) override;
    void Translate(double dx, double dy) override;
    void Rotate(double x, double y, double theta, double sinTheta, double cosTheta) override;
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    std::unique_ptr<wxDrawOp> Copy(wxPseudoMetaFile* newImage) const override;
    std::unique_ptr<wxExpr> WriteExpr(const wxPseudoMetaFile* image) const override;
    void ReadExpr(wxPseudoMetaFile* image, const wxExpr& expr) override;

    // Whether x2, y2 are a width and height (the box kinds) rather than a point.
    bool HasBox() const;

    double m_x1, m_y1, m_x2, m_y2;
    double m_x3 = 0.0;
    double m_y3 = 0.0;
    double m_radius;
    wxString m_textString;

private:
    int SavedRealCount() const;
    void RotateBox(double x, double y, double sinTheta, double cosTheta);
};
