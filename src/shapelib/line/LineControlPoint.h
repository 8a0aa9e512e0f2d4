// A handle on one point of a selected line; its drags bend the line or move
// an end to another attachment.
#pragma once

#include "shapelib/shape/ControlPoint.h"

class wxLineShape;

class wxLineControlPoint : public wxControlPoint
{
    wxDECLARE_DYNAMIC_CLASS(wxLineControlPoint);

public:
    // The handle starts at (x, y); pointIndex is the index of its point in
    // the line's point list.
    explicit wxLineControlPoint(wxShapeCanvas* canvas = nullptr, wxShape* object = nullptr, double size = 0.0,
                                double x = 0.0, double y = 0.0, int the_type = 0, size_t pointIndex = 0);

    // A plain filled square at the handle's position. Its drags reach the
    // line as sizing events (see wxControlPoint).
    void OnDraw(wxDC& dc) override;

    // The line point this handle moves; null when the line has no such point
    // any more. Valid until the line's point list changes.
    wxRealPoint* GetPoint() const;

    size_t m_pointIndex;
    wxRealPoint m_dragStartPos;
};
