// The control points of a line, readable freely and writable only through a
// call that reports the change of the line's extent.
#pragma once

#include "shapelib/shape/Shape.h"

#include <wx/gdicmn.h>

#include <vector>

// Reads are those of a const vector. Edit() reports before it hands out the
// vector: the indexes re-read the line's bounds at their next query, so a
// caller must finish its writes before control returns to the event loop
// (which is where paints query).
class wxLinePoints
{
public:
    explicit wxLinePoints(wxShape& owner) : m_owner(owner) {}
    wxLinePoints(const wxLinePoints&) = delete;
    wxLinePoints& operator=(const wxLinePoints&) = delete;

    const std::vector<wxRealPoint>& Get() const { return m_points; }
    operator const std::vector<wxRealPoint>&() const { return m_points; }
    std::vector<wxRealPoint>& Edit()
    {
        m_owner.NoteGeometryChange();
        return m_points;
    }

    size_t size() const { return m_points.size(); }
    bool empty() const { return m_points.empty(); }
    const wxRealPoint& operator[](size_t i) const { return m_points[i]; }
    const wxRealPoint& front() const { return m_points.front(); }
    const wxRealPoint& back() const { return m_points.back(); }
    std::vector<wxRealPoint>::const_iterator begin() const { return m_points.begin(); }
    std::vector<wxRealPoint>::const_iterator end() const { return m_points.end(); }

private:
    wxShape& m_owner;
    std::vector<wxRealPoint> m_points;
};
