// An ellipse.
#pragma once

#include "shapelib/shape/Shape.h"

class wxEllipseShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(wxEllipseShape);

public:
    explicit wxEllipseShape(double w = 0.0, double h = 0.0);

    void OnDraw(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    // No lower limit on the size.
    void SetSize(double x, double y, bool recursive = true) override;
    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int no_arcs = 1,
                               wxLineShape* line = nullptr) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

protected:
    void DoGetBoundingBoxMin(double* w, double* h) override;
    // The only writer of the size: reports the change to the shape's indexes.
    void SetBoxSize(double w, double h);

private:
    double m_width;
    double m_height;
};
