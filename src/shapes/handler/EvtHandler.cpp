// The shape event handler's clicks, move drags, sizing, attachment changes and copy.
#include "shapes/handler/EvtHandler.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/StatusLine.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/element/ElementShape.h"
#include "shapes/element/IconLabelShape.h"
#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/BaseRelationshipShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/shell/ShellServices.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/Shape.h"

#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(AX_EvtHandler, wxShapeEvtHandler);

namespace
{
// The move drag in progress (one at a time): the offset of the grab point
// from the dragged shape's centre and that centre at the start.
struct MoveDrag
{
    double offsetX = 0, offsetY = 0;
    double startX = 0, startY = 0;
};
// Set by BeginMove and read by MoveTarget, ShowMoveOutlines and MoveCommand until the next drag
// starts.
MoveDrag s_move;

// Adds the outline of shape, centred on (x, y), to the canvas's overlay.
void AddOutline(wxShapeCanvas& canvas, wxShape& shape, double x, double y)
{
    double w = 0, h = 0;
    shape.GetBoundingBoxMax(&w, &h);
    // The margin covers the dotted pen.
    const double margin = 4.0;
    // Absolute sizes keep the bounds ordered even for a negative width or height.
    const AX_OutlineOverlay::Bounds bounds{x - std::fabs(w) / 2 - margin, y - std::fabs(h) / 2 - margin,
                                           x + std::fabs(w) / 2 + margin, y + std::fabs(h) / 2 + margin};
    wxShapeEvtHandler* handler = shape.GetEventHandler();
    // The outline is drawn later through the shape's own handler with these values; the overlay is
    // cleared on each drag step and when the drag ends.
    canvas.GetOutlineOverlay().Add([handler, x, y, w, h](wxDC& dc) { handler->OnDrawOutline(dc, x, y, w, h); },
                                   &bounds);
}

// Whether the popup's autosize item is ticked for shape.
bool AutoSizeTicked(wxShape* shape)
{
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
        return element->GetAutoSize();
    if (auto* note = dynamic_cast<AX_NoteShape*>(shape))
        return note->GetAutoSize();
    // Text shapes always show the item ticked; shapes of any other kind never do.
    return dynamic_cast<AX_TextShape*>(shape) != nullptr;
}

template <class Shape>
std::unique_ptr<Shape> CloneOf(Shape& shape)
{
    // Empty when the copy fails or is not of the same type.
    return std::unique_ptr<Shape>(dynamic_cast<Shape*>(shape.CreateNewCopy(true, true)));
}

// Menu id of the autosize item, whose tick comes from AutoSizeTicked.
constexpr int kAutoSizeItem = 42;
} // namespace

AX_EvtHandler::AX_EvtHandler(wxShapeEvtHandler* previous, wxShape* shape) : wxShapeEvtHandler(previous, shape) {}

bool AX_EvtHandler::IsShapeOfClass(const wxShape* shape, const char* className)
{
    // Unknown class names and a null shape give false.
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    return shape && info && shape->IsKindOf(info);
}

wxShapeCanvas* AX_EvtHandler::Canvas() const
{
    // Null when there is no shape or the shape is off a canvas; the handlers below that need a
    // canvas return early in that case.
    return GetShape() ? GetShape()->GetCanvas() : nullptr;
}

void AX_EvtHandler::OnLeftClick(double, double, int keys, int)
{
    wxShapeCanvas* canvas = Canvas();
    AX_ShapeEditSink& sink = AX_GetShapeEditSink();
    if (!canvas || !sink.HasView(*canvas))
        return;
    wxShape& shape = *GetShape();
    oglCanvasDC canvasDC(canvas);
    wxDC& dc = canvasDC.Get();
    AX_SetStatusText(wxEmptyString, 0);
    const bool wasSelected = shape.Selected();
    // A plain click clears the selection and toggles the shape, and a click with shift toggles
    // only the shape; other keys without shift do nothing. On a plain click on a selected shape,
    // clearing already deselects it, so Select is skipped and the shape stays deselected.
    if (keys == 0)
        sink.DeselectAll(*canvas);
    else if (!(keys & KEY_SHIFT))
        return;
    // Deselecting everything may have deselected the shape already; the
    // library would give a selected shape a second set of handles.
    if (shape.Selected() != !wasSelected)
        shape.Select(!wasSelected, &dc);
    canvas->Refresh(false);
    // The sink records the shape's new state.
    sink.RecordSelection(*canvas, shape, !wasSelected);
}

void AX_EvtHandler::OnLeftDoubleClick(double, double, int, int)
{
    EditProperties();
}

void AX_EvtHandler::OnRightClick(double x, double y, int, int)
{
    wxShapeCanvas* canvas = Canvas();
    AX_ShapeEditSink& sink = AX_GetShapeEditSink();
    if (!canvas || !sink.HasView(*canvas))
        return;
    wxShape* shape = GetShape();
    {
        oglCanvasDC canvasDC(canvas);
        wxDC& dc = canvasDC.Get();
        sink.DeselectAll(*canvas);
        // A right click always leaves this shape as the only selected one.
        if (!shape->Selected())
            shape->Select(true, &dc);
    }
    canvas->Refresh(false);
    sink.RecordSelection(*canvas, *shape, true);
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    canvas->GetViewStart(&startX, &startY);
    // Converts the logical point to a window point: x 200 at scale 1.5, with the view scrolled 3
    // units of 10 pixels, gives 300 - 30 = 270.
    const wxPoint point(oglDeviceTruncate(x * canvas->GetScaleX()) - startX * unitX,
                        oglDeviceTruncate(y * canvas->GetScaleY()) - startY * unitY);
    wxMenu* menu = AX_GetShellServices().CreateShapePopupMenu(shape);
    if (!menu)
        return;
    if (wxMenuItem* item = menu->FindItem(kAutoSizeItem); item && item->IsCheckable())
        item->Check(AutoSizeTicked(shape));
    canvas->PopupMenu(menu, point);
}

// True means the caller must stop; false only when the shape's filter keeps left drags for itself.
// A shape with no parent returns true with nothing passed, so the drag is dropped. The parent gets
// the attachment hit at the drag point.
bool AX_EvtHandler::HandToParent(double x, double y, const std::function<void(wxShapeEvtHandler&, int)>& pass) const
{
    wxShape* shape = GetShape();
    if (shape->GetSensitivityFilter() & OP_DRAG_LEFT)
        return false;
    if (wxShape* parent = shape->GetParent())
    {
        int attachment = 0;
        double distance = 0;
        parent->HitTest(x, y, &attachment, &distance);
        pass(*parent->GetEventHandler(), attachment);
    }
    return true;
}

bool AX_EvtHandler::IsLineOwnDrag() const
{
    // Relationship lines run their drags through the shape's own drag methods.
    return dynamic_cast<AX_BaseRelationshipShape*>(GetShape()) != nullptr;
}

void AX_EvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas ||
        HandToParent(x, y, [&](wxShapeEvtHandler& parent, int at) { parent.OnBeginDragLeft(x, y, keys, at); }))
        return;
    if (IsLineOwnDrag())
    {
        GetShape()->OnBeginDragLeft(x, y, keys, attachment);
        return;
    }
    AX_ShellServices& shell = AX_GetShellServices();
    // No line starts at a swimlane: with a line tool pressed it still moves.
    if (shell.IsLineTool() && !dynamic_cast<AX_SwimlaneShape*>(GetShape()))
    {
        // In line mode, a kind of 0 starts nothing, and the shape does not move either.
        if (const int kind = shell.GetLineKind(); kind != 0)
        {
            SetLineMode(kind);
            BeginLine(x, y, keys, attachment);
        }
        return;
    }
    // Lifelines neither move nor start a line here.
    if (IsShapeOfClass(GetShape(), "AX_LifeLineShape"))
        return;
    // Swimlanes move like any shape, so their drag starts from their own
    // grab point rather than from whatever the last move left behind.
    BeginMove(*canvas, x, y);
}

void AX_EvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas ||
        HandToParent(x, y, [&](wxShapeEvtHandler& parent, int at) { parent.OnDragLeft(draw, x, y, keys, at); }))
        return;
    if (IsLineOwnDrag())
        GetShape()->OnDragLeft(draw, x, y, keys, attachment);
    else if (m_lineMode)
        DrawRubberLine(draw, x, y, keys, attachment);
    else if (IsShapeOfClass(GetShape(), "AX_LifeLineShape"))
        return;
    else if (!draw)
        canvas->GetOutlineOverlay().Clear();
    else
    {
        const wxRealPoint target = MoveTarget(*canvas, x, y);
        ShowMoveOutlines(*canvas, target.x, target.y);
    }
}

void AX_EvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return;
    // Released before any handoff, so the capture taken in BeginMove never outlives the drag.
    canvas->ReleaseMouseIfHeld();
    if (HandToParent(x, y, [&](wxShapeEvtHandler& parent, int at) { parent.OnEndDragLeft(x, y, keys, at); }))
        return;
    if (m_lineMode)
        CreateLine(x, y, keys, attachment);
    else if (IsLineOwnDrag())
        GetShape()->OnEndDragLeft(x, y, keys, attachment);
    else if (!IsShapeOfClass(GetShape(), "AX_LifeLineShape"))
        EndMove(*canvas, x, y);
}

void AX_EvtHandler::BeginMove(wxShapeCanvas& canvas, double x, double y)
{
    wxShape& shape = *GetShape();
    // The offset keeps the grab point under the mouse: a shape at (100, 50) grabbed at (110, 60)
    // has offset (-10, -10), so the mouse at (200, 160) aims its centre at (190, 150).
    s_move.offsetX = shape.GetX() - x;
    s_move.offsetY = shape.GetY() - y;
    s_move.startX = shape.GetX();
    s_move.startY = shape.GetY();
    const wxRealPoint target = MoveTarget(canvas, x, y);
    ShowMoveOutlines(canvas, target.x, target.y);
    // Holds the mouse, if no one else holds it, so the drag carries on outside the window.
    canvas.CaptureMouseIfFree();
}

std::vector<wxShape*> AX_EvtHandler::MovingShapes(wxShapeCanvas& canvas) const
{
    wxShape* dragged = GetShape();
    // The dragged shape always comes first; lines never join the list.
    std::vector<wxShape*> moving{dragged};
    wxDiagram* diagram = canvas.GetDiagram();
    // A shape outside the selection moves alone; one of the selection takes
    // the whole selection with it.
    if (!diagram || !dragged->Selected())
        return moving;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (shape != dragged && shape->Selected() && !dynamic_cast<wxLineShape*>(shape))
            moving.push_back(shape);
    }
    return moving;
}

wxRealPoint AX_EvtHandler::MoveTarget(wxShapeCanvas& canvas, double x, double y) const
{
    double tx = x + s_move.offsetX, ty = y + s_move.offsetY;
    // The shape's centre is snapped, not the mouse point.
    canvas.Snap(&tx, &ty);
    // The move stops where the first box meets the left or top edge: nothing
    // is dragged to negative coordinates, out of reach of the scroll bars.
    double lowestX = -HUGE_VAL, lowestY = -HUGE_VAL;
    for (wxShape* shape : MovingShapes(canvas))
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMax(&w, &h);
        // Each shape allows a shift down to half its width minus its position. Shapes at x 100 and
        // 30, 40 and 20 wide, allow -80 and -20, so a move of -50 stops at -20, leaving the second
        // shape's left edge at 0.
        lowestX = std::max(lowestX, std::fabs(w) / 2 - shape->GetX());
        lowestY = std::max(lowestY, std::fabs(h) / 2 - shape->GetY());
    }
    return wxRealPoint(s_move.startX + std::max(tx - s_move.startX, lowestX),
                       s_move.startY + std::max(ty - s_move.startY, lowestY));
}

void AX_EvtHandler::ShowMoveOutlines(wxShapeCanvas& canvas, double x, double y)
{
    wxShape& dragged = *GetShape();
    // Old outlines are cleared first, so each call shows only the current position.
    canvas.GetOutlineOverlay().Clear();
    const double dx = x - s_move.startX, dy = y - s_move.startY;
    auto addWithLabel = [&](wxShape& shape, double cx, double cy) {
        AddOutline(canvas, shape, cx, cy);
        auto* element = dynamic_cast<AX_ElementShape*>(&shape);
        // An icon label is outlined too, keeping its offset from its shape.
        wxShape* label = element && element->IsIconMode() ? element->GetIconLabel() : nullptr;
        if (label)
            AddOutline(canvas, *label, label->GetX() + (cx - shape.GetX()), label->GetY() + (cy - shape.GetY()));
    };
    addWithLabel(dragged, x, y);
    for (wxShape* shape : MovingShapes(canvas))
    {
        // Every other moving shape shifts by the dragged shape's delta.
        if (shape != &dragged)
            addWithLabel(*shape, shape->GetX() + dx, shape->GetY() + dy);
    }
}

void AX_EvtHandler::EndMove(wxShapeCanvas& canvas, double x, double y)
{
    canvas.GetOutlineOverlay().Clear();
    // The target is worked out again from the release point, with the same snap and clamp as the
    // outlines.
    const wxRealPoint target = MoveTarget(canvas, x, y);
    AX_LineCommand command = MoveCommand(canvas, target.x, target.y);
    // Nothing is submitted when not even the dragged shape could be copied.
    if (!command.steps.empty())
        AX_GetLineEditSink().Submit(canvas, std::move(command));
}

// Each step pairs a moved copy with its original shape; nothing moves here, and the command goes
// to the sink. The dragged shape comes first, then bent lines, then the other moving shapes.
AX_LineCommand AX_EvtHandler::MoveCommand(wxShapeCanvas& canvas, double x, double y)
{
    wxShape& dragged = *GetShape();
    AX_LineCommand command{"Move", {}, {}};
    std::unique_ptr<wxShape> clone(dragged.CreateNewCopy(true, true));
    if (!clone)
        return command;
    clone->SetX(x);
    clone->SetY(y);
    command.steps.push_back({AX_StepMove, std::move(clone), &dragged});
    wxDiagram* diagram = canvas.GetDiagram();
    if (!diagram)
        return command;
    const double dx = x - s_move.startX, dy = y - s_move.startY;
    const std::vector<wxShape*> moving = MovingShapes(canvas);
    const auto isMoving = [&moving](wxShape* shape) {
        return shape && std::find(moving.begin(), moving.end(), shape) != moving.end();
    };
    // Bent lines between two moving shapes keep their bends, moved alike;
    // straight ones simply follow their ends.
    for (wxShape* shape : diagram->GetShapeList())
    {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        // A line is kept in the move only when the move has at least two shapes, both of its ends
        // are moving, and it has more than its two end points.
        if (!line || moving.size() < 2 || !isMoving(line->GetFrom()) || !isMoving(line->GetTo()) ||
            line->GetLineControlPoints().size() <= 2)
            continue;
        std::unique_ptr<wxLineShape> lineClone = CloneOf(*line);
        if (!lineClone)
            continue;
        for (wxRealPoint& point : lineClone->EditLineControlPoints())
            point = wxRealPoint(point.x + dx, point.y + dy);
        command.steps.push_back({AX_StepMoveLinePoint, std::move(lineClone), line});
    }
    for (wxShape* shape : moving)
    {
        if (shape == &dragged)
            continue;
        std::unique_ptr<wxShape> moved(shape->CreateNewCopy(true, true));
        if (!moved)
            continue;
        moved->SetX(shape->GetX() + dx);
        moved->SetY(shape->GetY() + dy);
        command.steps.push_back({AX_StepMove, std::move(moved), shape});
    }
    return command;
}

void AX_EvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    wxShapeCanvas* canvas = Canvas();
    if (!pt || !canvas)
        return;
    wxShape& shape = *GetShape();
    // A swimlane's handle moves it: the drag ends as a move.
    if (dynamic_cast<wxLineShape*>(&shape) || dynamic_cast<AX_SwimlaneShape*>(&shape))
    {
        shape.OnSizingEndDragLeft(pt, x, y, keys, attachment);
        return;
    }
    canvas->ReleaseMouseIfHeld();
    canvas->GetOutlineOverlay().Clear();
    std::unique_ptr<wxShape> clone(shape.CreateNewCopy(true, true));
    if (!clone)
        return;
    double w = 0, h = 0, cx = 0, cy = 0;
    // The final size and centre come from the library's record of the sizing drag.
    oglGetSizingEnd(&w, &h, &cx, &cy);
    clone->SetSize(w, h, true);
    // A shape resized about its centre keeps its position; any other shape takes the new centre.
    if (!shape.GetCentreResize())
    {
        clone->SetX(cx);
        clone->SetY(cy);
    }
    AX_LineCommand command{"Size", {}, {}};
    // The shape itself is not resized here; the command carries the sized copy.
    command.steps.push_back({AX_StepSize, std::move(clone), &shape});
    AX_GetLineEditSink().Submit(*canvas, std::move(command));
}

void AX_EvtHandler::OnEndSize(double, double)
{
    wxShapeCanvas* canvas = Canvas();
    if (!canvas)
        return;
    oglCanvasDC canvasDC(canvas);
    wxDC& dc = canvasDC.Get();
    // Lays the texts out again for the new size.
    GetShape()->UpdateTexts(dc);
}

void AX_EvtHandler::OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering)
{
    wxShapeCanvas* canvas = Canvas();
    AX_LineEditSink& sink = AX_GetLineEditSink();
    if (!canvas || !line || !sink.HasDocument(*canvas))
        return;
    wxShape& shape = *GetShape();
    std::unique_ptr<wxLineShape> lineClone = CloneOf(*line);
    std::unique_ptr<wxShape> shapeClone(shape.CreateNewCopy(true, true));
    if (!lineClone || !shapeClone)
        return;
    // A line from the shape to itself has its target end changed.
    if (line->GetTo() == &shape)
        lineClone->SetAttachmentTo(attachment);
    else
        lineClone->SetAttachmentFrom(attachment);
    shapeClone->ApplyAttachmentOrdering(ordering);
    AX_LineCommand command{"Change attachment", {}, {}};
    command.steps.push_back({AX_StepLineAttachment, std::move(lineClone), line});
    command.steps.push_back({AX_StepLineOrder, std::move(shapeClone), &shape});
    sink.Submit(*canvas, std::move(command));
}

void AX_EvtHandler::SetLineMode(int kind)
{
    m_lineMode = true;
    m_relationKind = static_cast<uint8_t>(kind);
}

void AX_EvtHandler::ClearLineMode()
{
    m_lineMode = false;
    m_relationKind = 0;
}

void AX_EvtHandler::CopyData(wxShapeEvtHandler& copy)
{
    // Only another AX_EvtHandler receives the line mode and kind.
    if (auto* target = dynamic_cast<AX_EvtHandler*>(&copy))
    {
        target->m_lineMode = m_lineMode;
        target->m_relationKind = m_relationKind;
    }
}

void AX_AttachEvtHandler(wxShape& shape)
{
    wxShapeEvtHandler* old = shape.GetEventHandler();
    // The new handler's previous handler is the shape itself; an old handler other than the shape
    // gets OnDelete after the swap.
    shape.SetEventHandler(new AX_EvtHandler(&shape, &shape));
    if (old && old != &shape)
        old->OnDelete();
}
