// Editing a message with the mouse: moving it up or down and moving its receiving end to another lifeline.
#include "shapes/sequence/MessageShape.h"

#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/LineEditSink.h"
#include "shapes/lines/LineTargets.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "model/support/Prompt.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/OglStock.h"

#include <cmath>

namespace
{
// The drag in progress (one at a time): the grab offset from the message and
// where the message stood at the start.
struct MessageDrag
{
    double offsetX = 0.0, offsetY = 0.0;
    double startX = 0.0, startY = 0.0;
};
// There is only one instance, and each drag start overwrites it.
MessageDrag s_drag;

AX_LineConnector* ConnectorOf(wxShape& shape)
{
    // The result is null when the shape's handler is not a line connector.
    return dynamic_cast<AX_LineConnector*>(shape.GetEventHandler());
}

// The top of a message's loop for a message to self, else its centre.
double ReferenceY(const AX_MessageShape& message)
{
    // For a message to self, the reference point lies half a loop drop above the message's y.
    return message.IsToSelf() ? message.GetY() - AX_MessageShape::kSelfLoopDrop * 0.5 : message.GetY();
}

// The object that an end dropped on shape goes to: handles, lifelines and
// icon labels stand for their owners; lines count as nothing.
AX_ObjectShape* DropObject(wxShape* shape)
{
    // A lifeline hit directly is checked first. Anything else is resolved through its connection
    // owner, which may itself be a lifeline or an object.
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(shape))
        return lifeline->GetOwner();
    wxShape* owner = AX_ConnectionOwner(shape);
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(owner))
        return lifeline->GetOwner();
    return dynamic_cast<AX_ObjectShape*>(owner);
}
} // namespace

void AX_MessageShape::OnBeginDragLeft(double x, double y, int, int)
{
    if (!m_canvas)
        return;
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    AX_ShapeEditSink& sink = AX_GetShapeEditSink();
    // Every selection in the view is cleared first, so that the drag acts on this message alone.
    if (sink.HasView(*m_canvas))
    {
        sink.DeselectAll(*m_canvas);
        m_canvas->Refresh(false);
    }
    if (!Selected())
    {
        Select(true, &dc);
        sink.RecordSelection(*m_canvas, *this, true);
    }
    const double reference = ReferenceY(*this);
    // The grab offset is remembered. For example, grabbing at y 120 on a message whose reference
    // is 100 gives offsetY -20, so the outline keeps that distance from the cursor.
    s_drag = {GetX() - x, reference - y, GetX(), reference};
    // The first outline is drawn at once, before any mouse motion.
    OnDragLeft(true, x, y);
    m_canvas->CaptureMouseIfFree();
}

void AX_MessageShape::OnDragLeft(bool draw, double, double y, int, int)
{
    if (!m_canvas || !draw)
        return;
    // The drag is vertical only: x stays at the message's own x, and only the new height is
    // snapped.
    double x = GetX(), top = y + s_drag.offsetY;
    m_canvas->Snap(&x, &top);
    double w = 0, h = 0;
    GetBoundingBoxMax(&w, &h);
    const double cx = GetX();
    // The outline is the line through the message's new height.
    const AX_OutlineOverlay::Bounds bounds{cx - w / 2.0 - 4.0, top - h / 2.0 - 4.0, cx + w / 2.0 + 4.0,
                                           top - h / 2.0 + 4.0};
    wxShapeEvtHandler* handler = GetEventHandler();
    // The overlay lambda captures the handler and the computed values, so each redraw of the
    // outline uses this step's position.
    m_canvas->GetOutlineOverlay().Show(
        [handler, cx, top, w, h](wxDC& dc) { handler->OnDrawOutline(dc, cx, top + h / 2.0, w, h); }, &bounds);
}

void AX_MessageShape::OnEndDragLeft(double, double y, int, int)
{
    if (!m_canvas)
        return;
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    // Selection is dropped before the move is committed, and that change is recorded with the edit
    // sink.
    if (Selected())
    {
        Select(false, &dc);
        AX_GetShapeEditSink().RecordSelection(*m_canvas, *this, false);
    }
    double x = GetX(), newY = y + s_drag.offsetY;
    m_canvas->Snap(&x, &newY);
    if (!m_from || !m_to || !AX_GetLineEditSink().HasDocument(*m_canvas))
        return;
    // Positions are relative to each end's object and truncated toward zero. For example, with
    // newY 250, the from object at 100 and the to object at 120, fromY is 150 and toY is 130; a
    // message to self adds kSelfLoopDrop to toY.
    const auto fromY = static_cast<int32_t>(std::trunc(newY - m_from->GetY()));
    const auto toY = static_cast<int32_t>(std::trunc(newY - m_to->GetY())) + (IsToSelf() ? kSelfLoopDrop : 0);
    const auto moved = static_cast<int32_t>(std::trunc(newY - s_drag.startY));
    // A move of less than one unit truncates to 0, for example 0.7 or -0.7, and creates no
    // command.
    if (moved == 0)
        return;
    // The new positions are set on the copy handed to the lambda. The command is submitted only if
    // it came out with steps.
    AX_LineCommand command = ReplaceWithCopies("Move message", AX_StepReplaceLine, [&](wxLineShape& copy) {
        auto& message = static_cast<AX_MessageShape&>(copy);
        message.SetLineYPos(fromY, toY);
        message.moveoffy = moved;
        message.UpdateEnds();
    });
    if (!command.steps.empty())
        AX_GetLineEditSink().Submit(*m_canvas, std::move(command));
}

void AX_MessageShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    // Messages to self ignore all handle drags.
    if (IsToSelf() || !m_canvas || !pt)
        return;
    // The connector is put into this relation kind's line mode for the drag and is cleared again
    // at the end of the drag.
    if (AX_LineConnector* connector = ConnectorOf(*this))
        connector->SetLineMode(relationKind);
    AX_GetLineEditSink().SetDragStartPoint(*m_canvas, pt->GetX(), pt->GetY());
    SetDisableLabel(true);
    wxLineShape::OnSizingBeginDragLeft(pt, x, y, keys, attachment);
    // Only the end handles get the bullseye cursor while they are dragged.
    if (pt->m_type == CONTROL_POINT_ENDPOINT_TO || pt->m_type == CONTROL_POINT_ENDPOINT_FROM)
        m_canvas->SetCursor(*g_oglBullseyeCursor);
}

void AX_MessageShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int attachment)
{
    // Only a middle handle shows where it goes; a message has none but a
    // message to self, which does not take handle drags.
    if (IsToSelf() || !pt || pt->m_type != CONTROL_POINT_LINE)
        return;
    wxLineShape::OnSizingDragLeft(pt, draw, x, y, keys, attachment);
}

void AX_MessageShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    if (IsToSelf() || !m_canvas || !pt)
        return;
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    // The label is re-enabled before any outcome, since the begin step turned it off.
    SetDisableLabel(false);
    const int type = pt->m_type;
    bool handled = false;
    if (type == CONTROL_POINT_ENDPOINT_TO || type == CONTROL_POINT_ENDPOINT_FROM)
    {
        m_canvas->SetCursor(wxNullCursor);
        // An end is only moved when that end is attached. The from end always falls back, because
        // MoveLineEnd refuses it.
        if ((type == CONTROL_POINT_ENDPOINT_FROM && m_from) || (type == CONTROL_POINT_ENDPOINT_TO && m_to))
            handled = MoveLineEnd(dc, x, y, type == CONTROL_POINT_ENDPOINT_FROM);
    }
    if (AX_LineConnector* connector = ConnectorOf(*this))
        connector->ClearLineMode();
    if (handled)
        return;
    // When no end move took place, the message is reselected and OnMoveLink is called on it.
    if (!Selected())
        Select(true, &dc);
    GetEventHandler()->OnMoveLink(dc, true);
}

bool AX_MessageShape::MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd)
{
    // Only the receiving end can move, and never on a message to self.
    if (!m_canvas || IsToSelf() || atFromEnd)
        return false;
    if (Selected())
    {
        Select(false, &dc);
        AX_GetShapeEditSink().RecordSelection(*m_canvas, *this, false);
    }
    int attachment = 0;
    AX_ObjectShape* target = DropObject(m_canvas->FindFirstSensitiveShape(x, y, &attachment, OP_DRAG_LEFT));
    // A drop on the sender, on empty space, or on a canvas without a document is refused.
    if (!target || target == m_from || !AX_GetLineEditSink().HasDocument(*m_canvas))
        return false;
    // A nonzero bar offset at the drop height means a bar is already there, so the move is refused
    // with a warning.
    if (target->FocusOffsetAt(y - target->GetY()) != 0.0)
    {
        AX_GetPrompt().Tell("Can change end only to empty space on lifeline.", "Information", AX_Prompt::Icon::Warning);
        return false;
    }
    AX_LineConnector* connector = ConnectorOf(*this);
    if (!connector || !connector->CanConnect(m_from, target))
        return false;
    // The y is taken relative to the target and truncated, and the same value is given to both
    // ends below.
    const auto endY = static_cast<int32_t>(std::trunc(y - target->GetY()));
    AX_LineCommand command = ReplaceWithCopies("Move message end", AX_StepAddLineSelect, [&](wxLineShape& copy) {
        auto& message = static_cast<AX_MessageShape&>(copy);
        message.SetTo(target);
        message.SetAttachmentTo(attachment);
        message.SetLineYPos(endY, endY);
        // The end was dropped where no bar is: it starts a bar of its own
        // there, at the outer level.
        message.PlaceEnds(message.lineyposfm, message.lineyposto, message.fromoffx, 0);
        // A new receiver bar of the least length, 16, starts at the drop height.
        message.tofocus = {0.0, static_cast<double>(endY), AX_ReceiverBarLength};
        message.UpdateEnds();
        message.SetUseFocs(usefocs);
    });
    // The result is true only when the command had steps and the sink accepted it; otherwise the
    // caller falls back to OnMoveLink.
    return !command.steps.empty() && AX_GetLineEditSink().Submit(*m_canvas, std::move(command));
}
