// The ellipse shape.
#include "shapelib/basic/EllipseShape.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxEllipseShape, wxShape);

wxEllipseShape::wxEllipseShape(double w, double h) : m_width(w), m_height(h)
{
    SetDefaultRegionSize();
}

void wxEllipseShape::OnDraw(wxDC& dc)
{
    // Drawing starts from the top-left corner, with position and size truncated to device units.
    // The lambda receives the offset DrawWithShadow chooses for each pass.
    const double left = GetX() - m_width / 2.0, top = GetY() - m_height / 2.0;
    DrawWithShadow(dc, [&](double dx, double dy) {
        dc.DrawEllipse(oglDeviceTruncate(left + dx), oglDeviceTruncate(top + dy), oglDeviceTruncate(m_width),
                       oglDeviceTruncate(m_height));
    });
}

void wxEllipseShape::DoGetBoundingBoxMin(double* w, double* h)
{
    *w = m_width;
    *h = m_height;
}

bool wxEllipseShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    double bWidth = 0, bHeight = 0;
    // The edge is found on the maximum bounding box rather than on m_width and m_height directly.
    GetBoundingBoxMax(&bWidth, &bHeight);
    oglDrawArcToEllipse(GetX(), GetY(), bWidth, bHeight, x2, y2, x1, y1, x3, y3);
    return true;
}

void wxEllipseShape::SetSize(double x, double y, bool)
{
    // Unlike the rectangle, any size is accepted, including zero.
    SetAttachmentSize(x, y);
    SetBoxSize(x, y);
    SetDefaultRegionSize();
}

bool wxEllipseShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int no_arcs,
                                           wxLineShape* line)
{
    // Branching mode and sides outside 0 to 3 use the base placement. ATTACHMENT_MODE_NONE pins
    // lines to the centre.
    if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING)
        return wxShape::GetAttachmentPosition(attachment, x, y, nth, no_arcs, line);
    if (m_attachmentMode == ATTACHMENT_MODE_NONE)
    {
        *x = GetX();
        *y = GetY();
        return true;
    }
    const int side = LogicalToPhysicalAttachment(attachment);
    if (side < 0 || side > 3)
        return wxShape::GetAttachmentPosition(attachment, x, y, nth, no_arcs, line);
    const double left = GetX() - m_width / 2.0, top = GetY() - m_height / 2.0;
    const bool horizontal = side == 0 || side == 2;
    // The (nth + 1)-th of (count + 1) steps along the side, or its middle.
    const double length = horizontal ? m_width : m_height;
    const double start = horizontal ? left : top;
    // With spacing, the arcs divide the side evenly. Width 90 starting at left 10 with two arcs
    // puts nth 0 at 10 + 90/3 = 40 and nth 1 at 70. Without spacing, every arc uses the middle.
    const double along = m_spaceAttachments ? start + (nth + 1) * length / (no_arcs + 1) : start + length / 2.0;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Each case starts a line from a point well outside the ellipse, the size plus 500 beyond the
    // centre, and runs it toward the centre line at the chosen offset. Side 0 comes from above, 1
    // from the right, 2 from below and 3 from the left.
    switch (side)
    {
    case 0:
        fromX = along;
        fromY = GetY() - m_height - 500;
        toX = along;
        toY = GetY();
        break;
    case 1:
        fromX = GetX() + m_width + 500;
        fromY = along;
        toX = GetX();
        toY = along;
        break;
    case 2:
        fromX = along;
        fromY = GetY() + m_height + 500;
        toX = along;
        toY = GetY();
        break;
    default:
        fromX = GetX() - m_width - 500;
        fromY = along;
        toX = GetX();
        toY = along;
        break;
    }
    // The line is then cut by the ellipse, which gives the attachment point on its edge.
    oglDrawArcToEllipse(GetX(), GetY(), m_width, m_height, fromX, fromY, toX, toY, x, y);
    return true;
}

void wxEllipseShape::WriteAttributes(wxExpr* clause)
{
    wxShape::WriteAttributes(clause);
    if (!clause)
        return;
    WriteBoxAttributes(*clause, m_width, m_height);
}

void wxEllipseShape::ReadAttributes(wxExpr* clause)
{
    wxShape::ReadAttributes(clause);
    if (!clause)
        return;
    // The values start at the current size before ReadBoxAttributes sees them. The result goes
    // through SetBoxSize so the size change is reported.
    double width = m_width, height = m_height;
    ReadBoxAttributes(*clause, &width, &height);
    SetBoxSize(width, height);
}

void wxEllipseShape::SetBoxSize(double w, double h)
{
    StoreBoxSize(&m_width, &m_height, w, h);
}

void wxEllipseShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    // A target of another class gets only the base shape's state.
    auto* copied = dynamic_cast<wxEllipseShape*>(&copy);
    if (!copied)
        return;
    auto& target = *copied;
    target.SetBoxSize(m_width, m_height);
}
