// wxDiagram's lazy layout: marking every shape, and laying out the marked ones as they are needed.
#include "shapelib/canvas/Diagram.h"

#include "shapelib/canvas/CanvasDC.h"

#include <algorithm>

bool wxDiagram::MarkLayoutsStale()
{
    CompactRemovals();
    // Handles and label boxes are placed by their shapes' layouts.
    const bool lazy = std::all_of(m_shapeList.begin(), m_shapeList.end(), [](const wxShape* shape) {
        return shape->CanLayOutLazily() || IsOwnedByShape(*shape);
    });
    if (!lazy)
        return false;
    for (wxShape* shape : m_shapeList)
    {
        if (!IsOwnedByShape(*shape))
            shape->MarkLayoutStale();
    }
    m_staleLayouts = !m_shapeList.empty();
    m_layoutCursor = 0;
    return true;
}

void wxDiagram::LayOutStaleShapes()
{
    if (!m_staleLayouts)
        return;
    CompactRemovals();
    // Laying out may list new shapes (labels): the pass walks a copy.
    const oglShapeList shapes = m_shapeList;
    oglCanvasDC dc(m_diagramCanvas);
    for (wxShape* shape : shapes)
        shape->EnsureLaidOut(&dc.Get());
    m_staleLayouts = false;
}

bool wxDiagram::LayOutSomeStaleShapes(size_t count)
{
    if (!m_staleLayouts)
        return false;
    CompactRemovals();
    oglCanvasDC dc(m_diagramCanvas);
    size_t laidOut = 0;
    for (; m_layoutCursor < m_shapeList.size() && laidOut < count; ++m_layoutCursor)
    {
        wxShape* shape = m_shapeList[m_layoutCursor];
        if (!shape->IsLayoutStale())
            continue;
        shape->EnsureLaidOut(&dc.Get());
        ++laidOut;
    }
    // The boxes the batch changed are filed now, a few at a time, rather
    // than all at once by the next press or paint.
    m_shapeIndex.Update(m_shapeList);
    if (m_layoutCursor < m_shapeList.size())
        return true;
    // Shapes listed or marked behind the cursor meanwhile are found by a
    // last full pass.
    m_layoutCursor = 0;
    const bool left = std::any_of(m_shapeList.begin(), m_shapeList.end(),
                                  [](const wxShape* shape) { return shape->IsLayoutStale(); });
    m_staleLayouts = left;
    return left;
}

void wxDiagram::FindLaidOutShapesIn(const wxRect2DDouble& area, std::vector<wxShape*>* shapes)
{
    FindShapesIn(area, shapes);
    if (!m_staleLayouts)
        return;
    oglCanvasDC dc(m_diagramCanvas);
    for (;;)
    {
        bool laidOut = false;
        for (wxShape* shape : *shapes)
        {
            if (!shape->IsLayoutStale())
                continue;
            shape->EnsureLaidOut(&dc.Get());
            // A shape that stays marked (a layout is held) ends the search.
            laidOut = laidOut || !shape->IsLayoutStale();
        }
        if (!laidOut)
            return;
        FindShapesIn(area, shapes);
    }
}
