// The shape event handler's line mode: drawing a new line from shape to shape with bends, and the connection rules.
#include "shapes/handler/EvtHandler.h"

#include "shapes/activity/SwimlaneShape.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/LineTargets.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/shell/ShellServices.h"

#include "model/kinds/ElementKinds.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/Shape.h"

#include <wx/dc.h>

#include <algorithm>

namespace
{
// Stands for the ends that the line shape places when it computes them.
const wxRealPoint kPlaceholder(-999.0, -999.0);

// Each refusal in CanConnectKinds goes through this prompt, so the user learns why a released line
// was not made.
void TellInformation(const wxString& message)
{
    AX_GetPrompt().Tell(message, "Information", AX_Prompt::Icon::Warning);
}

// Anchors must touch at least one shape that passes this test, and every other kind must touch
// none that does.
bool IsNoteOrText(const wxShape* shape)
{
    return dynamic_cast<const AX_NoteShape*>(shape) || dynamic_cast<const AX_TextShape*>(shape);
}

// A shape that is not a state gives false, so the transition rules below apply only to states.
bool IsStateOfType(const wxShape* shape, int32_t type)
{
    const auto* state = dynamic_cast<const AX_StateShape*>(shape);
    return state && state->GetStateType() == type;
}

// Message kinds are not built here but by the installed message maker, and a message released on
// empty canvas is given up rather than given a bend.
bool IsMessageKind(int kind)
{
    return kind == AX_RelationMessage || kind == AX_RelationMessageToSelf || kind == AX_RelationReturnMessage;
}
} // namespace

// A lifeline starts where BeginLine stored the press; any other shape starts at the position of
// the given attachment.
wxRealPoint AX_EvtHandler::LineStart(int attachment) const
{
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(GetShape()))
        return lifeline->GetStartPoint();
    double x = 0, y = 0;
    GetShape()->GetAttachmentPosition(attachment, &x, &y, 0, 1, nullptr);
    return {x, y};
}

// The path is the start, the bend points from index 1 (index 0 holds the start placeholder), then
// the pointer. The bounds grow 2 units past every point: start (10, 10) and pointer (50, 30) give
// left 8, top 8, right 52, bottom 32. The lambda holds its own copy of the path, so the overlay
// can redraw it after this call returns.
void AX_EvtHandler::ShowLineFeedback(wxShapeCanvas& canvas, double x, double y, int attachment)
{
    // The fixed segments through the bend points and the rubber line to (x, y).
    std::vector<wxPoint> path{
        wxPoint(oglDeviceTruncate(LineStart(attachment).x), oglDeviceTruncate(LineStart(attachment).y))};
    for (size_t i = 1; i < m_points.size(); i++)
        path.emplace_back(oglDeviceTruncate(m_points[i].x), oglDeviceTruncate(m_points[i].y));
    path.emplace_back(oglDeviceTruncate(x), oglDeviceTruncate(y));
    AX_OutlineOverlay::Bounds bounds{double(path[0].x), double(path[0].y), double(path[0].x), double(path[0].y)};
    for (const wxPoint& point : path)
    {
        bounds.left = std::min(bounds.left, double(point.x) - 2);
        bounds.top = std::min(bounds.top, double(point.y) - 2);
        bounds.right = std::max(bounds.right, double(point.x) + 2);
        bounds.bottom = std::max(bounds.bottom, double(point.y) + 2);
    }
    canvas.GetOutlineOverlay().Show([path](wxDC& dc) { dc.DrawLines(static_cast<int>(path.size()), path.data()); },
                                    &bounds);
}

// m_points restarts with one placeholder for the start end, so every later bend is appended after
// it.
void AX_EvtHandler::BeginLine(double x, double y, int, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return;
    m_points.clear();
    m_points.push_back(kPlaceholder);
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(GetShape()))
        lifeline->SetStartPoint(x, y);
    ShowLineFeedback(*canvas, x, y, attachment);
    canvas->CaptureMouseIfFree();
}

void AX_EvtHandler::DrawRubberLine(bool draw, double x, double y, int, int attachment)
{
    // Showing the new line replaces the old one: the erase call has nothing to do.
    if (wxShapeCanvas* canvas = Canvas(); canvas && draw)
        ShowLineFeedback(*canvas, x, y, attachment);
}

// After CreateLine appends a bend at (x, y), the fixed segments end there and the rubber part has
// zero length until the next move.
void AX_EvtHandler::DrawLineSegment(double x, double y, int, int attachment)
{
    if (wxShapeCanvas* canvas = Canvas())
        ShowLineFeedback(*canvas, x, y, attachment);
}

// The points and the line mode are reset even without a canvas; only the pending shape, the mouse
// capture and the overlay need one.
void AX_EvtHandler::AbandonLine()
{
    m_points.clear();
    ClearLineMode();
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return;
    AX_GetShapeEditSink().SetLineDrawingShape(*canvas, nullptr);
    canvas->ReleaseMouseIfHeld();
    canvas->GetOutlineOverlay().Clear();
}

wxShape* AX_EvtHandler::FindLineTarget(wxShapeCanvas& canvas, double x, double y, int* attachment)
{
    // Only shapes that take left drags are hit, and attachment receives the attachment under the
    // pointer.
    wxShape* found = canvas.FindFirstSensitiveShape(x, y, attachment, OP_DRAG_LEFT);
    // Handles stand for their shapes, a line's label boxes for the line and
    // icon labels for their elements.
    wxShape* target = AX_ConnectionOwner(found);
    if (!target)
        return nullptr;
    if (target != found)
    {
        // When an owner stands in for the hit shape, the attachment is worked out again on the
        // owner, starting from 0.
        double distance = 0;
        *attachment = 0;
        target->HitTest(x, y, attachment, &distance);
    }
    // Only anchors end on lines; for every other kind a line is empty canvas.
    if (m_relationKind != AX_RelationAnchor && dynamic_cast<wxLineShape*>(target))
        return nullptr;
    return target;
}

void AX_EvtHandler::CreateLine(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return;
    // A line drawn from a lifeline starts at its object.
    wxShape* from = GetShape();
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(from); lifeline && lifeline->GetOwner())
        from = lifeline->GetOwner();
    int targetAttachment = 0;
    // A message to self needs no hit test: its target is its own source.
    wxShape* to = m_relationKind == AX_RelationMessageToSelf ? from : FindLineTarget(*canvas, x, y, &targetAttachment);
    AX_ShapeEditSink& sink = AX_GetShapeEditSink();
    if (!to)
    {
        if (IsMessageKind(m_relationKind))
        {
            AbandonLine();
            return;
        }
        // Empty canvas: a bend point, and the line stays pending.
        m_points.emplace_back(x, y);
        DrawLineSegment(x, y, keys, attachment);
        // The pending shape is the handler's own shape (a lifeline, not its object), so the canvas
        // sends the next moves and presses back to this handler.
        sink.SetLineDrawingShape(*canvas, GetShape());
        return;
    }
    sink.SetLineDrawingShape(*canvas, nullptr);
    canvas->ReleaseMouseIfHeld();
    // Two bends below the press make the self message's loop: a press at (100, 200) adds (100,
    // 200) and (100, 220). That leaves three points before the end is added, and CanConnectKinds
    // counts one more for that end.
    if (m_relationKind == AX_RelationMessageToSelf)
    {
        m_points.emplace_back(x, y);
        m_points.emplace_back(x, y + 20.0);
    }
    if (!sink.HasView(*canvas) || !CanConnect(from, to))
    {
        AbandonLine();
        return;
    }
    // The end placeholder is added only after CanConnect, which counts m_points plus one for the
    // end still to come. A self line with one bend has [start, bend], so 2 + 1 = 3 points and
    // passes; one with no bend has 1 + 1 = 2 and is refused.
    m_points.push_back(kPlaceholder);
    std::unique_ptr<wxLineShape> line = BuildLine(*canvas, from, to, attachment, targetAttachment, y);
    // BuildLine reads m_points and the relation kind, so AbandonLine, which clears both, has to
    // come after it; it runs even when no line was built.
    AbandonLine();
    if (!line)
        return;
    // The new line goes in as a single "Line" command that adds and selects it, and then the
    // pointer tool is selected again.
    AX_LineCommand command{"Line", {}, {}};
    command.steps.push_back({AX_StepAddLineSelect, std::move(line), nullptr});
    AX_GetLineEditSink().Submit(*canvas, std::move(command));
    AX_GetShellServices().SelectPointerTool();
}

// The press's y is used only by message lines. Every other line gets new ids, its own handler, the
// collected points, both ends and both attachments.
std::unique_ptr<wxLineShape> AX_EvtHandler::BuildLine(wxShapeCanvas& canvas, wxShape* from, wxShape* to, int attachFrom,
                                                      int attachTo, double y)
{
    std::unique_ptr<AX_BaseRelationshipShape> line;
    if (IsMessageKind(m_relationKind))
    {
        const AX_MessageMaker& maker = AX_GetMessageMaker();
        AX_NewMessage message{m_relationKind, from, to, attachFrom, attachTo, m_points, y};
        // The maker is a std::function; when none is installed the test is false and no message is
        // made.
        return maker ? maker(canvas, message) : nullptr;
    }
    if (m_relationKind == AX_RelationTransition)
    {
        auto transition = std::make_unique<AX_TransitionShape>();
        transition->SetTransitionKind();
        line = std::move(transition);
    }
    else
    {
        auto relationship = std::make_unique<AX_RelationshipShape>();
        relationship->SetNewLineKind(m_relationKind);
        line = std::move(relationship);
    }
    line->AssignNewIds();
    AX_AttachEvtHandler(*line);
    line->SetLinePoints(m_points);
    line->SetFrom(from);
    line->SetTo(to);
    line->SetAttachments(attachFrom, attachTo);
    return line;
}

bool AX_EvtHandler::CanConnect(wxShape* from, wxShape* to)
{
    // A kind of 0 means no line is being drawn. Only anchors may end on a line, no line ends on a
    // swimlane, and the remaining rules are checked in CanConnectKinds.
    if (!from || !to || m_relationKind == 0)
        return false;
    if (m_relationKind != AX_RelationAnchor && (dynamic_cast<wxLineShape*>(from) || dynamic_cast<wxLineShape*>(to)))
        return false;
    if (dynamic_cast<AX_SwimlaneShape*>(from) || dynamic_cast<AX_SwimlaneShape*>(to))
        return false;
    return CanConnectKinds(from, to);
}

bool AX_EvtHandler::CanConnectKinds(wxShape* from, wxShape* to)
{
    const int kind = m_relationKind;
    // Generalization and realization to self are refused with a message; other self lines face the
    // silent bend check below.
    if (from == to && (kind == AX_RelationGeneralization || kind == AX_RelationRealization))
    {
        TellInformation("Cannot attach to self.");
        return false;
    }
    if (from == to)
    {
        // The points of the line to be: a moved line's own, or those drawn
        // so far with the end still to come. A self line needs a bend.
        auto* line = dynamic_cast<wxLineShape*>(GetShape());
        const size_t points = line && line->HasPoints() ? line->GetLineControlPoints().size() : m_points.size() + 1;
        if (points < 3)
            return false;
    }
    if (kind == AX_RelationAnchor && !IsNoteOrText(from) && !IsNoteOrText(to))
    {
        TellInformation("Anchor must attach to a note or text.");
        return false;
    }
    if (kind != AX_RelationAnchor && (IsNoteOrText(from) || IsNoteOrText(to)))
    {
        TellInformation("Cannot attach to a note or text.");
        return false;
    }
    // Both transition rules are checked before returning, so a line that breaks both shows both
    // messages.
    bool allowed = true;
    if (kind == AX_RelationTransition && IsStateOfType(to, AX_StateShape::Initial))
    {
        TellInformation("Cannot create transition to initial state.");
        allowed = false;
    }
    if (kind == AX_RelationTransition && IsStateOfType(from, AX_StateShape::Final))
    {
        TellInformation("Cannot create transition from final state.");
        allowed = false;
    }
    return allowed;
}
