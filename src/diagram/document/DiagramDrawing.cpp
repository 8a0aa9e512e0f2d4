// AX_Diagram's drawing order, its re-layout of every shape and the row layout of new shapes.
#include "diagram/document/Diagram.h"

#include "diagram/document/PreparedDC.h"
#include "model/settings/ConfigHandler.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"

#include <wx/dc.h>
#include <wx/utils.h>

#include <algorithm>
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
    return !shape->IsKindOf(CLASSINFO(wxControlPoint)) && !shape->IsKindOf(CLASSINFO(wxLabelShape)) &&
           !AX_IsShapeOfClass(*shape, "AX_LifeLineShape") && !AX_IsShapeOfClass(*shape, "AX_IconLabelShape");
}

void AX_Diagram::Redraw(wxDC& dc)
{
    if (m_diagramCanvas)
        m_diagramCanvas->SetCursor(*wxHOURGLASS_CURSOR);
    const wxClassInfo* swimlane = ClassNamed("AX_SwimlaneShape");
    const wxClassInfo* note = ClassNamed("AX_NoteShape");
    wxRect2DDouble visible;
    const bool culling = oglGetVisibleArea(dc, &visible);
    // The shapes that may show, from the diagram's index, in list order.
    std::vector<wxShape*> shown;
    if (culling)
        FindShapesIn(visible, &shown);
    auto drawIf = [&](auto&& wanted) {
        for (wxShape* shape : culling ? shown : m_shapeList)
        {
            if (!shape->GetParent() && wanted(*shape))
                shape->Draw(dc);
        }
    };
    drawIf([&](const wxShape& shape) { return IsOfClass(shape, swimlane); });
    drawIf([&](const wxShape& shape) { return !IsOfClass(shape, swimlane) && !IsOfClass(shape, note); });
    drawIf([&](const wxShape& shape) { return IsOfClass(shape, note) && !IsOfClass(shape, swimlane); });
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
    AX_PreparedDC prepared(m_diagramCanvas);
    wxDC& dc = prepared.Get();
    // Twice, so that shapes whose size follows their texts settle; the
    // canvas then repaints everything once instead of shape by shape.
    const oglShapeList shapes = m_shapeList;
    for (wxShape* shape : shapes)
    {
        for (int round = 0; round < 2; ++round)
        {
            shape->UpdateTexts(dc);
            shape->Move(dc, shape->GetX(), shape->GetY(), false);
        }
    }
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
    constexpr double kGap = 30.0;
    constexpr double kRowWidth = 500.0;
    double x = kGap, y = kGap, rowTop = kGap;
    long rowHeight = 0;
    for (wxShape* shape : shapes)
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMin(&w, &h);
        shape->SetX(x + w / 2.0);
        shape->SetY(y + h / 2.0);
        rowHeight = std::max(rowHeight, static_cast<long>(h));
        x = static_cast<long>(x + w + kGap);
        if (x > kRowWidth)
        {
            rowTop += rowHeight + kGap;
            rowHeight = 0;
            x = kGap;
            y = rowTop + kGap;
        }
    }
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
