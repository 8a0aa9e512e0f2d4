// Point editing of the relationship line base: placing the ends, inserting
// a point by pressing on a segment, dragging handles, and re-attaching a
// dragged end; every change is an undoable command of the diagram layer.
#include "shapes/lines/BaseRelationshipShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/lines/LineEditSink.h"
#include "shapes/lines/LineTargets.h"

#include "model/kinds/ElementKinds.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <algorithm>
#include <map>

namespace
{
// Copies the line deeply through CreateNewCopy. The result is null when the copy is not a Line,
// and the caller owns it.
template <class Line>
std::unique_ptr<Line> CloneOf(Line& line)
{
    return std::unique_ptr<Line>(dynamic_cast<Line*>(line.CreateNewCopy(true, true)));
}

// Returns null when the shape's event handler is not an AX_LineConnector.
AX_LineConnector* ConnectorOf(wxShape& shape)
{
    return dynamic_cast<AX_LineConnector*>(shape.GetEventHandler());
}
} // namespace

// Moves nothing and returns true, which EndHandleDrag takes as handled.
bool AX_BaseRelationshipShape::MoveLineEnd(wxDC&, double, double, bool)
{
    return true;
}

// Each end aims at a reference point: for a straight line, the other end shape's centre; for a
// bent line, the neighbouring inner point. In edge mode the shape's attachment position is used
// instead. Returns false without points or when either end is missing.
bool AX_BaseRelationshipShape::ComputeEnds(double* fromX, double* fromY, double* toX, double* toY)
{
    if (!HasPoints() || !m_from || !m_to)
        return false;
    const std::vector<wxRealPoint>& p = m_lineControlPoints;
    const bool bent = p.size() > 2;
    const wxRealPoint fromRef = bent ? p[1] : wxRealPoint(m_to->GetX(), m_to->GetY());
    const wxRealPoint toRef = bent ? p[p.size() - 2] : wxRealPoint(m_from->GetX(), m_from->GetY());
    auto place = [this](wxShape* shape, int attachment, const wxRealPoint& ref, double* x, double* y) {
        if (shape->GetAttachmentMode() == ATTACHMENT_MODE_EDGE)
            shape->GetAttachmentPosition(attachment, x, y, 0, 1, nullptr);
        else
            shape->GetPerimeterPoint(shape->GetX(), shape->GetY(), ref.x, ref.y, x, y);
    };
    place(m_from, m_attachmentFrom, fromRef, fromX, fromY);
    place(m_to, m_attachmentTo, toRef, toX, toY);
    return true;
}

void AX_BaseRelationshipShape::UpdateEnds()
{
    if (!m_from || !m_to)
        return;
    if (m_lineControlPoints.size() > 2)
        Initialise();
    // ComputeEnds reads the points as they are, so each pass starts from what the pass before it
    // left.
    for (int pass = 0; pass < 2; pass++)
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (ComputeEnds(&x1, &y1, &x2, &y2))
            SetEnds(x1, y1, x2, y2);
    }
}

// Outside point editing, the library's own behaviour applies. Inside it, the old area is
// refreshed, the ends are recomputed, and the line is redrawn and its new area refreshed. Nothing
// happens unless both ends are set.
void AX_BaseRelationshipShape::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    if (!pointEditing)
    {
        wxLineShape::OnMoveLink(dc, moveControlPoints);
        return;
    }
    if (!m_from || !m_to)
        return;
    RefreshLineArea();
    UpdateEnds();
    Move(dc, GetX(), GetY(), false);
    RefreshLineArea();
}

// The point is moved only long enough to clone the line, then put back, so the change exists only
// in the clone. That clone's ends are recomputed and its straight points dropped before it goes
// into an undoable command that refers to this line. Returns false when there is no point, canvas
// or document, when the clone fails, or when Submit refuses.
bool AX_BaseRelationshipShape::OnMoveMiddleControlPoint(wxDC&, wxLineControlPoint* lpt, const wxRealPoint& pt)
{
    AX_LineEditSink& sink = AX_GetLineEditSink();
    wxRealPoint* point = lpt ? lpt->GetPoint() : nullptr;
    if (!point || !m_canvas || !sink.HasDocument(*m_canvas))
        return false;
    const wxRealPoint start = *point;
    *point = pt;
    std::unique_ptr<AX_BaseRelationshipShape> clone = CloneOf(*this);
    *point = start;
    // The line on the canvas stays as it was; the clone carries the change.
    UpdateEnds();
    if (!clone)
        return false;
    clone->UpdateEnds();
    clone->DropStraightPoints();
    AX_LineCommand command{"Move line point", {}, {}};
    command.steps.push_back({AX_StepMoveLinePoint, std::move(clone), this});
    return sink.Submit(*m_canvas, std::move(command));
}

// Only the first segment within HitTolerance of the press gets a new point. It is inserted at the
// press position just long enough to clone the line, then erased again at the same index. The
// clone goes to the sink as a "New line point" command. The handle is then looked up by position
// and stays null when no handle sits at (x, y).
void AX_BaseRelationshipShape::PressOnSegment(double x, double y, int keys, int attachment)
{
    if (!HasPoints() || !m_canvas)
        return;
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    if (!Selected())
        Select(true, &dc);
    AX_LineEditSink& sink = AX_GetLineEditSink();
    std::vector<wxRealPoint>& p = EditLineControlPoints();
    for (size_t i = 0; i + 1 < p.size(); i++)
    {
        if (!AX_HitTestSegment(&p[i], &p[i + 1], x, y, HitTolerance))
            continue;
        InsertLinePoint(i + 1, wxRealPoint(x, y));
        std::unique_ptr<AX_BaseRelationshipShape> clone = CloneOf(*this);
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i + 1));
        if (clone)
        {
            AX_LineCommand command{"New line point", {}, {}};
            command.steps.push_back({AX_StepNewLinePoint, std::move(clone), this});
            sink.Submit(*m_canvas, std::move(command));
        }
        draggedHandle = FindControlPointAt(x, y);
        break;
    }
    // The new point follows the mouse at once: the canvas drags its handle.
    if (draggedHandle && sink.StartDragging(*m_canvas, x, y, keys, 0, *draggedHandle))
        OnDraw(dc);
    // The handle belongs to the selection and may go with it: never keep it.
    OnEndDragLeft(x, y, keys, attachment);
    draggedHandle = nullptr;
}

// Outside point editing, a left drag on the line does nothing.
void AX_BaseRelationshipShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    if (pointEditing)
        PressOnSegment(x, y, keys, attachment);
}

// Dragging a new point is done by the canvas through its handle, not here.
void AX_BaseRelationshipShape::OnDragLeft(bool, double, double, int, int) {}

void AX_BaseRelationshipShape::OnEndDragLeft(double, double, int, int)
{
    draggedHandle = nullptr;
}

// Without a connector, the library's drag never starts. The line mode set here stays until
// EndHandleDrag clears it. Labels stay hidden for the length of the drag.
void AX_BaseRelationshipShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    AX_LineConnector* connector = ConnectorOf(*this);
    if (!pointEditing || !pt || !m_canvas || !connector)
        return;
    connector->SetLineMode(relationKind);
    SetDisableLabel(true);
    AX_GetLineEditSink().SetDragStartPoint(*m_canvas, x, y);
    wxLineShape::OnSizingBeginDragLeft(pt, x, y, keys, attachment);
}

void AX_BaseRelationshipShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                                                int attachment)
{
    if (!pointEditing || !HasPoints() || !pt)
        return;
    SetDisableLabel(true);
    wxLineShape::OnSizingDragLeft(pt, draw, x, y, keys, attachment);
}

// Only line handles end a drag here; other control points are ignored.
void AX_BaseRelationshipShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* lpt = dynamic_cast<wxLineControlPoint*>(pt);
    if (pointEditing && lpt && m_canvas)
        EndHandleDrag(*lpt, x, y);
}

// Must run after the mouse is released. The handle's type is read once, because a submitted
// command may delete the handle.
void AX_BaseRelationshipShape::EndHandleDrag(wxLineControlPoint& handle, double x, double y)
{
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    SetDisableLabel(false);
    bool handled = false;
    // The handle may be deleted by what follows: only its type is used after.
    const int type = handle.m_type;
    if (type == CONTROL_POINT_LINE)
    {
        // The point and its handle go back to where the drag began, so the visible line is
        // unchanged. The snapped move then reaches the diagram as a command through
        // OnMoveMiddleControlPoint.
        m_canvas->Snap(&x, &y);
        const wxRealPoint start = handle.m_dragStartPos;
        if (wxRealPoint* point = handle.GetPoint())
            *point = start;
        handle.SetX(start.x);
        handle.SetY(start.y);
        OnMoveMiddleControlPoint(dc, &handle, wxRealPoint(x, y));
    }
    else
    {
        m_canvas->SetCursor(wxNullCursor);
        // An end handle counts only when that end has a shape.
        if (type == CONTROL_POINT_ENDPOINT_FROM && m_from)
            handled = MoveLineEnd(dc, x, y, true);
        else if (type == CONTROL_POINT_ENDPOINT_TO && m_to)
            handled = MoveLineEnd(dc, x, y, false);
    }
    // Line mode ends only now: the connection rules of an end move need it.
    if (AX_LineConnector* connector = ConnectorOf(*this))
        connector->ClearLineMode();
    if (Selected())
        Select(false, &dc);
    // A middle-point move never sets handled, so that path always reselects the line and relinks
    // it.
    if (handled)
        return;
    Select(true, &dc);
    GetEventHandler()->OnMoveLink(dc, true);
}

// Finds the topmost shape under (x, y) other than this line. It climbs to parents until one
// accepts left drags, and HitTest fills in the attachment. The shape is then mapped to its
// connection owner, and null is returned when that owner is this line.
wxShape* AX_BaseRelationshipShape::FindDropTarget(double x, double y, int* attachment)
{
    wxShape* shape = m_canvas->FindShape(x, y, attachment, nullptr, this);
    while (shape && !(shape->GetSensitivityFilter() & OP_DRAG_LEFT))
        shape = shape->GetParent();
    if (!shape)
        return nullptr;
    double distance = 0;
    shape->HitTest(x, y, attachment, &distance);
    wxShape* owner = AX_ConnectionOwner(shape);
    return owner == this ? nullptr : owner;
}

// For example, if line A hangs on this line and line B on A, the result is [this, A, B]. Lines
// that have a parent are skipped, and each line appears once.
std::vector<wxLineShape*> AX_BaseRelationshipShape::CollectHangingLines()
{
    std::vector<wxLineShape*> lines{this};
    wxDiagram* diagram = m_canvas ? m_canvas->GetDiagram() : nullptr;
    if (!diagram)
        return lines;
    // Breadth first: a line comes after the line it hangs on.
    for (size_t i = 0; i < lines.size(); i++)
    {
        for (wxShape* shape : diagram->GetShapeList())
        {
            auto* line = dynamic_cast<wxLineShape*>(shape);
            if (!line || line->GetParent() || std::find(lines.begin(), lines.end(), line) != lines.end())
                continue;
            if (line->GetFrom() == lines[i] || line->GetTo() == lines[i])
                lines.push_back(line);
        }
    }
    return lines;
}

// Moves each end shape to where it already is, which redraws it after a refused reattach.
void AX_BaseRelationshipShape::RestoreAfterRefusal(wxDC& dc)
{
    if (!Selected())
        Select(true, &dc);
    if (m_from)
        m_from->Move(dc, m_from->GetX(), m_from->GetY());
    if (m_to)
        m_to->Move(dc, m_to->GetX(), m_to->GetY());
}

// Other lines are accepted as targets only when lineTargets is set, and never on a sequence
// diagram. Returns false on refusal, with no document, or when the command has no steps.
bool AX_BaseRelationshipShape::ReattachEnd(wxDC& dc, double x, double y, bool atFromEnd, bool lineTargets)
{
    if (!m_canvas)
        return false;
    if (Selected())
        Select(false, &dc);
    int attachment = 0;
    wxShape* target = FindDropTarget(x, y, &attachment);
    if (target && !lineTargets && target->IsKindOf(CLASSINFO(wxLineShape)))
        target = nullptr;
    wxShape* fixed = atFromEnd ? m_to : m_from;
    AX_LineEditSink& sink = AX_GetLineEditSink();
    if (!sink.HasDocument(*m_canvas))
        return false;
    if (lineTargets && sink.GetDiagramKind(*m_canvas) == AX_DiagramKindSequence)
        return false;
    AX_LineConnector* connector = ConnectorOf(*this);
    // The rules see the line in its direction, whichever end moves.
    if (!target || !connector ||
        !(atFromEnd ? connector->CanConnect(target, fixed) : connector->CanConnect(fixed, target)))
    {
        RestoreAfterRefusal(dc);
        return false;
    }
    AX_LineCommand command = MoveEndCommand(target, attachment, atFromEnd);
    return !command.steps.empty() && sink.Submit(*m_canvas, std::move(command));
}

// Relies on CollectHangingLines' order: a line's end lines are cloned before it, so a copy's ends
// can be moved onto their copies. This line's copy gets the given step kind, and every other copy
// gets AddLine. Only a ReplaceLine step keeps a pointer to this line. The result is empty when
// this line could not be cloned; otherwise adjust runs on its copy.
AX_LineCommand AX_BaseRelationshipShape::ReplaceWithCopies(const wxString& name, AX_LineStepKind kind,
                                                           const std::function<void(wxLineShape& copy)>& adjust)
{
    std::vector<wxLineShape*> lines = CollectHangingLines();
    std::map<wxShape*, wxLineShape*> clones;
    AX_LineCommand command{name, {lines.begin(), lines.end()}, {}};
    for (wxLineShape* line : lines)
    {
        std::unique_ptr<wxLineShape> clone = CloneOf(*line);
        if (!clone)
            continue;
        // Lines hanging on moved lines come back on the copies; each copy's
        // own list of lines fills again as they are added.
        if (clones.count(clone->GetFrom()))
            clone->SetFrom(clones[clone->GetFrom()]);
        if (clones.count(clone->GetTo()))
            clone->SetTo(clones[clone->GetTo()]);
        clone->GetLines().clear();
        clones[line] = clone.get();
        const bool self = line == this;
        command.steps.push_back(
            {self ? kind : AX_StepAddLine, std::move(clone), self && kind == AX_StepReplaceLine ? this : nullptr});
    }
    if (!clones.count(this))
        return {};
    adjust(*clones[this]);
    return command;
}

AX_LineCommand AX_BaseRelationshipShape::MoveEndCommand(wxShape* target, int attachment, bool atFromEnd)
{
    // Only the copy of this line has its end moved to the target and attachment; the lines hanging
    // on it are copied unchanged.
    return ReplaceWithCopies("Move line end", AX_StepAddLineSelect, [&](wxLineShape& moved) {
        if (atFromEnd)
        {
            moved.SetFrom(target);
            moved.SetAttachmentFrom(attachment);
        }
        else
        {
            moved.SetTo(target);
            moved.SetAttachmentTo(attachment);
        }
    });
}
