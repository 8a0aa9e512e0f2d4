// The canvas under mouse events: clicks, drags of shapes, handles and line
// ends, the tolerance, finding shapes, and gestures that end cleanly.
#include "ShapelibTestSupport.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapelib/shape/ControlPoint.h"

#include "support/MouseGesture.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
// Counts clicks and selects its shape on a left click, as a program would.
class ClickHandler : public wxShapeEvtHandler
{
public:
    explicit ClickHandler(wxShape* shape) : wxShapeEvtHandler(shape, shape) {}
    void OnLeftClick(double x, double y, int keys, int attachment) override
    {
        clicks++;
        lastKeys = keys;
        lastAttachment = attachment;
        GetShape()->Select(true);
        wxShapeEvtHandler::OnLeftClick(x, y, keys, attachment);
    }
    void OnLeftDoubleClick(double, double, int, int) override { doubleClicks++; }
    int clicks = 0;
    int doubleClicks = 0;
    int lastKeys = -1;
    int lastAttachment = -1;
};

// Records the canvas-level events.
class RecordingCanvas : public wxShapeCanvas
{
public:
    explicit RecordingCanvas(wxWindow* parent) : wxShapeCanvas(parent, wxID_ANY, wxPoint(0, 0), wxSize(500, 400)) {}
    void OnLeftClick(double, double, int) override { log += "click "; }
    void OnBeginDragLeft(double, double, int) override { log += "begin "; }
    void OnDragLeft(bool draw, double, double, int) override { log += draw ? "draw " : "erase "; }
    void OnEndDragLeft(double, double, int) override { log += "end"; }
    void OnRightClick(double, double, int keys) override { log += "rclick" + std::to_string(keys) + " "; }
    void OnBeginDragRight(double, double, int) override { log += "rbegin "; }
    void OnDragRight(bool draw, double, double, int) override { log += draw ? "rdraw " : "rerase "; }
    void OnEndDragRight(double, double, int) override { log += "rend"; }
    std::string log;
};

class ShapeCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(520, 440));
        m_canvas = new RecordingCanvas(m_frame);
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_frame->Show();
    }

    void TearDown() override
    {
        EXPECT_FALSE(m_canvas->HasCapture());
        m_diagram.DeleteAllShapes();
        delete m_frame;
    }

    wxRectangleShape* AddRect(double x, double y, double w, double h, bool clicks = true)
    {
        wxRectangleShape* rect = MakeRect(x, y, w, h).release();
        if (clicks)
        {
            auto* handler = new ClickHandler(rect);
            rect->SetEventHandler(handler);
        }
        rect->AddToCanvas(m_canvas);
        return rect;
    }

    wxLineShape* AddLine(wxShape& from, wxShape& to, int attachFrom = 0, int attachTo = 0)
    {
        wxLineShape* line = Connect(from, to, attachFrom, attachTo).release();
        line->AddToCanvas(m_canvas);
        PlaceLine(*line);
        return line;
    }

    // A line from a box at (100, 100) to one at (300, 100), with text in
    // region; the second box in *to when asked.
    wxLineShape* AddLabelledLine(const wxString& text, int region, wxRectangleShape** to = nullptr)
    {
        wxRectangleShape* a = AddRect(100, 100, 40, 40, false);
        wxRectangleShape* b = AddRect(300, 100, 40, 40, false);
        wxLineShape* line = AddLine(*a, *b);
        ScratchDC scratch;
        line->FormatText(scratch.dc, text, region);
        if (to)
            *to = b;
        return line;
    }

    void Send(wxEventType type, int x, int y, bool leftDown, bool rightDown = false, bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.m_rightDown = rightDown;
        event.m_shiftDown = shift;
        event.SetEventObject(m_canvas);
        m_canvas->GetEventHandler()->ProcessEvent(event);
    }
    // Press, move through the points, release; all with the left button.
    void LeftGesture(std::initializer_list<wxPoint> path)
    {
        AX_LeftGesture([this](wxEventType type, int x, int y, bool leftDown) { Send(type, x, y, leftDown); }, path);
    }

    static ClickHandler& Clicks(wxShape* shape) { return *static_cast<ClickHandler*>(shape->GetEventHandler()); }

    wxDiagram m_diagram;
    wxFrame* m_frame = nullptr;
    RecordingCanvas* m_canvas = nullptr;
};

TEST_F(ShapeCanvasTest, ClickSelectsAndSmallDragIsAClick)
{
    wxRectangleShape* rect = AddRect(100, 100, 40, 40);
    LeftGesture({{100, 100}});
    EXPECT_EQ(Clicks(rect).clicks, 1);
    EXPECT_TRUE(rect->Selected());
    EXPECT_EQ(rect->GetControlPoints().size(), 8u);
    // Within the tolerance of 3 pixels a press and release stay a click.
    LeftGesture({{100, 100}, {102, 101}, {103, 97}});
    EXPECT_EQ(Clicks(rect).clicks, 2);
    EXPECT_EQ(wxRealPoint(rect->GetX(), rect->GetY()), wxRealPoint(100, 100));
    // A release over something else is no click.
    AddRect(300, 100, 40, 40);
    Send(wxEVT_LEFT_DOWN, 100, 100, true);
    Send(wxEVT_LEFT_UP, 300, 100, false);
    EXPECT_EQ(Clicks(rect).clicks, 2);
    EXPECT_EQ(m_canvas->log, "");
}

// The tolerance is in screen pixels at every zoom: at 200 % a 3-pixel move
// is 1.5 diagram units, which rounding must not turn into a drag.
TEST_F(ShapeCanvasTest, ToleranceCountsScreenPixelsAtAnyZoom)
{
    wxRectangleShape* rect = AddRect(50, 50, 40, 40);
    for (const double scale : {2.0, 0.5, 3.0})
    {
        SCOPED_TRACE(scale);
        m_canvas->SetScale(scale, scale);
        const int cx = static_cast<int>(50 * scale), cy = static_cast<int>(50 * scale);
        const int before = Clicks(rect).clicks;
        LeftGesture({{cx, cy}, {cx + 3, cy - 1}, {cx - 1, cy + 3}, {cx + 3, cy + 3}});
        EXPECT_EQ(Clicks(rect).clicks, before + 1);
        EXPECT_EQ(wxRealPoint(rect->GetX(), rect->GetY()), wxRealPoint(50, 50));
        // Four pixels are a drag at any zoom.
        LeftGesture({{cx, cy}, {cx + 4, cy}});
        EXPECT_EQ(Clicks(rect).clicks, before + 1);
        ScratchDC scratch;
        rect->Move(scratch.dc, 50, 50, false);
    }
    m_canvas->SetScale(1, 1);
}

TEST_F(ShapeCanvasTest, DragMovesAShapeAndItsLines)
{
    wxRectangleShape* a = AddRect(100, 100, 40, 40);
    wxRectangleShape* b = AddRect(300, 100, 40, 40);
    wxLineShape* line = AddLine(*a, *b);
    EXPECT_EQ(line->GetLineControlPoints().front(), wxRealPoint(120, 100));
    // The grab point is where the button went down, not where the drag
    // passed the tolerance; the drop snaps to the grid of 5.
    LeftGesture({{100, 100}, {102, 101}, {104, 100}, {120, 130}, {134, 141}});
    EXPECT_EQ(wxRealPoint(a->GetX(), a->GetY()), wxRealPoint(135, 140));
    // Three steps of 50 pixels, each far past the tolerance, move it 150.
    LeftGesture({{135, 140}, {185, 140}, {235, 140}, {285, 140}});
    EXPECT_EQ(wxRealPoint(a->GetX(), a->GetY()), wxRealPoint(285, 140));
    EXPECT_EQ(Clicks(a).clicks, 0);
    const wxRealPoint start = line->GetLineControlPoints().front();
    EXPECT_GT(start.x, 130);
    EXPECT_GE(start.y, 140 - 20);
    EXPECT_EQ(m_canvas->GetDragState(), NoDragging);
    EXPECT_FALSE(m_canvas->GetOutlineOverlay().IsShown());
}

TEST_F(ShapeCanvasTest, HandleDragResizes)
{
    wxRectangleShape* rect = AddRect(100, 100, 40, 40);
    rect->Select(true);
    // The handle on the right side sits half the width plus 4 out.
    LeftGesture({{124, 100}, {134, 100}, {144, 100}});
    EXPECT_DOUBLE_EQ(rect->GetWidth(), 88);
    EXPECT_DOUBLE_EQ(rect->GetHeight(), 40);
}

TEST_F(ShapeCanvasTest, LineEndHandleReattaches)
{
    wxRectangleShape* a = AddRect(100, 100, 40, 40, false);
    wxRectangleShape* b = AddRect(300, 100, 40, 40, false);
    a->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    b->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    wxLineShape* line = AddLine(*a, *b, 1, 3);
    ASSERT_EQ(line->GetLineControlPoints().front(), wxRealPoint(120, 100));
    line->Select(true);
    ASSERT_EQ(line->GetControlPoints().size(), 2u);
    LeftGesture({{120, 100}, {110, 90}, {100, 81}});
    EXPECT_EQ(line->GetAttachmentFrom(), 0);
    EXPECT_EQ(line->GetLineControlPoints().front(), wxRealPoint(100, 80));
}

TEST_F(ShapeCanvasTest, MiddleHandleBendsTheLine)
{
    wxRectangleShape* a = AddRect(100, 100, 40, 40, false);
    wxRectangleShape* b = AddRect(300, 100, 40, 40, false);
    wxLineShape* line = Connect(*a, *b, 0, 0, 3).release();
    line->EditLineControlPoints() = {{0, 0}, {200, 100}, {0, 0}};
    line->AddToCanvas(m_canvas);
    PlaceLine(*line);
    ASSERT_EQ(line->GetLineControlPoints()[1], wxRealPoint(200, 100));
    line->Select(true);
    LeftGesture({{200, 100}, {200, 130}, {201, 151}});
    EXPECT_EQ(line->GetLineControlPoints()[1], wxRealPoint(200, 150));
    EXPECT_FALSE(line->GetDisableLabel());
}

TEST_F(ShapeCanvasTest, LabelDragMovesTheTextWithTheLine)
{
    wxRectangleShape* b = nullptr;
    wxLineShape* line = AddLabelledLine("0..*", 4, &b);
    EXPECT_EQ(line->GetRegion(4)->GetFormattedText().size(), 1u);
    line->Select(true);
    wxLabelShape* label = line->GetLabelShape(4);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(line->GetLabelShape(0), nullptr); // no text, no label box
    ASSERT_EQ(wxRealPoint(label->GetX(), label->GetY()), wxRealPoint(280, 100));
    // Grabbed away from the line's end, where the end handle sits.
    LeftGesture({{280, 120}, {284, 120}, {294, 115}});
    EXPECT_EQ(line->GetRegion(4)->GetX(), 15); // 14 on the grid of 5
    EXPECT_EQ(line->GetRegion(4)->GetY(), -5);
    // The text keeps its offset from the end when the line moves.
    ScratchDC scratch;
    b->Move(scratch.dc, 300, 200);
    double x = 0, y = 0;
    line->GetLabelPosition(4, &x, &y);
    EXPECT_EQ(wxRealPoint(label->GetX(), label->GetY()), wxRealPoint(x + 15, y - 5));
    line->Select(false);
    EXPECT_EQ(line->GetLabelShape(4), nullptr);
}

// A label sitting on its line is the line's to double-click, as its clicks
// are: the first click selects the line and brings up the label's box under
// the pointer, and the double click that follows must still reach the line.
TEST_F(ShapeCanvasTest, DoubleClickOnALabelIsTheLines)
{
    wxLineShape* line = AddLabelledLine("go", 0);
    line->SetEventHandler(new ClickHandler(line));
    Send(wxEVT_LEFT_DOWN, 200, 100, true);
    Send(wxEVT_LEFT_UP, 200, 100, false);
    ASSERT_TRUE(line->Selected());
    wxLabelShape* label = line->GetLabelShape(0);
    ASSERT_NE(label, nullptr);
    int attachment = 0;
    ASSERT_EQ(m_canvas->FindShape(200, 100, &attachment), label);
    Send(wxEVT_LEFT_DOWN, 200, 100, true);
    Send(wxEVT_LEFT_DCLICK, 200, 100, true);
    Send(wxEVT_LEFT_UP, 200, 100, false);
    EXPECT_EQ(Clicks(line).doubleClicks, 1);
    EXPECT_EQ(Clicks(line).clicks, 1);
}

TEST_F(ShapeCanvasTest, RightButtonAndKeyFlags)
{
    wxRectangleShape* rect = AddRect(100, 100, 40, 40);
    Send(wxEVT_LEFT_DOWN, 100, 100, true, false, true);
    Send(wxEVT_LEFT_UP, 100, 100, false, false, true);
    EXPECT_EQ(Clicks(rect).lastKeys, KEY_SHIFT);
    EXPECT_EQ(Clicks(rect).lastAttachment, 0);
    Send(wxEVT_RIGHT_DOWN, 300, 300, false, true);
    Send(wxEVT_MOTION, 300, 310, false, true);
    Send(wxEVT_MOTION, 300, 320, false, true);
    Send(wxEVT_RIGHT_UP, 300, 320, false);
    // The drag begins at the press and moves to each motion in turn.
    EXPECT_EQ(m_canvas->log, "rbegin rerase rdraw rerase rdraw rerase rend");
    m_canvas->log.clear();
    Send(wxEVT_RIGHT_DOWN, 300, 300, false, true, true);
    Send(wxEVT_RIGHT_UP, 300, 300, false, false, true);
    EXPECT_EQ(m_canvas->log, "rclick1 ");
}

TEST_F(ShapeCanvasTest, DragOnEmptyCanvasOrALineGoesToTheCanvas)
{
    wxRectangleShape* a = AddRect(100, 100, 40, 40, false);
    wxRectangleShape* b = AddRect(300, 100, 40, 40, false);
    wxLineShape* line = AddLine(*a, *b);
    LeftGesture({{200, 100}, {200, 110}, {200, 120}});
    EXPECT_EQ(m_canvas->log, "begin erase draw erase draw erase end");
    EXPECT_EQ(line->GetLineControlPoints().front(), wxRealPoint(120, 100));
    m_canvas->log.clear();
    LeftGesture({{400, 300}});
    EXPECT_EQ(m_canvas->log, "click ");
}

TEST_F(ShapeCanvasTest, GesturesEndCleanly)
{
    wxRectangleShape* rect = AddRect(100, 100, 40, 40);
    // Capture lost in the middle of a drag: the drag is over.
    Send(wxEVT_LEFT_DOWN, 100, 100, true);
    Send(wxEVT_MOTION, 120, 120, true);
    EXPECT_EQ(m_canvas->GetDragState(), ContinueDraggingLeft);
    EXPECT_TRUE(m_canvas->HasCapture());
    wxMouseCaptureLostEvent lost(m_canvas->GetId());
    m_canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(m_canvas->GetDragState(), NoDragging);
    EXPECT_EQ(m_canvas->GetDraggedShape(), nullptr);
    EXPECT_FALSE(m_canvas->HasCapture());
    Send(wxEVT_LEFT_UP, 120, 120, false);
    EXPECT_EQ(rect->GetX(), 100);

    // A second button during a drag is ignored; the drag ends normally.
    Send(wxEVT_LEFT_DOWN, 100, 100, true);
    Send(wxEVT_MOTION, 110, 100, true);
    Send(wxEVT_RIGHT_DOWN, 120, 100, true, true);
    Send(wxEVT_RIGHT_UP, 120, 100, true);
    EXPECT_EQ(m_canvas->GetDragState(), ContinueDraggingLeft);
    Send(wxEVT_MOTION, 130, 100, true);
    Send(wxEVT_LEFT_UP, 130, 100, false);
    EXPECT_EQ(rect->GetX(), 130);

    // The pressed shape leaves the diagram mid-drag.
    Send(wxEVT_LEFT_DOWN, 120, 100, true);
    Send(wxEVT_MOTION, 150, 100, true);
    rect->RemoveFromCanvas(m_canvas);
    EXPECT_EQ(m_canvas->GetDragState(), NoDragging);
    EXPECT_FALSE(m_canvas->HasCapture());
    delete rect;
    Send(wxEVT_MOTION, 160, 100, true);
    Send(wxEVT_LEFT_UP, 160, 100, false);
}

TEST_F(ShapeCanvasTest, FindShapePrefersTheRightShape)
{
    wxRectangleShape* big = AddRect(200, 200, 200, 200, false);
    wxRectangleShape* left = AddRect(50, 200, 20, 20, false);
    wxLineShape* inside = Connect(*big, *big).release();
    inside->SetEnds(150, 200, 250, 200);
    inside->AddToCanvas(m_canvas);
    wxLineShape* across = Connect(*left, *big).release();
    across->SetEnds(50, 300, 350, 300);
    across->AddToCanvas(m_canvas);
    wxRectangleShape* small = AddRect(330, 300, 10, 10, false);
    int attachment = -1;
    // A line wholly inside a shape beats the shape.
    EXPECT_EQ(m_canvas->FindShape(200, 201, &attachment), inside);
    // A shape over a line beats the line.
    EXPECT_EQ(m_canvas->FindShape(330, 300, &attachment), small);
    EXPECT_EQ(m_canvas->FindShape(200, 300, &attachment), big);
    EXPECT_EQ(m_canvas->FindShape(100, 300, &attachment), big);
    EXPECT_EQ(m_canvas->FindShape(75, 300, &attachment), across);
    EXPECT_EQ(m_canvas->FindShape(200, 201, &attachment, CLASSINFO(wxRectangleShape)), big);
    EXPECT_EQ(m_canvas->FindShape(200, 201, &attachment, nullptr, inside), big);
    EXPECT_EQ(m_canvas->FindShape(450, 50, &attachment), nullptr);
    EXPECT_EQ(attachment, 0);
    EXPECT_TRUE(WhollyContains(big, big));
    EXPECT_FALSE(WhollyContains(small, big));
    EXPECT_FALSE(WhollyContains(nullptr, big));
}
} // namespace
