// New lines drawn with the mouse: every relation kind under the connection rules, bends on the empty canvas, messages.
#include "canvas/EditingFixture.h"

#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/TextShape.h"

#include "shapelib/shape/ControlPoint.h"

#include <wx/dcclient.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Places two classes on the top row, a note and a text on the middle row, and initial, normal and
// final states on the bottom row, each keyed by one letter so that cases can name their ends.
class LineDrawingTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        shapes["A"] = PlaceBox(80, 80);
        shapes["B"] = PlaceBox(280, 80);
        shapes["N"] = Place(WithText(new AX_NoteShape, "a note"));
        shapes["T"] = Place(WithText(new AX_TextShape, "{ordered}"));
        shapes["I"] = PlaceState(AX_StateShape::Initial, 80, 380);
        shapes["S"] = PlaceState(AX_StateShape::Normal, 280, 380);
        shapes["F"] = PlaceState(AX_StateShape::Final, 480, 380);
        // The note and text are moved after placing, straight through the canvas, which records no
        // command.
        MoveTo(shapes["N"], 80, 230);
        MoveTo(shapes["T"], 280, 230);
    }
    template <class Shape>
    static Shape* WithText(Shape* shape, const wxString& text)
    {
        shape->SetText(text);
        return shape;
    }
    // The position is set before Place, so the state is added where it belongs.
    wxShape* PlaceState(int type, double x, double y)
    {
        auto* state = new AX_StateShape;
        state->SetStateType(type);
        state->SetX(x);
        state->SetY(y);
        return Place(state);
    }
    void MoveTo(wxShape* shape, double x, double y)
    {
        // The DC is prepared by the canvas so the move draws with the canvas's scroll offset.
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        shape->Move(dc, x, y);
    }
    // Draws a line of kind with the mouse, pressed on from and released on to.
    void DrawLine(int kind, wxShape* from, wxShape* to)
    {
        palette.lineKind = kind;
        // The press is on from's centre, the path passes 10 pixels off it, and the release is on
        // to's centre, with centres truncated to whole pixels.
        const wxPoint a(static_cast<int>(from->GetX()), static_cast<int>(from->GetY()));
        const wxPoint b(static_cast<int>(to->GetX()), static_cast<int>(to->GetY()));
        Drag({a, {a.x + 10, a.y + 10}, b});
    }
    // The last line the drawing added, or null.
    wxLineShape* NewestLine() const
    {
        const oglShapeList& list = document->GetAXDiagram()->GetShapeList();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (auto* line = dynamic_cast<wxLineShape*>(*it))
                return line;
        return nullptr;
    }

    std::map<std::string, wxShape*> shapes;
};

// Stands in for the message shapes of sequence diagrams: records what it was given.
struct MessageRecorder
{
    // Keeps a copy of the request and answers with a plain relationship line that has fresh ids,
    // an editing handler, the requested points and both ends.
    std::unique_ptr<wxLineShape> Make(wxShapeCanvas&, AX_NewMessage& message)
    {
        made.push_back(message);
        auto line = std::make_unique<AX_RelationshipShape>();
        line->AssignNewIds();
        AX_AttachEvtHandler(*line);
        line->SetLinePoints(message.points);
        line->SetFrom(message.from);
        line->SetTo(message.to);
        return line;
    }
    std::vector<AX_NewMessage> made;
};
} // namespace

TEST_F(LineDrawingTest, EveryKindUnderTheConnectionRules)
{
    struct Case
    {
        int kind;
        const char* from;
        const char* to;
        std::vector<wxString> messages; // shown, in order
        bool made;
    };
    // Each case names its kind, its ends, the messages expected in order and whether a line
    // results; refused cases leave neither a command nor a pending line.
    const std::vector<Case> cases = {
        {1, "A", "N", {}, true},
        {1, "T", "A", {}, true},
        {1, "A", "B", {"Anchor must attach to a note or text."}, false},
        {2, "A", "B", {}, true},
        {2, "A", "N", {"Cannot attach to a note or text."}, false},
        {2, "T", "A", {"Cannot attach to a note or text."}, false},
        {3, "A", "B", {}, true},
        {3, "A", "A", {}, false}, // refused silently: a self line needs a bend
        {4, "A", "B", {}, true},
        {5, "B", "A", {}, true},
        {6, "A", "B", {}, true},
        {6, "A", "A", {"Cannot attach to self."}, false},
        {7, "A", "B", {}, true},
        {7, "B", "B", {"Cannot attach to self."}, false},
        {11, "I", "S", {}, true},
        {11, "S", "F", {}, true},
        {11, "S", "I", {"Cannot create transition to initial state."}, false},
        {11, "F", "S", {"Cannot create transition from final state."}, false},
        {11,
         "F",
         "I",
         {"Cannot create transition to initial state.", "Cannot create transition from final state."},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.from + " -> " + c.to);
        // The prompt record is emptied so each case sees only its own messages.
        fixture.prompt.shown.clear();
        const size_t before = CommandCount();
        // A line that is made must select the pointer tool exactly once.
        const int pointer = palette.pointerSelected;
        DrawLine(c.kind, shapes[c.from], shapes[c.to]);
        EXPECT_EQ(fixture.prompt.shown, c.messages);
        EXPECT_FALSE(AnyCapture());
        EXPECT_FALSE(canvas->GetOutlineOverlay().IsShown());
        // Whether the line is made or refused, none is left waiting for more bends and the source
        // shape is out of line mode.
        EXPECT_EQ(canvas->GetLineShape(), nullptr);
        EXPECT_FALSE(static_cast<AX_EvtHandler*>(shapes[c.from]->GetEventHandler())->IsLineMode());
        if (!c.made)
        {
            EXPECT_EQ(CommandCount(), before);
            continue;
        }
        ASSERT_EQ(CommandCount(), before + 1);
        EXPECT_EQ(LastCommandName(), "Line");
        EXPECT_EQ(palette.pointerSelected, pointer + 1);
        auto* line = dynamic_cast<AX_BaseRelationshipShape*>(NewestLine());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->GetRelationKind(), c.kind);
        // Only kind 11 yields a transition shape.
        EXPECT_EQ(c.kind == 11, dynamic_cast<AX_TransitionShape*>(line) != nullptr);
        EXPECT_EQ(line->GetFrom(), shapes[c.from]);
        EXPECT_EQ(line->GetTo(), shapes[c.to]);
        EXPECT_TRUE(line->Selected());
        EXPECT_TRUE(dynamic_cast<AX_EvtHandler*>(line->GetEventHandler()));
        // Undo removes the line, so the next case starts from the same diagram.
        ASSERT_TRUE(document->GetCommandProcessor()->Undo());
        EXPECT_NE(NewestLine(), line);
    }
}

// A line's properties confirmed, undone and redone: the arrowheads keep their
// ids, so each step saves the bytes of the state it returns to.
TEST_F(LineDrawingTest, PropertyEditsOfLinesUndoToTheBytesBefore)
{
    struct Case
    {
        const char* name;
        int kind;
        const char* from;
        const char* to;
        std::function<void(wxShape&)> edit;
    };
    // The first case confirms without changing anything, so its undo and redo must still reproduce
    // identical bytes.
    const std::vector<Case> cases = {
        {"unchanged association", 3, "A", "B", [](wxShape&) {}},
        {"association label and ends", 3, "A", "B",
         [](wxShape& shape) {
             auto& line = dynamic_cast<AX_RelationshipShape&>(shape);
             line.SetLineName("owns");
             line.SetRoleFrom("owner");
             line.SetMultiTo("0..*");
             line.SetNavigable(false);
         }},
        {"aggregation made composition", 4, "B", "A",
         [](wxShape& shape) { dynamic_cast<AX_RelationshipShape&>(shape).SetComposition(true); }},
        {"transition", 11, "S", "F",
         [](wxShape& shape) {
             auto& line = dynamic_cast<AX_TransitionShape&>(shape);
             line.SetEvent("pay");
             line.SetGuard("amount > 0");
             line.SetAction("ship()");
         }},
    };
    // Lines drawn by earlier cases stay in the diagram, so each later edit is checked on a diagram
    // that holds them too.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DrawLine(c.kind, shapes[c.from], shapes[c.to]);
        wxLineShape* line = NewestLine();
        ASSERT_NE(line, nullptr);
        CheckPropertyEditBytes(*line, c.edit);
    }
}

TEST_F(LineDrawingTest, AnchorEndsOnALineOtherKindsTreatALineAsEmptyCanvas)
{
    DrawLine(2, shapes["A"], shapes["B"]);
    wxLineShape* dependency = NewestLine();
    ASSERT_TRUE(dependency);
    view->SelectAll(false);
    // The dependency runs from (80, 80) to (280, 80), so its middle is (180, 80).
    const wxPoint middle(180, 80);
    palette.lineKind = 1;
    // The anchor, kind 1, starts at the note and is released on that middle, so it ends on the
    // dependency line itself.
    Drag({{80, 230}, {100, 200}, middle});
    wxLineShape* anchor = NewestLine();
    ASSERT_NE(anchor, dependency);
    EXPECT_EQ(anchor->GetTo(), dependency);
    view->SelectAll(false);
    // A generalization released on the line gets a bend there and waits.
    palette.lineKind = 6;
    Drag({{280, 380}, {260, 300}, middle});
    EXPECT_EQ(canvas->GetLineShape(), shapes["S"]);
    // The click on A ends the waiting line, and its two ends plus the one bend make three points.
    Click(80, 80);
    EXPECT_EQ(NewestLine()->GetFrom(), shapes["S"]);
    EXPECT_EQ(NewestLine()->GetTo(), shapes["A"]);
    EXPECT_EQ(NewestLine()->GetLineControlPoints().size(), 3u);
}

// A line of kind 2 released on empty canvas at (150, 150) stays pending from A with that point as
// its first bend, and the mouse is let go.
TEST_F(LineDrawingTest, BendsOnTheEmptyCanvasUntilAClickLandsOnAShape)
{
    palette.lineKind = 2;
    Drag({{80, 80}, {100, 120}, {150, 150}});
    EXPECT_EQ(canvas->GetLineShape(), shapes["A"]);
    EXPECT_FALSE(AnyCapture());
    // Moving anywhere moves the rubber line; a press on empty canvas adds a bend.
    Send(wxEVT_MOTION, 200, 160, false);
    EXPECT_TRUE(canvas->GetOutlineOverlay().IsShown());
    SaveCanvasPicture("pending_line_with_bend.png");
    // The press and release at (220, 160) hit nothing, so they add a second bend and the line
    // keeps waiting.
    Send(wxEVT_LEFT_DOWN, 220, 160, true);
    Send(wxEVT_LEFT_UP, 220, 160, false);
    EXPECT_EQ(canvas->GetLineShape(), shapes["A"]);
    Send(wxEVT_MOTION, 270, 100, false);
    // The press at B's centre, (280, 80), ends the line on B and hides the rubber line.
    Send(wxEVT_LEFT_DOWN, 280, 80, true);
    Send(wxEVT_LEFT_UP, 280, 80, false);
    EXPECT_EQ(canvas->GetLineShape(), nullptr);
    EXPECT_FALSE(canvas->GetOutlineOverlay().IsShown());
    wxLineShape* line = NewestLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetTo(), shapes["B"]);
    const std::vector<wxRealPoint>& points = line->GetLineControlPoints();
    // The four points are the two ends and the bends at (150, 150) and (220, 160), in the order
    // they were made.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], wxRealPoint(150, 150));
    EXPECT_EQ(points[2], wxRealPoint(220, 160));
    SaveCanvasPicture("line_with_two_bends.png");

    // A self association: one bend outside the class, then a click on it.
    view->SelectAll(false);
    palette.lineKind = 3;
    // The release at (20, 20), outside A, gives the bend that the direct A to A case lacked, and
    // the click on A then completes a self association through it.
    Drag({{80, 80}, {60, 40}, {20, 20}});
    Click(80, 80);
    EXPECT_EQ(LastCommandName(), "Line");
    EXPECT_EQ(NewestLine()->GetFrom(), shapes["A"]);
    EXPECT_EQ(NewestLine()->GetTo(), shapes["A"]);
}

TEST_F(LineDrawingTest, MessagesToSelfAndMessagesAbandonedOnTheEmptyCanvas)
{
    // The recorder takes over as message maker, and the earlier maker is restored at the end.
    MessageRecorder recorder;
    const AX_MessageMaker previous = AX_SetMessageMaker(
        [&recorder](wxShapeCanvas& on, AX_NewMessage& message) { return recorder.Make(on, message); });
    // Released anywhere, a message to self ends on its own shape.
    palette.lineKind = 9;
    // Kind 9 is pressed on A and released at (400, 200) on empty canvas; the recorder sees A as
    // both ends, with a bend at the release point and another 20 pixels below it.
    Drag({{80, 80}, {120, 120}, {400, 200}});
    ASSERT_EQ(recorder.made.size(), 1u);
    const AX_NewMessage& self = recorder.made[0];
    EXPECT_EQ(self.kind, 9);
    EXPECT_EQ(self.from, shapes["A"]);
    EXPECT_EQ(self.to, shapes["A"]);
    ASSERT_EQ(self.points.size(), 4u);
    EXPECT_EQ(self.points[1], wxRealPoint(400, 200));
    EXPECT_EQ(self.points[2], wxRealPoint(400, 220));
    EXPECT_EQ(self.points[3], wxRealPoint(-999, -999));
    // The recorder's line is still added through the usual Line command.
    EXPECT_EQ(LastCommandName(), "Line");
    // A message released on empty canvas is given up.
    const size_t before = CommandCount();
    palette.lineKind = 8;
    // Kind 8 released at (450, 250) on empty canvas adds no command and leaves B out of line mode.
    Drag({{280, 80}, {300, 120}, {450, 250}});
    EXPECT_EQ(CommandCount(), before);
    EXPECT_EQ(canvas->GetLineShape(), nullptr);
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(shapes["B"]->GetEventHandler())->IsLineMode());
    // Without a maker no message is made.
    AX_SetMessageMaker(nullptr);
    // Even when pressed on A and released on B, kind 8 makes nothing while no maker is set.
    DrawLine(8, shapes["A"], shapes["B"]);
    EXPECT_EQ(CommandCount(), before);
    AX_SetMessageMaker(previous);
}

TEST_F(LineDrawingTest, LostCaptureDuringAnEndDragLeavesTheLineAsItWas)
{
    // The end handle of the new, selected dependency is dragged 20 right and 60 down; losing the
    // mouse mid-drag must leave the line's end, its label and the history as they were.
    DrawLine(2, shapes["A"], shapes["B"]);
    wxLineShape* line = NewestLine();
    ASSERT_TRUE(line && line->Selected());
    wxControlPoint* end = nullptr;
    for (const auto& handle : line->GetControlPoints())
        if (handle->m_type == CONTROL_POINT_ENDPOINT_TO)
            end = handle.get();
    ASSERT_TRUE(end);
    const size_t before = CommandCount();
    const int x = static_cast<int>(end->GetX()), y = static_cast<int>(end->GetY());
    Send(wxEVT_LEFT_DOWN, x, y, true);
    Send(wxEVT_MOTION, x + 20, y + 60, true);
    // During the end drag, the line's own handler is in line mode.
    EXPECT_TRUE(static_cast<AX_EvtHandler*>(line->GetEventHandler())->IsLineMode());
    LoseCapture();
    // The release after the loss still reaches the canvas but must not reconnect the end.
    Send(wxEVT_LEFT_UP, x + 20, y + 60, false);
    EXPECT_FALSE(static_cast<AX_EvtHandler*>(line->GetEventHandler())->IsLineMode());
    EXPECT_FALSE(line->GetDisableLabel());
    EXPECT_EQ(CommandCount(), before);
    EXPECT_EQ(line->GetTo(), shapes["B"]);
}
