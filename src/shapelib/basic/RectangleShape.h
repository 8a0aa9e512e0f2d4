// A rectangle with optional rounded corners.
#pragma once

#include "shapelib/shape/Shape.h"

class wxRectangleShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(wxRectangleShape);

public:
    explicit wxRectangleShape(double w = 0.0, double h = 0.0);

    void OnDraw(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    // Width and height below 1 become 1.
    void SetSize(double x, double y, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

    // 0 square corners; a negative radius is a proportion of the smaller side.
    virtual void SetCornerRadius(double rad) { m_cornerRadius = rad; }
    double GetCornerRadius() const { return m_cornerRadius; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetWidth(double w) { SetBoxSize(w, m_height); }
    void SetHeight(double h) { SetBoxSize(m_width, h); }

protected:
    void DoGetBoundingBoxMin(double* w, double* h) override;
    // The only writer of the size: reports the change to the shape's indexes.
    void SetBoxSize(double w, double h);

    double m_cornerRadius;

private:
    double m_width;
    double m_height;
};
