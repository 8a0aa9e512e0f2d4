// The spatial index of a diagram's shapes: drawing boxes, cells and queries in list order.
#include "shapelib/canvas/ShapeIndex.h"

#include "shapelib/canvas/Diagram.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ShapeChangeLog.h"
#include "shapelib/shape/ShapeRegion.h"

#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
// Room around a shape's box for handles, pen, shadow, branches and text that
// reaches a little beyond the box.
constexpr double kDrawingMargin = 40.0;
// Room around a line's label box for the text's own extent and the box pen.
constexpr double kLabelMargin = 20.0;
// The side of a cell, and the most cells one shape is filed in.
constexpr double kCellSize = 256.0;
constexpr double kMaxCells = 64.0;
// Cell numbers beyond this are clamped (they only alias far cells together).
constexpr double kCellLimit = 1e15;
// Reports kept beyond half the listed shapes before the log gives up listing
// them and every shape is read again instead.
constexpr size_t kLogSlack = 1024;

void Unite(oglDrawingBox& box, const oglDrawingBox& other)
{
    box.left = std::min(box.left, other.left);
    box.top = std::min(box.top, other.top);
    box.right = std::max(box.right, other.right);
    box.bottom = std::max(box.bottom, other.bottom);
}

bool LineBox(wxLineShape& line, oglDrawingBox* box)
{
    if (!line.GetDrawingBounds(&box->left, &box->top, &box->right, &box->bottom))
        return false;
    // Every label region counts, with or without text: a label gets its text
    // without reporting, but not a new size or offset.
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        wxShapeRegion* region = line.GetRegion(i);
        if (!region)
            continue;
        region->ReportExtentChangesTo(&line);
        double x = 0, y = 0;
        line.GetLabelPosition(i, &x, &y);
        const double cx = x + region->GetX(), cy = y + region->GetY();
        const double halfW = std::fabs(region->GetWidth()) / 2.0 + kLabelMargin;
        const double halfH = std::fabs(region->GetHeight()) / 2.0 + kLabelMargin;
        Unite(*box, {cx - halfW, cy - halfH, cx + halfW, cy + halfH});
    }
    return true;
}

oglDrawingBox NodeBox(wxShape& shape)
{
    double w = 0, h = 0;
    shape.GetBoundingBoxMax(&w, &h);
    double margin = kDrawingMargin;
    if (shape.GetPen() && shape.GetPen()->IsOk())
        margin += shape.GetPen()->GetWidth();
    if (shape.GetAttachmentMode() == ATTACHMENT_MODE_BRANCHING)
        margin += shape.GetBranchNeckLength() + shape.GetBranchStemLength();
    const double halfW = std::fabs(w) / 2.0 + margin, halfH = std::fabs(h) / 2.0 + margin;
    return {shape.GetX() - halfW, shape.GetY() - halfH, shape.GetX() + halfW, shape.GetY() + halfH};
}

// The cell number of a coordinate, clamped to stay finite.
std::int64_t CellOf(double v)
{
    const double cell = std::floor(v / kCellSize);
    return static_cast<std::int64_t>(std::max(-kCellLimit, std::min(kCellLimit, cell)));
}

std::uint64_t KeyOf(std::int64_t cx, std::int64_t cy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

// How many cells the box covers; infinite for a box that is not finite.
double CellCount(double left, double top, double right, double bottom)
{
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return HUGE_VAL;
    return (std::floor(right / kCellSize) - std::floor(left / kCellSize) + 1.0) *
           (std::floor(bottom / kCellSize) - std::floor(top / kCellSize) + 1.0);
}
} // namespace

bool oglGetDrawingBox(wxShape& shape, oglDrawingBox* box)
{
    // Nothing while the index files boxes (it holds layouts).
    shape.EnsureLaidOut();
    if (auto* line = dynamic_cast<wxLineShape*>(&shape))
        return LineBox(*line, box);
    *box = NodeBox(shape);
    // A composite draws its children wherever they are.
    for (wxShape* child : shape.GetChildren())
    {
        oglDrawingBox childBox;
        if (child && oglGetDrawingBox(*child, &childBox))
            Unite(*box, childBox);
    }
    return true;
}

struct wxShapeIndex::Entry
{
    wxShape* shape = nullptr;
    oglDrawingBox box;
    std::int64_t order = 0;
    std::int64_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    oglReachTree::Slot slot = 0;
    int count = 0;
    std::uint32_t stamp = 0;
    bool filed = false;
    bool wide = false;
};

wxShapeIndex::wxShapeIndex() : m_log(std::make_shared<wxShapeChangeLog>()) {}

wxShapeIndex::~wxShapeIndex()
{
    m_log->Close();
}

void wxShapeIndex::Listed(wxShape* shape, Place place)
{
    // The boxes of the shapes as they stand: filing them lays nothing out.
    const wxShape::LayoutHold hold;
    if (!m_built)
        return;
    Entry& entry = m_entries[shape];
    entry.shape = shape;
    if (++entry.count > 1)
    {
        ++m_repeated;
        return;
    }
    entry.slot = m_reach.Take();
    if (place == Place::Back)
        entry.order = m_nextBack++;
    else if (place == Place::Front)
        entry.order = m_nextFront--;
    else
        m_orderStale = true;
    shape->AddChangeLog(m_log);
    m_log->SetLimit(m_entries.size() / 2 + kLogSlack);
    m_log->Note(shape);
}

void wxShapeIndex::Unlisted(wxShape* shape)
{
    if (!m_built)
        return;
    auto found = m_entries.find(shape);
    if (found == m_entries.end())
        return;
    // The shape leaves every place it was listed in at once.
    m_repeated -= found->second.count - 1;
    Unfile(found->second);
    m_reach.Give(found->second.slot);
    m_entries.erase(found);
    shape->RemoveChangeLog(m_log.get());
}

void wxShapeIndex::Clear()
{
    m_log->Close();
    m_log = std::make_shared<wxShapeChangeLog>();
    m_entries.clear();
    m_cells.clear();
    m_wide.clear();
    m_reach.Clear();
    m_repeated = 0;
    m_nextBack = 0;
    m_nextFront = -1;
    m_orderStale = false;
    m_built = false;
}

void wxShapeIndex::Build(const oglShapeList& list)
{
    m_built = true;
    for (wxShape* shape : list)
        Listed(shape, Place::Back);
}

void wxShapeIndex::Refresh(const oglShapeList& list)
{
    const wxShape::LayoutHold hold;
    if (!m_built)
        Build(list);
    const bool flooded = m_log->Flooded();
    const std::vector<wxShape*> noted = m_log->Take();
    if (flooded || noted.size() >= m_entries.size() / 2)
    {
        // Most shapes are noted, or more than the log keeps: every entry
        // is read again, in the map's own order, into emptied cells.
        m_cells.clear();
        m_wide.clear();
        for (auto& [shape, entry] : m_entries)
        {
            entry.filed = false;
            Reindex(shape, entry);
        }
    }
    else
    {
        // A noted shape not listed here any more may be deleted: it is only a key.
        for (wxShape* shape : noted)
        {
            auto found = m_entries.find(shape);
            if (found != m_entries.end())
                Reindex(shape, found->second);
        }
    }
    if (m_orderStale)
        Renumber(list);
}

void wxShapeIndex::Update(const oglShapeList& list)
{
    if (m_built)
        Refresh(list);
}

bool wxShapeIndex::IsCurrent() const
{
    return !m_built || (m_log->IsEmpty() && !m_orderStale);
}

void wxShapeIndex::Renumber(const oglShapeList& list)
{
    std::int64_t order = 0;
    for (wxShape* shape : list)
    {
        auto found = m_entries.find(shape);
        if (found != m_entries.end())
            found->second.order = order++;
    }
    m_nextBack = order;
    m_nextFront = -1;
    m_orderStale = false;
}

void wxShapeIndex::Reindex(wxShape* shape, Entry& entry)
{
    Unfile(entry);
    if (oglGetDrawingBox(*shape, &entry.box))
        File(entry);
    else
        m_reach.Unset(entry.slot);
}

void wxShapeIndex::File(Entry& entry)
{
    const oglDrawingBox& b = entry.box;
    entry.filed = true;
    m_reach.Set(entry.slot, b.right, b.bottom);
    entry.wide = CellCount(b.left, b.top, b.right, b.bottom) > kMaxCells;
    if (entry.wide)
    {
        m_wide.push_back(&entry);
        return;
    }
    entry.cx0 = CellOf(b.left);
    entry.cy0 = CellOf(b.top);
    entry.cx1 = CellOf(b.right);
    entry.cy1 = CellOf(b.bottom);
    for (std::int64_t cx = entry.cx0; cx <= entry.cx1; cx++)
        for (std::int64_t cy = entry.cy0; cy <= entry.cy1; cy++)
            m_cells[KeyOf(cx, cy)].push_back(&entry);
}

void wxShapeIndex::Unfile(Entry& entry)
{
    if (!entry.filed)
        return;
    entry.filed = false;
    m_reach.Unset(entry.slot);
    auto take = [&entry](std::vector<Entry*>& entries) {
        auto it = std::find(entries.begin(), entries.end(), &entry);
        if (it == entries.end())
            return;
        *it = entries.back();
        entries.pop_back();
    };
    if (entry.wide)
    {
        take(m_wide);
        return;
    }
    for (std::int64_t cx = entry.cx0; cx <= entry.cx1; cx++)
        for (std::int64_t cy = entry.cy0; cy <= entry.cy1; cy++)
        {
            auto cell = m_cells.find(KeyOf(cx, cy));
            if (cell == m_cells.end())
                continue;
            take(cell->second);
            if (cell->second.empty())
                m_cells.erase(cell);
        }
}

void wxShapeIndex::Collect(const wxRect2DDouble& area, std::vector<std::pair<std::int64_t, wxShape*>>* hits)
{
    // Every shape is looked at once per query, however many cells hold it.
    if (++m_queryStamp == 0)
    {
        for (auto& [shape, entry] : m_entries)
            entry.stamp = 0;
        m_queryStamp = 1;
    }
    auto consider = [&](Entry* entry) {
        if (entry->stamp == m_queryStamp)
            return;
        entry->stamp = m_queryStamp;
        if (entry->box.Meets(area))
            hits->emplace_back(entry->order, entry->shape);
    };
    const std::int64_t cx0 = CellOf(area.GetLeft()), cx1 = CellOf(area.GetRight());
    const std::int64_t cy0 = CellOf(area.GetTop()), cy1 = CellOf(area.GetBottom());
    for (std::int64_t cx = cx0; cx <= cx1; cx++)
        for (std::int64_t cy = cy0; cy <= cy1; cy++)
        {
            auto cell = m_cells.find(KeyOf(cx, cy));
            if (cell != m_cells.end())
                for (Entry* entry : cell->second)
                    consider(entry);
        }
    for (Entry* entry : m_wide)
        consider(entry);
}

wxRealPoint wxShapeIndex::Reach(const oglShapeList& list)
{
    Refresh(list);
    double right = 0, bottom = 0;
    if (!m_reach.Farthest(&right, &bottom))
        return wxRealPoint(0, 0);
    return wxRealPoint(std::max(right, 0.0), std::max(bottom, 0.0));
}

void wxShapeIndex::Query(const oglShapeList& list, const wxRect2DDouble& area, std::vector<wxShape*>* found)
{
    const wxShape::LayoutHold hold;
    found->clear();
    Refresh(list);
    if (m_repeated > 0)
    {
        for (wxShape* shape : list)
            if (oglMayShow(*shape, area))
                found->push_back(shape);
        return;
    }
    std::vector<std::pair<std::int64_t, wxShape*>> hits;
    const double cells = CellCount(area.GetLeft(), area.GetTop(), area.GetRight(), area.GetBottom());
    if (cells > static_cast<double>(m_entries.size()))
    {
        // An area wider than the diagram: looking at every shape is cheaper.
        for (auto& [shape, entry] : m_entries)
            if (entry.filed && entry.box.Meets(area))
                hits.emplace_back(entry.order, shape);
    }
    else
        Collect(area, &hits);
    std::sort(hits.begin(), hits.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    found->reserve(hits.size());
    for (const auto& hit : hits)
        found->push_back(hit.second);
}
