// AX_CommandState: doing and undoing one step: adding a shape or line, cutting it, or swapping it with a copy.
#include "diagram/command/CommandState.h"

#include "diagram/command/ElementSync.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/line/LineEnds.h"
#include "shapelib/line/LineShape.h"

#include <optional>

namespace
{
// Lists the children of a shape just put into the diagram right after it,
// since the diagram lists children too.
void ListDescendants(wxDiagram& diagram, wxShape& shape)
{
    oglShapeList descendants;
    AX_CommandState::CollectDescendants(shape, descendants);
    wxShape* previous = &shape;
    for (wxShape* child : descendants)
    {
        diagram.AddShape(child, previous);
        previous = child;
    }
}

// Lets each end that is a shape place its lines again, or notes it in links
// (when given).
void MoveEndLinks(const oglLineEnds& ends, wxDC& dc, AX_DeferredEndLinks* links)
{
    for (wxShape* end : {ends.from, ends.to})
    {
        if (end && links)
            links->Note(end);
        else if (end)
            end->MoveLinks(dc);
    }
}
} // namespace

AX_DeferredEndLinks::AX_DeferredEndLinks(wxDC& dc) : m_dc(dc) {}

AX_DeferredEndLinks::~AX_DeferredEndLinks()
{
    for (wxShape* shape : m_shapes)
        shape->MoveLinks(m_dc);
}

void AX_DeferredEndLinks::Note(wxShape* shape)
{
    if (m_noted.insert(shape).second)
        m_shapes.push_back(shape);
}

AX_CommandState::AX_CommandState(int32_t stepKind, wxShape* saved, wxShape* onCanvas)
    : savedShape(saved), canvasShape(onCanvas), kind(stepKind)
{}

AX_CommandState::~AX_CommandState()
{
    if (!savedShape)
        return;
    savedShape->SetCanvas(nullptr);
    // A line held here is in no shape's line list; its ends may already be
    // gone when the history is cleared.
    if (auto* line = dynamic_cast<wxLineShape*>(savedShape.get()))
    {
        line->SetFrom(nullptr);
        line->SetTo(nullptr);
    }
}

void AX_CommandState::CollectDescendants(const wxShape& shape, oglShapeList& out)
{
    for (wxShape* child : shape.GetChildren())
    {
        out.push_back(child);
        CollectDescendants(*child, out);
    }
}

void AX_CommandState::SetCutPlaces(long place, long original)
{
    givenPlace = place;
    originalPlace = original;
}

bool AX_CommandState::IsSwapKind(int32_t kind)
{
    return kind >= 4 && kind <= 20 && kind != 10;
}

bool AX_CommandState::Do()
{
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    return DoWith(dc.Get());
}

bool AX_CommandState::Undo()
{
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    oglCanvasDC dc(diagram ? diagram->GetCanvas() : nullptr);
    return UndoWith(dc.Get());
}

bool AX_CommandState::DoWith(wxDC& dc, AX_DeferredEndLinks* links)
{
    endLinks = links;
    Run(dc, true);
    endLinks = nullptr;
    return true;
}

bool AX_CommandState::UndoWith(wxDC& dc, AX_DeferredEndLinks* links)
{
    endLinks = links;
    Run(dc, false);
    endLinks = nullptr;
    return true;
}

void AX_CommandState::Run(wxDC& dc, bool forward)
{
    changed = false;
    if (!document || !document->GetAXDiagram())
        return;
    if (kind == AX_StepAddShape || kind == AX_StepAddShapeSelect)
        forward ? DoAddShape(dc) : UndoAddShape(dc);
    else if (kind == AX_StepAddLine || kind == AX_StepAddLineSelect || kind == AX_StepReplaceLine)
        forward ? DoAddLine(dc) : UndoAddLine(dc);
    else if (kind == AX_StepCut)
        forward ? DoCut(dc) : UndoCut(dc);
    else if (IsSwapKind(kind))
        Swap(dc);
}

void AX_CommandState::Store()
{
    savedShape.reset(canvasShape);
    canvasShape = nullptr;
}

void AX_CommandState::Restore()
{
    canvasShape = savedShape.release();
}

void AX_CommandState::TakeOffDiagram(wxShape& shape, wxDC& dc)
{
    shape.Select(false, &dc);
    if (AX_DiagramView* view = document->GetDiagramView())
        view->DeselectShape(&shape);
    shape.Unlink();
    AX_Diagram& diagram = *document->GetAXDiagram();
    diagram.RemoveShape(&shape);
    oglShapeList descendants;
    CollectDescendants(shape, descendants);
    for (wxShape* child : descendants)
        diagram.RemoveShape(child);
}

void AX_CommandState::SelectInView(wxShape& shape, wxDC& dc, bool deselectOthers)
{
    AX_DiagramView* view = document->GetDiagramView();
    if (view && deselectOthers)
        view->SelectAll(false);
    shape.Select(true, &dc);
    if (view)
        view->SelectShape(&shape);
}

void AX_CommandState::DoAddShape(wxDC& dc)
{
    if (canvasShape || !savedShape)
        return;
    Restore();
    wxShape& shape = *canvasShape;
    AX_BringElementIn(*document, shape);
    document->GetAXDiagram()->AddShape(&shape);
    ListDescendants(*document->GetAXDiagram(), shape);
    shape.Show(true);
    shape.OnDoRestore();
    shape.UpdateTexts(dc);
    shape.Move(dc, shape.GetX(), shape.GetY(), false);
    shape.UpdateTexts(dc);
    if (kind == AX_StepAddShapeSelect && document->GetDiagramView())
        SelectInView(shape, dc, true);
    changed = true;
}

void AX_CommandState::UndoAddShape(wxDC& dc)
{
    if (!canvasShape || savedShape)
        return;
    canvasShape->OnDoCut();
    TakeOffDiagram(*canvasShape, dc);
    // The element saved by the Do stays in the repository.
    Store();
    changed = true;
}

void AX_CommandState::DoAddLine(wxDC& dc)
{
    auto* line = dynamic_cast<wxLineShape*>(savedShape.get());
    if (!line || !line->GetFrom() || !line->GetTo() || (canvasShape && kind != AX_StepReplaceLine))
        return;
    // The replaced line left the diagram in an earlier step of the command.
    if (auto* replaced = dynamic_cast<wxLineShape*>(canvasShape))
        line->TakeOverFocuses(replaced, document->GetAXDiagram()->GetCanvas());
    Restore();
    const oglLineEnds ends(*line);
    document->GetAXDiagram()->AddShape(line);
    ends.from->AddLine(line, ends.to, ends.attachFrom, ends.attachTo, -1, -1);
    line->Show(true);
    line->OnDoRestore();
    ends.from->Move(dc, ends.from->GetX(), ends.from->GetY(), false);
    ends.to->Move(dc, ends.to->GetX(), ends.to->GetY(), false);
    if (kind != AX_StepAddLine)
        SelectInView(*line, dc, false);
    changed = true;
}

void AX_CommandState::UndoAddLine(wxDC& dc)
{
    auto* line = dynamic_cast<wxLineShape*>(canvasShape);
    if (!line || savedShape)
        return;
    line->OnDoCut();
    const oglLineEnds ends(*line);
    if (!ends.Complete())
        return;
    TakeOffDiagram(*line, dc);
    // Kept on the line, so that a redo joins it again.
    ends.PutBack(*line);
    Store();
    // The lines left at the ends take their places again.
    MoveEndLinks(ends, dc, endLinks);
    changed = true;
}

void AX_CommandState::DoCut(wxDC& dc)
{
    // A shape that an earlier step of the command took out with another (a
    // message of a call tree) stays with that one.
    if (!canvasShape || !document->GetAXDiagram()->IsListed(canvasShape))
        return;
    wxShape& shape = *canvasShape;
    AX_CheckElementOnCut(*document, shape);
    auto* line = dynamic_cast<wxLineShape*>(&shape);
    std::optional<oglLineEnds> ends;
    if (line && line->GetFrom() && line->GetTo())
    {
        ends.emplace(*line);
        fromPosition = ends->from->GetLinePosition(line);
        toPosition = ends->to->GetLinePosition(line);
    }
    listPosition = givenPlace >= 0 ? givenPlace : document->GetAXDiagram()->GetStoredPosition(&shape);
    givenPlace = -1;
    shape.OnDoCut();
    TakeOffDiagram(shape, dc);
    Store();
    if (ends)
    {
        ends->PutBack(*line);
        MoveEndLinks(*ends, dc, endLinks);
    }
    changed = true;
}

void AX_CommandState::UndoCut(wxDC& dc)
{
    if (!savedShape)
        return;
    Restore();
    wxShape& shape = *canvasShape;
    // Back at its old place in the list, so that the file is written as before
    // (a command that places its shapes itself puts it there afterwards).
    document->GetAXDiagram()->InsertAtStoredPosition(&shape, placedByCommand ? -1 : listPosition);
    ListDescendants(*document->GetAXDiagram(), shape);
    AX_BringElementIn(*document, shape);
    changed = true;
    if (auto* line = dynamic_cast<wxLineShape*>(&shape))
    {
        const oglLineEnds ends(*line);
        if (!ends.Complete())
            return;
        ends.from->AddLine(line, ends.to, ends.attachFrom, ends.attachTo, fromPosition, toPosition);
        MoveEndLinks(ends, dc, endLinks);
    }
    shape.Show(true);
    shape.OnDoRestore();
}
