// Where the lines of a diagram cross, and the small hops drawn there.
#pragma once

#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/object.h>

#include <memory>
#include <vector>

class wxDC;
class wxDiagram;
class wxLineShape;

// One crossing, seen from the first line: the hop is drawn on its segment.
class wxLineCrossing : public wxObject
{
public:
    wxRealPoint m_pt1, m_pt2; // segment of the first line
    wxRealPoint m_pt3, m_pt4; // segment of the second line
    wxRealPoint m_intersect;
    wxLineShape* m_lineShape1 = nullptr; // not owned
    wxLineShape* m_lineShape2 = nullptr; // not owned
};

// Finds crossings and keeps them: finding again with the same lines (every
// point of every line the same), exclusion point and area reuses the list.
class wxLineCrossings : public wxObject
{
public:
    // At most this many records are kept (half as many crossings): about
    // 1.5 MB, and as many hops as a view can show apart.
    static constexpr size_t kMaxCrossings = 10000;

    wxLineCrossings() = default;
    ~wxLineCrossings() override;

    // Records every crossing of two segments of the diagram's lines (a line
    // with itself included), each twice: once from either line. With exclude,
    // a crossing whose second segment starts or ends within 3 units of it is
    // left out. With an area, only crossings within it (widened by a hop) are
    // recorded. Segments are paired by an x sweep of their bounding boxes;
    // when kMaxCrossings are found the sweep stops, so a crowded area gets
    // hops only on its left part. With an area, the sweep visits only the
    // pairs that wxCrossingCandidates finds there, in the same order, so it
    // finds the same crossings without testing every pair of lines that meet
    // at one shape; where finding those pairs would cost more than a share of
    // the sweep itself, the sweep visits every pair from there on.
    void FindCrossings(wxDiagram& diagram, const wxRealPoint* exclude = nullptr, const wxRect2DDouble* area = nullptr);
    // Draws a hop at every crossing, or wipes it (draw false) in white.
    void DrawCrossings(wxDiagram& diagram, wxDC& dc, bool draw = true);
    void ClearCrossings()
    {
        m_crossings.clear();
        m_key.reset();
    }
    const std::vector<wxLineCrossing>& GetCrossings() const { return m_crossings; }
    // Whether the last search that ran (not a list kept) was one of an area
    // that left pairs to the sweep over every pair of boxes, as it does where
    // its own search would cost more: so its cost can be told without a clock.
    bool SweptOver() const { return m_sweptOver; }

    std::vector<wxLineCrossing> m_crossings;

    // What the list was found for.
    struct Key;
    // A crossing as the search finds it, before the list is put in order.
    struct Found;

private:
    std::shared_ptr<Key> m_key;
    // The search's working list, emptied after each search but kept, so that
    // the next one reuses its memory: a search that fills the list touches
    // megabytes as the list grows, which the system would otherwise take back
    // and hand out afresh, page by page, at every search.
    std::shared_ptr<std::vector<Found>> m_found;
    bool m_sweptOver = false;
};
