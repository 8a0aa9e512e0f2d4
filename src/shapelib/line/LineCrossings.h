// Where the lines of a diagram cross, and the small hops drawn there.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>

#include <vector>

class wxDC;
class wxDiagram;
class wxLineShape;

// One crossing, seen from the first line: the hop is drawn on its segment.
class wxLineCrossing : public wxObject
{
public:
    wxRealPoint m_pt1, m_pt2;  // segment of the first line
    wxRealPoint m_pt3, m_pt4;  // segment of the second line
    wxRealPoint m_intersect;
    wxLineShape* m_lineShape1 = nullptr;  // not owned
    wxLineShape* m_lineShape2 = nullptr;  // not owned
};

class wxLineCrossings : public wxObject
{
public:
    wxLineCrossings() = default;
    ~wxLineCrossings() override;

    // Records every crossing of two segments of the diagram's lines (a line
    // with itself included), each twice: once from either line. With exclude,
    // a crossing whose second segment starts or ends within 3 units of it is
    // left out. Segments are paired by an x sweep of their bounding boxes.
    void FindCrossings(wxDiagram& diagram, const wxRealPoint* exclude = nullptr);
    // Draws a hop at every crossing, or wipes it (draw false) in white.
    void DrawCrossings(wxDiagram& diagram, wxDC& dc, bool draw = true);
    void ClearCrossings() { m_crossings.clear(); }
    const std::vector<wxLineCrossing>& GetCrossings() const { return m_crossings; }

    std::vector<wxLineCrossing> m_crossings;
};
