// Polygon vertex handles.
#include "shapelib/basic/PolygonControlPoint.h"

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxPolygonControlPoint, wxControlPoint);

wxPolygonControlPoint::wxPolygonControlPoint(wxShapeCanvas* canvas, wxShape* object, double size, wxRealPoint* vertex,
                                             double the_xoffset, double the_yoffset)
    : wxControlPoint(canvas, object, size, the_xoffset, the_yoffset, 0), m_polygonVertex(vertex), m_startSize(0.0, 0.0),
      m_startDistance(0.0), m_newSize(0.0, 0.0)
{}

void wxPolygonControlPoint::CalculateNewSize(double x, double y)
{
    // With no shape or a zero start distance, the last computed size is kept and no division by
    // zero happens.
    if (!m_shape || m_startDistance == 0.0)
        return;
    const double dx = x - m_shape->GetX(), dy = y - m_shape->GetY();
    // For example, a start distance of 50 and a pointer 100 from the centre give factor 2, so a
    // start size of 80 by 40 becomes 160 by 80.
    const double factor = std::sqrt(dx * dx + dy * dy) / m_startDistance;
    m_newSize.x = m_startSize.x * factor;
    m_newSize.y = m_startSize.y * factor;
}
