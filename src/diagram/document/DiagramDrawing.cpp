// AX_Diagram's drawing order, its re-layout of every shape and the row layout of new shapes.
#include "diagram/document/Diagram.h"
#include "diagram/document/DrawInLayers.h"
#include "diagram/document/RowArrangement.h"

#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include <wx/dc.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// A class registered by name, or null while it is not (the shapes of the
// higher layers register theirs).
const wxClassInfo* ClassNamed(const wxString& className)
{
    return wxClassInfo::FindClass(className);
}

bool IsOfClass(const wxShape& shape, const wxClassInfo* info)
{
    return info && shape.IsKindOf(info);
}
} // namespace

bool AX_IsShapeOfClass(const wxShape& shape, const wxString& className)
{
    return IsOfClass(shape, ClassNamed(className));
}

bool AX_IsStoredShape(const wxShape* shape)
{
    if (!shape)
        return false;
    // Looked up once: every cut and undo asks this of each shape of the diagram.
    static const wxClassInfo* const lifeline = ClassNamed("AX_LifeLineShape");
    static const wxClassInfo* const iconLabel = ClassNamed("AX_IconLabelShape");
    // The answer depends on the class alone, and the four walks up the class
    // chain cost far more than finding the class among the few a diagram
    // holds: each class is tested once.
    static std::vector<std::pair<const wxClassInfo*, bool>> known;
    const wxClassInfo* shapeClass = shape->GetClassInfo();
    for (const auto& [knownClass, stored] : known)
    {
        if (knownClass == shapeClass)
            return stored;
    }
    const bool stored = !shape->IsKindOf(CLASSINFO(wxControlPoint)) && !shape->IsKindOf(CLASSINFO(wxLabelShape)) &&
                        !IsOfClass(*shape, lifeline) && !IsOfClass(*shape, iconLabel);
    known.emplace_back(shapeClass, stored);
    return stored;
}

void AX_Diagram::Redraw(wxDC& dc)
{
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxHOURGLASS_CURSOR);
    wxRect2DDouble visible;
    const bool culling = oglGetVisibleArea(dc, &visible);
    // The shapes that may show, from the diagram's index, in list order.
    std::vector<wxShape*> shown;
    if (culling)
        FindLaidOutShapesIn(visible, &shown);
    else
        LayOutStaleShapes();
    ReserveTextLayouts(culling ? shown : m_shapeList);
    AX_DrawInLayers(culling ? shown : m_shapeList, dc);
    // Only the hops within what is painted are looked for, and the list is
    // kept: a paint of a small area (a drag outline) does not search every line.
    wxLineCrossings& crossings = GetLineCrossings();
    crossings.FindCrossings(*this, hopExclusionPoint ? &*hopExclusionPoint : nullptr, culling ? &visible : nullptr);
    crossings.DrawCrossings(*this, dc, true);
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxSTANDARD_CURSOR);
}

void AX_Diagram::RedrawSimple(wxDC& dc)
{
    wxDiagram::Redraw(dc);
    wxLineCrossings crossings;
    crossings.FindCrossings(*this, nullptr);
    crossings.DrawCrossings(*this, dc, false);
}

void AX_Diagram::RefreshAllShapes()
{
    if (!m_diagramCanvas)
        return;
    // Shapes that can wait are only marked: the paint lays out what it shows,
    // the canvas the rest when idle, and whatever reads a shape's layout
    // (hit tests, lines, copies, saving, exporting) lays that shape out first.
    if (!LaysOutLazily() || !MarkLayoutsStale())
    {
        oglCanvasDC prepared(m_diagramCanvas);
        wxDC& dc = prepared.Get();
        // Each object row is arranged once, after every shape is laid out.
        const AX_ObjectRowBatch rows(dynamic_cast<AX_SequenceContext*>(this));
        const oglShapeList shapes = m_shapeList;
        for (wxShape* shape : shapes)
            shape->LayOut(dc);
    }
    // Nothing is drawn while laying out: the canvas repaints everything once.
    m_diagramCanvas->Refresh();
}

void AX_Diagram::ApplyGridSettings()
{
    SetGridSpacing(AX_TheConfigHandler.gridSpacing);
    if (AX_TheConfigHandler.gridStyle == 0 || AX_TheConfigHandler.gridStyle == 1)
        SetSnapToGrid(AX_TheConfigHandler.gridStyle == 1);
}

void AX_Diagram::ArrangeShapes(const oglShapeList& shapes)
{
    std::vector<wxRealPoint> sizes;
    sizes.reserve(shapes.size());
    for (wxShape* shape : shapes)
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMin(&w, &h);
        sizes.emplace_back(w, h);
    }
    const std::vector<wxRealPoint> centres = AX_ArrangeInRows(sizes);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        shapes[i]->SetX(centres[i].x);
        shapes[i]->SetY(centres[i].y);
    }
}

bool AX_Diagram::ArrangeNewShapes(const oglShapeList& shapes, const std::function<bool()>& measured)
{
    if (shapes.empty())
        return true;
    oglCanvasDC dc(GetCanvas());
    for (wxShape* shape : shapes)
    {
        shape->SetCanvas(GetCanvas());
        shape->UpdateTexts(dc.Get());
        if (measured && !measured())
            return false;
    }
    double bottom = 0;
    for (wxShape* shape : m_shapeList)
    {
        double w = 0, h = 0;
        if (shape->GetParent() || dynamic_cast<const wxLineShape*>(shape))
            continue;
        shape->GetBoundingBoxMax(&w, &h);
        bottom = std::max(bottom, shape->GetY() + h / 2.0);
    }
    ArrangeShapes(shapes);
    for (wxShape* shape : shapes)
        shape->SetY(shape->GetY() + bottom);
    return true;
}

long AX_Diagram::GetStoredPosition(const wxShape* shape) const
{
    long position = 0;
    for (const wxShape* listed : m_shapeList)
    {
        if (listed == shape)
            return position;
        if (AX_IsStoredShape(listed))
            ++position;
    }
    return -1;
}

void AX_Diagram::InsertAtStoredPosition(wxShape* shape, long position)
{
    if (!shape)
        return;
    wxShape* before = nullptr;
    if (position >= 0)
    {
        long seen = 0;
        for (wxShape* listed : m_shapeList)
        {
            if (seen == position)
            {
                before = listed;
                break;
            }
            if (AX_IsStoredShape(listed))
                ++seen;
        }
    }
    InsertShapeBefore(shape, before);
}
