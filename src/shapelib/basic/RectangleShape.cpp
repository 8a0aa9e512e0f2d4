// The rectangle shape.
#include "shapelib/basic/RectangleShape.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRectangleShape, wxShape);

wxRectangleShape::wxRectangleShape(double w, double h) : m_cornerRadius(0.0), m_width(w), m_height(h)
{
    SetDefaultRegionSize();
}

void wxRectangleShape::OnDraw(wxDC& dc)
{
    const double left = GetX() - m_width / 2.0, top = GetY() - m_height / 2.0;
    // The size is rounded once, outside the lambda, while the corner is rounded on each pass with
    // its offset; the ellipse truncates instead.
    const wxCoord iw = oglDeviceRound(m_width), ih = oglDeviceRound(m_height);
    DrawWithShadow(dc, [&](double dx, double dy) {
        const wxCoord ix = oglDeviceRound(left + dx), iy = oglDeviceRound(top + dy);
        // A nonzero radius goes to DrawRoundedRectangle unchanged, and that call reads a negative
        // value as a proportion.
        if (m_cornerRadius != 0.0)
            dc.DrawRoundedRectangle(ix, iy, iw, ih, m_cornerRadius);
        else
            dc.DrawRectangle(ix, iy, iw, ih);
    });
}

void wxRectangleShape::DoGetBoundingBoxMin(double* w, double* h)
{
    *w = m_width;
    *h = m_height;
}

bool wxRectangleShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    double bWidth = 0, bHeight = 0;
    // The box edge is found from the maximum bounding box around the centre; (x1, y1) is ignored.
    GetBoundingBoxMax(&bWidth, &bHeight);
    oglFindEndForBox(bWidth, bHeight, GetX(), GetY(), x2, y2, x3, y3);
    return true;
}

void wxRectangleShape::SetSize(double x, double y, bool)
{
    SetAttachmentSize(x, y);
    // The attachment size keeps the requested values while the box is clamped, so 0.4 by 30
    // becomes 1 by 30.
    SetBoxSize(x > 1.0 ? x : 1.0, y > 1.0 ? y : 1.0);
    SetDefaultRegionSize();
}

void wxRectangleShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* copied = dynamic_cast<wxRectangleShape*>(&copy);
    if (!copied)
        return;
    auto& target = *copied;
    target.SetBoxSize(m_width, m_height);
    // The corner radius is copied directly because it needs no change report.
    target.m_cornerRadius = m_cornerRadius;
}

void wxRectangleShape::WriteAttributes(wxExpr* clause)
{
    // LayOutForWriting runs before any attributes are written.
    LayOutForWriting();
    wxShape::WriteAttributes(clause);
    if (!clause)
        return;
    WriteBoxAttributes(*clause, m_width, m_height);
    // Square corners write no corner key.
    if (m_cornerRadius != 0.0)
        clause->AddAttributeValue("corner", m_cornerRadius);
}

void wxRectangleShape::ReadAttributes(wxExpr* clause)
{
    wxShape::ReadAttributes(clause);
    if (!clause)
        return;
    // The corner is read first. The size starts from the current values and is stored through
    // SetBoxSize so the change is reported.
    clause->GetAttributeValue("corner", m_cornerRadius);
    double width = m_width, height = m_height;
    ReadBoxAttributes(*clause, &width, &height);
    SetBoxSize(width, height);
}

void wxRectangleShape::SetBoxSize(double w, double h)
{
    StoreBoxSize(&m_width, &m_height, w, h);
}
