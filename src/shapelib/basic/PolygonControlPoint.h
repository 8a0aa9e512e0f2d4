// A handle on one vertex of a polygon; dragging it scales the polygon.
#pragma once

#include "shapelib/shape/ControlPoint.h"

class wxPolygonControlPoint : public wxControlPoint
{
    wxDECLARE_DYNAMIC_CLASS(wxPolygonControlPoint);

public:
    // vertex points into the polygon's vertex list (not owned).
    explicit wxPolygonControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                                   wxRealPoint* vertex = nullptr, double the_xoffset = 0.0, double the_yoffset = 0.0);

    // The start size scaled by the pointer's distance from the polygon's
    // centre over the start distance.
    virtual void CalculateNewSize(double x, double y);
    const wxRealPoint& GetNewSize() const { return m_newSize; }

    wxRealPoint* m_polygonVertex;
    wxRealPoint m_startSize;
    double m_startDistance;
    wxRealPoint m_newSize;
};
