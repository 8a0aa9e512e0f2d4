// Operations that set or remove the clipping rectangle.
#pragma once

#include "shapelib/drawn/DrawOp.h"

// Kind 7 sets the clipping rectangle (corner x1, y1, width x2, height y2); kind 8 removes it.
class wxOpSetClipping : public wxDrawOp
{
public:
    wxOpSetClipping(int kind, double x1, double y1, double x2, double y2);

    void Scale(double sx, double sy) override;
    void Translate(double dx, double dy) override;
    void Do(wxDC& dc, double xoffset, double yoffset) override;
    std::unique_ptr<wxDrawOp> Copy(wxPseudoMetaFile* newImage) const override;
    std::unique_ptr<wxExpr> WriteExpr(const wxPseudoMetaFile* image) const override;
    void ReadExpr(wxPseudoMetaFile* image, const wxExpr& expr) override;

    double m_x1, m_y1, m_x2, m_y2;
};
