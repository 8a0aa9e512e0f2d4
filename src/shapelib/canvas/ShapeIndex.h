// A spatial index of a diagram's listed shapes: which of them may draw in an
// area, in the order of the diagram's list.
#pragma once

#include "shapelib/canvas/ReachTree.h"
#include "shapelib/shape/Shape.h"

#include <wx/geometry.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class wxShapeChangeLog;

// The box a shape may draw in, in diagram coordinates.
struct oglDrawingBox
{
    double left = 0, top = 0, right = 0, bottom = 0;

    bool Meets(const wxRect2DDouble& area) const
    {
        return right >= area.GetLeft() && left <= area.GetRight() && bottom >= area.GetTop() && top <= area.GetBottom();
    }
};

// Where a shape may draw: its box widened by pen, shadow, branches, handles
// and text that reaches a little beyond it, united with its children's; a
// line's points widened by pen, handles and arrowheads, and its label boxes
// whether they hold text or not. Generous on purpose: an index that kept a
// box too small would hide the shape. False for a line without points,
// which draws nothing.
bool oglGetDrawingBox(wxShape& shape, oglDrawingBox* box);

// Kept by a diagram from the reports of its list operations and of the
// shapes themselves (wxShape::NoteGeometryChange into the change log every
// listed shape holds). Built at the first query after construction or Clear
// (so loading a diagram pays nothing for it), then kept up: boxes are re-read
// lazily, at the next query, for the shapes reported since (a line whose
// label regions were read reports their new sizes and offsets itself); when
// more shapes were reported than the log keeps, every shape is. Shapes are
// sorted into square cells; one whose box covers too many cells is kept in a
// list looked at by every query.
class wxShapeIndex
{
public:
    enum class Place
    {
        Front,
        Back,
        Middle
    };

    wxShapeIndex();
    ~wxShapeIndex();
    wxShapeIndex(const wxShapeIndex&) = delete;
    wxShapeIndex& operator=(const wxShapeIndex&) = delete;

    // The shape was listed once more, at that place of the list.
    void Listed(wxShape* shape, Place place);
    // Every listing of the shape was taken off the list (the shape is alive).
    void Unlisted(wxShape* shape);
    // Forgets every shape without looking at them (they may be deleted).
    void Clear();
    // The list holds the same shapes in another order.
    void OrderChanged() { m_orderStale = m_built; }

    // The shapes of list (the diagram's list, which this index follows) whose
    // drawing boxes meet area, in list order; a shape listed twice is given
    // twice. Children and handles included: the caller picks.
    void Query(const oglShapeList& list, const wxRect2DDouble& area, std::vector<wxShape*>* found);
    // Re-reads now the boxes of the shapes reported since the last query or
    // update (nothing before the first query), so that the next query has
    // none to read: called after each small batch of changes (the canvas's
    // idle layouts), it keeps the log from flooding into a re-read of every
    // shape at the next press.
    void Update(const oglShapeList& list);
    // Whether no report waits to be read.
    bool IsCurrent() const;
    // How far right and down the drawing boxes of list's shapes reach (0 for
    // none, boxes that are not finite left out), as the shapes stand: the
    // boxes of the shapes reported since are read first, nothing is laid out.
    // The farthest edges are kept as boxes are filed and unfiled, so the
    // answer costs what reading the reported boxes costs, O(log n) for each,
    // and nothing for the shapes not reported: a shape that moved in or left
    // the list no longer counts.
    wxRealPoint Reach(const oglShapeList& list);

private:
    struct Entry;
    using CellKey = std::uint64_t;

    void Build(const oglShapeList& list);
    void Refresh(const oglShapeList& list);
    void Renumber(const oglShapeList& list);
    void Reindex(wxShape* shape, Entry& entry);
    void Unfile(Entry& entry);
    void File(Entry& entry);
    void Collect(const wxRect2DDouble& area, std::vector<std::pair<std::int64_t, wxShape*>>* hits);

    std::shared_ptr<wxShapeChangeLog> m_log;
    std::unordered_map<wxShape*, Entry> m_entries;
    // The cells and the wide list hold entries of m_entries (whose nodes stay put).
    std::unordered_map<CellKey, std::vector<Entry*>> m_cells;
    std::vector<Entry*> m_wide;
    // The right and bottom edges of every filed box, by the entry's slot.
    oglReachTree m_reach;
    // Shapes listed more than once: while there are any, queries walk the list.
    size_t m_repeated = 0;
    std::int64_t m_nextBack = 0, m_nextFront = -1;
    bool m_orderStale = false;
    // False until the first query after construction or Clear: listing
    // changes are not followed until then.
    bool m_built = false;
    std::uint32_t m_queryStamp = 0;
};
