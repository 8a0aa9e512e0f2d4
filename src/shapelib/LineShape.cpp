// The parts of the line shape that the shape core uses.
#include "shapelib/LineShape.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxLineShape, wxShape);

wxLineShape::wxLineShape()
    : m_to(nullptr), m_from(nullptr), m_attachmentTo(0), m_attachmentFrom(0), m_alignmentStart(0),
      m_alignmentEnd(0)
{
    // Lines react only to left and right clicks and cannot be dragged.
    m_sensitivity = OP_CLICK_LEFT | OP_CLICK_RIGHT;
    m_draggable = false;
    // The inherited regions are replaced by six named regions of 150 by 50, in this order.
    ClearRegions();
    for (const char* name : {"Middle1", "Middle2", "Start1", "Start2", "End1", "End2"})
    {
        auto* region = new wxShapeRegion;
        region->SetName(name);
        region->SetSize(150, 50);
        AddRegion(region);
    }
}

wxLineShape::~wxLineShape() = default;

void wxLineShape::GetEnds(double* x1, double* y1, double* x2, double* y2)
{
    // With fewer than two points the outputs are left untouched.
    if (m_lineControlPoints.size() < 2)
        return;
    *x1 = m_lineControlPoints.front().x;
    *y1 = m_lineControlPoints.front().y;
    *x2 = m_lineControlPoints.back().x;
    *y2 = m_lineControlPoints.back().y;
}

void wxLineShape::MakeLineControlPoints(int n)
{
    // An n below 2 still gives two points; every point is reset to (-999, -999).
    m_lineControlPoints.assign(std::max(n, 2), wxRealPoint(-999.0, -999.0));
}

int wxLineShape::GetAlignmentType(bool isEnd) const
{
    // Only the TO_NEXT_HANDLE bit is reported; the HORIZ bit is masked out.
    return (isEnd ? m_alignmentEnd : m_alignmentStart) & LINE_ALIGNMENT_TO_NEXT_HANDLE;
}

void wxLineShape::SetAlignmentType(bool isEnd, int type)
{
    int& alignment = isEnd ? m_alignmentEnd : m_alignmentStart;
    // Any other type clears that bit and keeps the other bits.
    if (type == LINE_ALIGNMENT_TO_NEXT_HANDLE)
        alignment |= LINE_ALIGNMENT_TO_NEXT_HANDLE;
    else
        alignment &= ~LINE_ALIGNMENT_TO_NEXT_HANDLE;
}

wxRealPoint* wxLineShape::GetNextControlPoint(wxShape* shape)
{
    const size_t n = m_lineControlPoints.size();
    if (n < 2)
        return nullptr;
    // With 4 points the to shape gets index 2 and any other shape index 1; with 2 points each end
    // gets the other end.
    return shape == m_to ? &m_lineControlPoints[n - 2] : &m_lineControlPoints[1];
}

void wxLineShape::GetBoundingBoxMin(double* w, double* h)
{
    // An empty line leaves w and h untouched.
    if (m_lineControlPoints.empty())
        return;
    // The box spans all control points: (0,0), (10,5) and (4,-3) give w 10 and h 8.
    double minX = m_lineControlPoints.front().x, maxX = minX;
    double minY = m_lineControlPoints.front().y, maxY = minY;
    for (const wxRealPoint& p : m_lineControlPoints)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    *w = maxX - minX;
    *h = maxY - minY;
}
