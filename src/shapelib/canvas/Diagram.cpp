// List operations, grid and drawing of the diagram container.
#include "shapelib/canvas/Diagram.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapelib/shape/TextLayoutCache.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagram, wxObject);

// Snapping starts on with a grid spacing of 5 and a mouse tolerance of 3, and there is no canvas
// until SetCanvas gives one.
wxDiagram::wxDiagram()
    : m_diagramCanvas(nullptr), m_quickEditMode(false), m_snapToGrid(true), m_gridSpacing(5.0), m_mouseTolerance(3)
{}

wxDiagram::~wxDiagram() = default;

bool oglMayShow(wxShape& shape, const wxRect2DDouble& visible)
{
    oglDrawingBox box;
    // A shape for which oglGetDrawingBox answers false counts as not showing, even in the largest
    // area.
    return oglGetDrawingBox(shape, &box) && box.Meets(visible);
}

bool oglGetVisibleArea(wxDC& dc, wxRect2DDouble* area)
{
    wxRect box;
    dc.GetClippingBox(box);
    // An empty clipping box is taken as "cannot tell", so Redraw draws every shape rather than
    // none.
    if (box.width <= 0 || box.height <= 0)
        return false;
    *area = wxRect2DDouble(box.x, box.y, box.width, box.height);
    return true;
}

void wxDiagram::Redraw(wxDC& dc)
{
    // Compacting first keeps the loop below from drawing a shape that a removal batch has already
    // taken off.
    CompactRemovals();
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxHOURGLASS_CURSOR);
    // Shapes wholly outside what the dc shows are left out; a dc that cannot
    // tell gets everything.
    wxRect2DDouble visible;
    std::vector<wxShape*> shown;
    // With culling, only the shapes in the visible area are laid out, through FindLaidOutShapesIn;
    // without it, every marked shape is laid out before anything is drawn.
    const bool culling = oglGetVisibleArea(dc, &visible);
    if (culling)
        FindLaidOutShapesIn(visible, &shown);
    else
        LayOutStaleShapes();
    ReserveTextLayouts(culling ? shown : m_shapeList);
    for (wxShape* shape : culling ? shown : m_shapeList)
    {
        // Shapes with a parent are skipped here, and only top-level shapes get Draw.
        if (!shape->GetParent())
            shape->Draw(dc);
    }
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxSTANDARD_CURSOR);
}

size_t wxDiagram::CountTextLines(const oglShapeList& shapes, size_t* regions)
{
    size_t lines = 0, regionCount = 0;
    for (const wxShape* shape : shapes)
    {
        // Each region adds its formatted lines: two shapes with regions of 3, 1 and 4 lines count
        // 8.
        for (const auto& region : shape->GetRegions())
            lines += region->GetFormattedText().size();
        regionCount += shape->GetRegions().size();
    }
    if (regions)
        *regions = regionCount;
    return lines;
}

void wxDiagram::ReserveTextLayouts(const oglShapeList& shapes)
{
    const size_t lines = CountTextLines(shapes);
    // One eighth more than counted is reserved, so 800 lines reserve 900 layouts.
    wxTextLayoutCache::Get().Reserve(lines + lines / 8);
}

void wxDiagram::Clear(wxDC& dc)
{
    dc.Clear();
}

void wxDiagram::DrawOutline(wxDC& dc, double x1, double y1, double x2, double y2)
{
    dc.SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Five points, the last repeating the first, close the rectangle, with each corner truncated
    // to device coordinates.
    const wxPoint points[5] = {{oglDeviceTruncate(x1), oglDeviceTruncate(y1)},
                               {oglDeviceTruncate(x2), oglDeviceTruncate(y1)},
                               {oglDeviceTruncate(x2), oglDeviceTruncate(y2)},
                               {oglDeviceTruncate(x1), oglDeviceTruncate(y2)},
                               {oglDeviceTruncate(x1), oglDeviceTruncate(y1)}};
    dc.DrawLines(5, points);
}

void wxDiagram::AddShape(wxShape* shape, wxShape* addAfter)
{
    CompactRemovals();
    // A null or already listed shape is ignored, so AddShape never lists a shape twice.
    if (!shape || m_listed.count(shape))
        return;
    // An addAfter that is null or not listed means the end of the list.
    auto after = addAfter && m_listed.count(addAfter) ? std::find(m_shapeList.begin(), m_shapeList.end(), addAfter)
                                                      : m_shapeList.end();
    // Inserting after the last entry is a push_back, and the shape index is then told Back rather
    // than Middle.
    const bool atEnd = after == m_shapeList.end() || after + 1 == m_shapeList.end();
    if (atEnd)
        m_shapeList.push_back(shape);
    else
        m_shapeList.insert(after + 1, shape);
    NoteListed(shape, atEnd ? wxShapeIndex::Place::Back : wxShapeIndex::Place::Middle);
    shape->SetCanvas(m_diagramCanvas);
}

void wxDiagram::InsertShape(wxShape* shape)
{
    CompactRemovals();
    if (!shape)
        return;
    // Unlike AddShape, there is no listed check here: a listed shape gets a second entry, which
    // m_listed counts.
    m_shapeList.insert(m_shapeList.begin(), shape);
    NoteListed(shape, wxShapeIndex::Place::Front);
    shape->SetCanvas(m_diagramCanvas);
}

void wxDiagram::InsertShapeBefore(wxShape* shape, wxShape* before)
{
    CompactRemovals();
    if (!shape || m_listed.count(shape))
        return;
    auto place = before && m_listed.count(before) ? std::find(m_shapeList.begin(), m_shapeList.end(), before)
                                                  : m_shapeList.end();
    // For example, before being the first entry gives Front, a missing before gives Back and any
    // other gives Middle.
    const wxShapeIndex::Place where = place == m_shapeList.end()     ? wxShapeIndex::Place::Back
                                      : place == m_shapeList.begin() ? wxShapeIndex::Place::Front
                                                                     : wxShapeIndex::Place::Middle;
    m_shapeList.insert(place, shape);
    NoteListed(shape, where);
    shape->SetCanvas(m_diagramCanvas);
}

void wxDiagram::AppendShape(wxShape* shape)
{
    CompactRemovals();
    // The canvas is not set here: ReadShapeClause and ReadLineClause set it themselves.
    m_shapeList.push_back(shape);
    NoteListed(shape, wxShapeIndex::Place::Back);
}

void wxDiagram::RemoveShape(wxShape* shape)
{
    if (m_listed.count(shape))
    {
        if (m_inRemovalBatch)
        {
            // Inside a batch the entry stays in m_shapeList until CompactRemovals, and only the
            // pending set marks it.
            m_unlistedPending.insert(shape);
            // Handles and label boxes come and go with selection: not reported.
            if (!IsOwnedByShape(*shape))
                m_batchRemoved.push_back(shape);
        }
        else
            m_shapeList.erase(std::remove(m_shapeList.begin(), m_shapeList.end(), shape), m_shapeList.end());
        // NoteUnlisted drops all of the shape's counted listings, so IsListed answers false from
        // here on.
        NoteUnlisted(shape);
    }
    // The canvas is told even when the shape was not listed.
    ForgetShape(shape);
}

void wxDiagram::BeginRemovalBatch()
{
    // Leftovers of an earlier batch are compacted before the new one starts.
    CompactRemovals();
    m_inRemovalBatch = true;
    m_batchRemoved.clear();
    m_batchListed = false;
}

void wxDiagram::EndRemovalBatch()
{
    m_inRemovalBatch = false;
    // Removals not yet taken by TakeBatchRemovals are dropped unreported.
    m_batchRemoved.clear();
    CompactRemovals();
}

oglShapeList wxDiagram::TakeBatchRemovals(bool* listedAny)
{
    oglShapeList removed;
    removed.swap(m_batchRemoved);
    if (listedAny)
        *listedAny = m_batchListed;
    m_batchListed = false;
    return removed;
}

void wxDiagram::CompactRemovals() const
{
    if (m_unlistedPending.empty())
        return;
    // A shape listed again after its removal keeps its new entry: only as
    // many entries as were removed go, the earliest first.
    auto& list = const_cast<oglShapeList&>(m_shapeList);
    // For example, if A was removed in a batch and then listed once again, the list holds A twice,
    // so toDrop[A] is 2, m_listed[A] is 1 and the count becomes 1; remove_if then drops only the
    // first A.
    std::unordered_map<const wxShape*, int> toDrop;
    for (const wxShape* shape : list)
        if (m_unlistedPending.count(shape))
            ++toDrop[shape];
    for (auto& [shape, count] : toDrop)
    {
        auto listed = m_listed.find(shape);
        count -= listed == m_listed.end() ? 0 : listed->second;
    }
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&toDrop](const wxShape* shape) {
                                  auto drop = toDrop.find(shape);
                                  // Post-decrement: a count of 1 drops this entry and turns to 0,
                                  // so later entries of the shape stay.
                                  return drop != toDrop.end() && drop->second-- > 0;
                              }),
               list.end());
    m_unlistedPending.clear();
}

bool wxDiagram::ReorderShapes(const oglShapeList& order)
{
    CompactRemovals();
    std::unordered_map<const wxShape*, int> counts;
    for (const wxShape* shape : order)
        ++counts[shape];
    // The order is rejected unless its length and its number of distinct shapes match; the loop
    // below then checks each shape's number of entries.
    if (order.size() != m_shapeList.size() || counts.size() != m_listed.size())
        return false;
    for (const auto& [shape, count] : counts)
    {
        auto listed = m_listed.find(shape);
        if (listed == m_listed.end() || listed->second != count)
            return false;
    }
    m_shapeList = order;
    m_shapeIndex.OrderChanged();
    // Which shape of a repeated id comes first may have changed.
    m_byIdValid = false;
    return true;
}

void wxDiagram::RemoveAllShapes()
{
    CompactRemovals();
    ClearListing();
    m_shapeList.clear();
    ForgetShape(nullptr);
}

void wxDiagram::NoteListed(wxShape* shape, wxShapeIndex::Place place)
{
    // m_batchListed stays set from the first listing inside a batch until TakeBatchRemovals reads
    // it.
    m_batchListed = m_batchListed || m_inRemovalBatch;
    m_staleLayouts = m_staleLayouts || shape->IsLayoutStale();
    m_shapeIndex.Listed(shape, place);
    // A list of one entry counts as the end, since no other shape follows.
    const bool atEnd = place == wxShapeIndex::Place::Back || m_shapeList.size() == 1;
    if (++m_listed[shape] > 1)
        m_repeatedIds = true;
    shape->AddListing(1);
    if (!m_byIdValid)
        return;
    // A shape in front of others may be the new first of its id.
    const bool added = m_byId.emplace(shape->GetId(), shape).second;
    if (!added && !atEnd)
        m_byIdValid = false;
    m_repeatedIds = m_repeatedIds || !added;
}

void wxDiagram::NoteUnlisted(wxShape* shape)
{
    m_shapeIndex.Unlisted(shape);
    auto listed = m_listed.find(shape);
    // This requires the shape to be in m_listed, which RemoveShape checks before calling.
    shape->AddListing(-listed->second);
    m_listed.erase(listed);
    if (!m_byIdValid)
        return;
    auto indexed = m_byId.find(shape->GetId());
    // Only the indexed first shape of its id matters: removing a later shape of that id leaves the
    // index right.
    if (indexed != m_byId.end() && indexed->second == shape)
    {
        // Another shape of the same id may follow and become the first.
        if (m_repeatedIds)
            m_byIdValid = false;
        else
            m_byId.erase(indexed);
    }
}

void wxDiagram::ClearListing()
{
    // The shapes are not looked at: an owner may have deleted them already.
    // Their listing counts stay raised, which only costs index rebuilds.
    m_shapeIndex.Clear();
    m_listed.clear();
    m_byId.clear();
    m_byIdValid = false;
    m_repeatedIds = false;
}

bool wxDiagram::IsOwnedByShape(const wxShape& shape)
{
    // Handles are wxControlPoint and label boxes are wxLabelShape; DeleteAllShapes, IsSavedShape
    // and the batch report all rely on this test.
    return shape.IsKindOf(CLASSINFO(wxControlPoint)) || shape.IsKindOf(CLASSINFO(wxLabelShape));
}

void wxDiagram::DeleteAllShapes()
{
    CompactRemovals();
    // Every top-level shape is collected before any is deleted: deleting a
    // composite frees its children, which must not be looked at afterwards.
    for (wxShape* shape : m_shapeList)
        shape->AddListing(-1);
    ClearListing();
    oglShapeList all;
    all.swap(m_shapeList);
    ForgetShape(nullptr);
    oglShapeList topLevel;
    for (wxShape* shape : all)
    {
        // Children and owned shapes are left out, so nothing is deleted twice.
        if (!shape->GetParent() && !IsOwnedByShape(*shape))
            topLevel.push_back(shape);
    }
    for (wxShape* shape : topLevel)
        delete shape;
}

void wxDiagram::ShowAll(bool show)
{
    for (wxShape* shape : m_shapeList)
        shape->Show(show);
}

void wxDiagram::Snap(double* x, double* y) const
{
    // With snapping off or a spacing of zero or less, the coordinates stay as they are.
    if (!m_snapToGrid || m_gridSpacing <= 0.0)
        return;
    // floor, not truncation: -7 with spacing 5 goes to -5, not 0.
    *x = m_gridSpacing * std::floor(*x / m_gridSpacing + 0.5);
    *y = m_gridSpacing * std::floor(*y / m_gridSpacing + 0.5);
}

wxShape* wxDiagram::FindShape(long id) const
{
    // ListedIdChanges moves when a listed shape's id changes, so a changed counter also forces a
    // rebuild.
    if (!m_byIdValid || m_byIdChanges != wxShape::ListedIdChanges())
        RebuildIdIndex();
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

void wxDiagram::RebuildIdIndex() const
{
    CompactRemovals();
    m_byId.clear();
    m_byId.reserve(m_shapeList.size());
    m_repeatedIds = false;
    for (wxShape* shape : m_shapeList)
        m_repeatedIds = !m_byId.emplace(shape->GetId(), shape).second || m_repeatedIds;
    m_byIdValid = true;
    m_byIdChanges = wxShape::ListedIdChanges();
}

void wxDiagram::FindShapesIn(const wxRect2DDouble& area, std::vector<wxShape*>* shapes)
{
    CompactRemovals();
    // The index answers from m_shapeList, which is why the list is compacted first.
    m_shapeIndex.Query(m_shapeList, area, shapes);
}

wxRealPoint wxDiagram::GetDrawingReach()
{
    CompactRemovals();
    // Compacting first keeps shapes already removed out of the reach.
    return m_shapeIndex.Reach(m_shapeList);
}

void wxDiagram::RecentreAll(wxDC& dc)
{
    CompactRemovals();
    for (wxShape* shape : m_shapeList)
        shape->Recentre(dc);
}

void wxDiagram::ForgetShape(wxShape* shape)
{
    // RemoveAllShapes and DeleteAllShapes pass null here after emptying the list.
    if (m_diagramCanvas)
        m_diagramCanvas->ForgetShape(shape);
}
