// Handles on the points of a selected line.
#include "shapelib/line/LineControlPoint.h"

#include "shapelib/line/LineShape.h"

// Registers the class with the wxWidgets run-time type system, so that the default constructor's
// arguments give a usable empty handle.
wxIMPLEMENT_DYNAMIC_CLASS(wxLineControlPoint, wxControlPoint);

wxLineControlPoint::wxLineControlPoint(wxShapeCanvas* canvas, wxShape* object, double size, double x, double y,
                                       int the_type, size_t pointIndex)
    : wxControlPoint(canvas, object, size, x, y, the_type), m_pointIndex(pointIndex), m_dragStartPos(0.0, 0.0)
{
    SetPosition(x, y);
}

void wxLineControlPoint::OnDraw(wxDC& dc)
{
    // Calls the rectangle drawing directly, which skips any drawing of its own that wxControlPoint
    // has.
    wxRectangleShape::OnDraw(dc);
}

wxRealPoint* wxLineControlPoint::GetPoint() const
{
    auto* line = dynamic_cast<wxLineShape*>(m_shape);
    // Null when the handle's shape is not a line, or when the index is past the end: for example,
    // index 3 on a line that now has three points.
    if (!line || m_pointIndex >= line->GetLineControlPoints().size())
        return nullptr;
    // The pointer is into the line's vector, so adding or removing points can leave it dangling.
    return &line->EditLineControlPoints()[m_pointIndex];
}
