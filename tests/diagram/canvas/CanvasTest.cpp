// The diagram canvas under the mouse: selecting, rubber band, moving and resizing with undo, and clean ends of
// gestures.
#include "canvas/EditingFixture.h"

#include "shapes/PropertyEditor.h"
#include "shapes/lines/RelationshipShape.h"

#include "shapelib/shape/ControlPoint.h"

#include <algorithm>

namespace
{
// Selection is checked in two places, the view's list and the shape's own flag, so the test fails
// if either one is updated without the other.
bool InSelection(const AX_DiagramView& view, wxShape* shape)
{
    return view.IsInSelection(shape) && shape->Selected();
}

// The handle of shape at the given corner offset signs (-1, 0, 1).
wxControlPoint* HandleAt(wxShape& shape, int sx, int sy)
{
    // Only the signs of each handle's offsets from the centre are compared, so (1, 1) finds the
    // handle right of and below the centre at any box size; the first match wins, and null comes
    // back when the shape has no such handle, as when it is not selected.
    for (const auto& owned : shape.GetControlPoints())
    {
        wxControlPoint* handle = owned.get();
        const int hx = handle->m_xoffset > 0 ? 1 : handle->m_xoffset < 0 ? -1 : 0;
        const int hy = handle->m_yoffset > 0 ? 1 : handle->m_yoffset < 0 ? -1 : 0;
        if (hx == sx && hy == sy)
            return handle;
    }
    return nullptr;
}
} // namespace

// Shift toggles one shape in or out, a plain click on a selected shape empties the selection, a
// second plain click selects that shape alone, and a Ctrl click changes neither the selection nor
// the history.
TEST_F(EditingTest, ClicksSelectAloneShiftTogglesAndCtrlChangesNothing)
{
    wxShape* a = PlaceBox(100, 100);
    wxShape* b = PlaceBox(250, 100);
    Click(100, 100);
    EXPECT_TRUE(InSelection(*view, a));
    Click(250, 100, true);
    EXPECT_TRUE(InSelection(*view, a));
    EXPECT_TRUE(InSelection(*view, b));
    Click(250, 100, true);
    EXPECT_FALSE(b->Selected());
    EXPECT_FALSE(view->IsInSelection(b));
    // A plain click on the selected shape deselects everything, that shape too.
    Click(250, 100, true);
    Click(100, 100);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(view->GetSelection().empty());
    Click(100, 100);
    EXPECT_EQ(view->GetSelection(), oglShapeList{a});
    // One set of handles only.
    EXPECT_EQ(a->GetControlPoints().size(), 8u);
    // Send has no Ctrl flag, so the Ctrl click on b is built by hand, with the release carrying no
    // button-down state.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(250, 100));
    down.m_leftDown = true;
    down.m_controlDown = true;
    canvas->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(250, 100));
    up.m_controlDown = true;
    canvas->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(view->GetSelection(), oglShapeList{a});
    EXPECT_EQ(CommandCount(), 2u); // the two placements only
}

// Both bands cover the same rectangle drawn from opposite corners, so the selection must not
// depend on the direction of the drag.
TEST_F(EditingTest, RubberBandSelectsCentresInsideEitherWayEdgesIncluded)
{
    wxShape* a = PlaceBox(100, 100);
    wxShape* b = PlaceBox(200, 100);
    wxShape* c = PlaceBox(300, 300, 120, 80);
    struct Band
    {
        wxPoint from, to;
    };
    // b's centre lies on the band's right edge; c's box is crossed but not its centre.
    for (const Band& band : {Band{{60, 60}, {200, 250}}, Band{{200, 250}, {60, 60}}})
    {
        // Each pass starts from an empty selection, so the second band cannot inherit the first
        // band's result.
        view->SelectAll(false);
        // The gesture passes a point 20 pixels down and right of the press before it ends at the
        // opposite corner.
        Drag({band.from, {band.from.x + 20, band.from.y + 20}, band.to});
        EXPECT_TRUE(InSelection(*view, a));
        EXPECT_TRUE(InSelection(*view, b));
        EXPECT_FALSE(c->Selected());
        EXPECT_EQ(view->GetSelection().size(), 2u);
        EXPECT_FALSE(canvas->GetOutlineOverlay().IsShown());
    }
    // A second band over a selected shape leaves one set of handles.
    Drag({{60, 60}, {80, 80}, {150, 150}});
    EXPECT_EQ(a->GetControlPoints().size(), 8u);
    // The band from (60, 60) to (150, 150) covers only a, yet b stays selected: the band adds to
    // the selection, and a, already in it, is not added twice.
    EXPECT_EQ(view->GetSelection().size(), 2u);
}

// Two selected boxes joined by a line with one bend move together, bend included, in one command,
// while the unselected box stays where it is.
TEST_F(EditingTest, DraggingMovesTheSelectionInOneUndoableMove)
{
    wxShape* a = PlaceBox(100, 100);
    wxShape* b = PlaceBox(300, 100);
    wxShape* alone = PlaceBox(100, 300);
    auto* bent = new AX_RelationshipShape;
    // The middle point (200, 200) is the only bend, and the test later expects it at (240, 225),
    // moved by the same (40, 25) as the boxes.
    std::vector<wxRealPoint> points{{-999, -999}, {200, 200}, {-999, -999}};
    bent->SetLinePoints(points);
    bent->SetNewLineKind(2);
    bent->SetFrom(a);
    bent->SetTo(b);
    AX_AttachEvtHandler(*bent);
    // The line is added through its own command, so it is already in the diagram and the history
    // before the selection clicks.
    Submit(*document, new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLine, bent, nullptr)));
    Click(100, 100);
    Click(300, 100, true);
    // The count is taken after the two clicks, which add no command, so only the drag's own
    // command can raise it.
    const size_t before = CommandCount();
    // The drag moves by as much as the mouse went from the press, on the
    // grid of 5 (24 pixels down make 25).
    Send(wxEVT_LEFT_DOWN, 100, 100, true);
    Send(wxEVT_MOTION, 100, 104, true);
    Send(wxEVT_MOTION, 120, 114, true);
    Send(wxEVT_MOTION, 140, 124, true);
    // While the button is held, the canvas keeps the mouse and draws the moving outlines on its
    // overlay instead of moving the shapes.
    EXPECT_TRUE(canvas->HasCapture());
    EXPECT_TRUE(canvas->GetOutlineOverlay().IsShown());
    SaveCanvasPicture("move_outlines_mid_drag.png");
    // Nothing moves before the release.
    EXPECT_EQ(a->GetX(), 100);
    // The release at (140, 124) follows a press at (100, 100), an offset of (40, 24) snapped to
    // (40, 25), so a lands on (140, 125) and b on (340, 125).
    Send(wxEVT_LEFT_UP, 140, 124, false);
    EXPECT_FALSE(canvas->GetOutlineOverlay().IsShown());
    // Both boxes and the bend share this single command.
    ASSERT_EQ(CommandCount(), before + 1);
    EXPECT_EQ(LastCommandName(), "Move");
    EXPECT_EQ(a->GetX(), 140);
    EXPECT_EQ(a->GetY(), 125);
    EXPECT_EQ(b->GetX(), 340);
    EXPECT_EQ(b->GetY(), 125);
    EXPECT_EQ(alone->GetX(), 100);
    ASSERT_EQ(bent->GetLineControlPoints().size(), 3u);
    EXPECT_EQ(bent->GetLineControlPoints()[1], wxRealPoint(240, 225));
    SaveCanvasPicture("moved_selection.png");
    // One undo puts both boxes and the bend back, because a single command moved them.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(a->GetX(), 100);
    EXPECT_EQ(b->GetX(), 300);
    EXPECT_EQ(b->GetY(), 100);
    EXPECT_EQ(bent->GetLineControlPoints()[1], wxRealPoint(200, 200));
}

// A shape outside the selection moves alone; a drag stops where the first
// moving box meets the left or top edge of the diagram.
TEST_F(EditingTest, DragMovesAnUnselectedShapeAloneAndStopsAtTheEdges)
{
    wxShape* a = PlaceBox(100, 100);
    wxShape* b = PlaceBox(300, 100);
    wxShape* alone = PlaceBox(100, 300);
    Click(100, 100);
    Click(300, 100, true);
    // The press lands on the unselected box, so only that box moves, by (30, 20), while a and b
    // stay selected where they are.
    Drag({{100, 300}, {110, 305}, {130, 320}});
    EXPECT_EQ(LastCommandName(), "Move");
    EXPECT_EQ(alone->GetX(), 130);
    EXPECT_EQ(alone->GetY(), 320);
    EXPECT_EQ(wxRealPoint(a->GetX(), a->GetY()), wxRealPoint(100, 100));
    EXPECT_EQ(wxRealPoint(b->GetX(), b->GetY()), wxRealPoint(300, 100));

    // w and h are the box's full bounding size, so a centre stopped at half of each puts the box's
    // left and top edges on 0.
    double w = 0, h = 0;
    alone->GetBoundingBoxMax(&w, &h);
    Send(wxEVT_LEFT_DOWN, 130, 320, true);
    Send(wxEVT_MOTION, 100, 300, true);
    // The motion to (-200, -300) would carry the box far past the corner, but the move is held
    // where the box touches both edges.
    Send(wxEVT_MOTION, -200, -300, true);
    SaveCanvasPicture("move_held_at_the_edge.png");
    Send(wxEVT_LEFT_UP, -200, -300, false);
    EXPECT_EQ(alone->GetX(), w / 2);
    EXPECT_EQ(alone->GetY(), h / 2);

    // The selection moves as one: the first box to reach an edge holds all.
    Drag({{100, 100}, {90, 90}, {-100, -50}});
    // a is dragged by (-200, -150) and reaches the left edge first, so the whole selection moves
    // only as far as a can, and b keeps its 200 pixel lead to the right.
    EXPECT_EQ(a->GetX(), w / 2);
    EXPECT_EQ(a->GetY(), h / 2);
    EXPECT_EQ(b->GetX(), w / 2 + 200);
    EXPECT_EQ(b->GetY(), h / 2);
}

// The box is 80 by 60 at (200, 200), so its top left corner is (160, 170); with centre resizing
// off, dragging the lower right handle moves only that corner.
TEST_F(EditingTest, HandleDragResizesFromTheOppositeCornerAndUndoes)
{
    wxShape* box = PlaceBox(200, 200, 80, 60);
    box->SetCentreResize(false);
    Click(200, 200);
    wxControlPoint* corner = HandleAt(*box, 1, 1);
    ASSERT_TRUE(corner);
    const int hx = static_cast<int>(corner->GetX()), hy = static_cast<int>(corner->GetY());
    // The handle is pulled by (40, 20), and the expected size is measured from the fixed corner
    // (160, 170) to the release point, within one pixel for the handle position's rounding.
    Drag({{hx, hy}, {hx + 10, hy + 10}, {hx + 40, hy + 20}});
    EXPECT_EQ(LastCommandName(), "Size");
    double w = 0, h = 0;
    box->GetBoundingBoxMin(&w, &h);
    EXPECT_NEAR(w, hx + 40 - 160, 1);
    EXPECT_NEAR(h, hy + 20 - 170, 1);
    // The top left corner stays where it was.
    EXPECT_NEAR(box->GetX() - w / 2, 160, 1);
    EXPECT_NEAR(box->GetY() - h / 2, 170, 1);
    // Undo brings back the original width of 80 and the centre x of 200.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    box->GetBoundingBoxMin(&w, &h);
    EXPECT_NEAR(w, 80, 1);
    EXPECT_NEAR(box->GetX(), 200, 1e-9);
}

// A move, a rubber band on empty canvas at (400, 400) and a new line of kind 3 from a are each cut
// short by losing the mouse; none may leave a capture, outlines, line mode, a pending line or a
// command behind.
TEST_F(EditingTest, LostCaptureEndsEveryGestureWithoutAnEdit)
{
    wxShape* a = PlaceBox(100, 100);
    PlaceBox(300, 100);
    const size_t before = CommandCount();
    struct Gesture
    {
        const char* name;
        wxPoint press;
        int lineKind;
    };
    for (const Gesture& gesture :
         {Gesture{"move", {100, 100}, 0}, Gesture{"band", {400, 400}, 0}, Gesture{"line", {100, 100}, 3}})
    {
        SCOPED_TRACE(gesture.name);
        // A nonzero kind makes the palette report a line tool, so the press on a starts a line
        // instead of a move.
        palette.lineKind = gesture.lineKind;
        Send(wxEVT_LEFT_DOWN, gesture.press.x, gesture.press.y, true);
        Send(wxEVT_MOTION, gesture.press.x + 30, gesture.press.y + 30, true);
        EXPECT_TRUE(canvas->HasCapture());
        LoseCapture();
        EXPECT_FALSE(AnyCapture());
        EXPECT_FALSE(canvas->GetOutlineOverlay().IsShown());
        // The release that follows the loss must not finish the gesture it belonged to.
        Send(wxEVT_LEFT_UP, gesture.press.x + 30, gesture.press.y + 30, false);
        EXPECT_EQ(CommandCount(), before);
        EXPECT_FALSE(static_cast<AX_EvtHandler*>(a->GetEventHandler())->IsLineMode());
        EXPECT_EQ(canvas->GetLineShape(), nullptr);
    }
    // The palette is set back to the pointer by hand before the closing move drag.
    palette.lineKind = 0;
    EXPECT_EQ(a->GetX(), 100);
    // The canvas takes new gestures afterwards.
    Drag({{100, 100}, {120, 120}, {130, 140}});
    EXPECT_EQ(LastCommandName(), "Move");
}

// A press, drag and release with the right button over a box neither moves it, records a command
// nor keeps the mouse.
TEST_F(EditingTest, RightDragOnAShapeDoesNothing)
{
    wxShape* a = PlaceBox(100, 100);
    const size_t before = CommandCount();
    SendRight(wxEVT_RIGHT_DOWN, 100, 100, true);
    SendRight(wxEVT_MOTION, 150, 150, true);
    SendRight(wxEVT_RIGHT_UP, 150, 150, false);
    EXPECT_EQ(a->GetX(), 100);
    EXPECT_EQ(CommandCount(), before);
    EXPECT_FALSE(AnyCapture());
}

namespace
{
// Widens the shape it edits, or cancels.
class WideningDialogs : public AX_PropertyDialogs
{
public:
    // Records the shape it was handed and, only when confirm is set, resizes that shape to 150 by
    // 40; the return value plays the part of the dialog's OK or Cancel.
    bool ShowShapeDialog(wxShape* shape, wxDiagram*) override
    {
        edited = shape;
        if (confirm)
            shape->SetSize(150, 40);
        return confirm;
    }
    // The diagram dialog is not used here and always reports Cancel.
    bool ShowDiagramDialog(wxDiagram*, AX_DiagramRec&) override { return false; }
    bool confirm = true;
    wxShape* edited = nullptr;
};
} // namespace

// A right click on b selects b alone and drops a; a cancelled double click records nothing, and a
// confirmed one records one undoable edit.
TEST_F(EditingTest, RightClickSelectsAloneAndDoubleClickEditsAClone)
{
    wxShape* a = PlaceBox(100, 100);
    wxShape* b = PlaceBox(250, 100);
    Click(100, 100);
    SendRight(wxEVT_RIGHT_DOWN, 250, 100, true);
    SendRight(wxEVT_RIGHT_UP, 250, 100, false);
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(view->GetSelection(), oglShapeList{b});

    WideningDialogs dialogs;
    AX_PropertyDialogs* previous = AX_SetPropertyDialogs(&dialogs);
    const size_t before = CommandCount();
    dialogs.confirm = false;
    // The cancelled case comes first: the dialog still runs, but no command may follow.
    Send(wxEVT_LEFT_DCLICK, 100, 100, true);
    EXPECT_EQ(CommandCount(), before);
    dialogs.confirm = true;
    Send(wxEVT_LEFT_DCLICK, 100, 100, true);
    // The dialogs object lives on the stack, so the previous one is put back before any ASSERT
    // could end the test early.
    AX_SetPropertyDialogs(previous);
    // The dialog had a clone; the command put the change on the shape.
    EXPECT_NE(dialogs.edited, a);
    EXPECT_EQ(LastCommandName(), "Edit properties");
    double w = 0, h = 0;
    a->GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 150);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    a->GetBoundingBoxMin(&w, &h);
    // 60 is the default width PlaceBox gives a box.
    EXPECT_EQ(w, 60);
}
