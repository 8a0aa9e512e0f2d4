// Composites on a canvas under mouse events: dragging the composite through
// a division, dragging a division edge handle, painting and selection.
#include "ShapelibTestSupport.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/composite/DivisionShape.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
// Each test gets a shown frame whose canvas and m_diagram point at each other, and a composite 200
// wide and 100 high centred at (200, 150), so it spans x 100 to 300. Its two divisions are centred
// at x 150 and 250 and meet at x 200.
class CompositeCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(520, 440));
        m_canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 400));
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_frame->Show();

        // 200 x 100 at (200, 150), split into two divisions side by side,
        // with a small shape in the left one.
        m_composite = new wxCompositeShape();
        m_composite->SetX(200);
        m_composite->SetY(150);
        m_composite->SetSize(200, 100, false);
        // The composite joins the canvas before its child and divisions exist;
        // EverythingIsOnTheCanvasAndPaints checks that those later shapes still end up in the
        // diagram and on this canvas.
        m_composite->AddToCanvas(m_canvas);
        m_composite->Show(true);
        // The rectangle at (130, 150) lies inside the left division; release hands it to the
        // composite through AddChild, and the diagram's DeleteAllShapes later removes it.
        m_child = MakeRect(130, 150, 20, 20).release();
        m_composite->AddChild(m_child);
        m_composite->MakeContainer();
        // MakeContainer gives the composite its first division; dividing that one leaves two
        // divisions, left and right.
        m_composite->GetDivisions()[0]->Divide(wxHORIZONTAL);
    }

    void TearDown() override
    {
        // Every gesture must end with the mouse capture released, or a later test would start with
        // a grabbed mouse.
        EXPECT_FALSE(m_canvas->HasCapture());
        // Shapes are cleared while the canvas still exists; deleting the frame destroys the
        // canvas, and m_diagram itself lives until the fixture is destroyed.
        m_diagram.DeleteAllShapes();
        delete m_frame;
    }

    void Send(wxEventType type, int x, int y, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        // Motion events count as drags only while the left button is reported down, so the release
        // alone carries false.
        event.m_leftDown = leftDown;
        event.SetEventObject(m_canvas);
        m_canvas->GetEventHandler()->ProcessEvent(event);
    }

    // The first point presses, each later point moves, and the release happens at the last point.
    // A path needs at least one point; with exactly one, no motion is sent.
    void LeftGesture(std::initializer_list<wxPoint> path)
    {
        Send(wxEVT_LEFT_DOWN, path.begin()->x, path.begin()->y, true);
        for (auto it = path.begin() + 1; it != path.end(); ++it)
            Send(wxEVT_MOTION, it->x, it->y, true);
        Send(wxEVT_LEFT_UP, (path.end() - 1)->x, (path.end() - 1)->y, false);
    }

    // at() throws on a bad index, so a missing division fails the test instead of reading past the
    // end.
    wxDivisionShape& Division(size_t i) { return *m_composite->GetDivisions().at(i); }

    wxDiagram m_diagram;
    wxFrame* m_frame = nullptr;
    wxShapeCanvas* m_canvas = nullptr;
    wxCompositeShape* m_composite = nullptr;
    wxRectangleShape* m_child = nullptr;
};
} // namespace

TEST_F(CompositeCanvasTest, EverythingIsOnTheCanvasAndPaints)
{
    const oglShapeList& shapes = m_diagram.GetShapeList();
    for (wxShape* shape : {static_cast<wxShape*>(m_composite), static_cast<wxShape*>(m_child),
                           static_cast<wxShape*>(&Division(0)), static_cast<wxShape*>(&Division(1))})
        EXPECT_NE(std::find(shapes.begin(), shapes.end(), shape), shapes.end());
    EXPECT_EQ(Division(1).GetCanvas(), m_canvas);
    m_canvas->Refresh();
    m_canvas->Update();
}

TEST_F(CompositeCanvasTest, DraggingADivisionMovesTheWholeComposite)
{
    const double x0 = m_composite->GetX(), y0 = m_composite->GetY();
    // The press at (260, 150) is inside the right division, yet the whole composite moves. The
    // pointer travels (34, 40) overall, and the checks ask only for more than 20 and 30.
    LeftGesture({{260, 150}, {262, 151}, {264, 150}, {280, 170}, {294, 190}});
    const double dx = m_composite->GetX() - x0, dy = m_composite->GetY() - y0;
    EXPECT_GT(dx, 20);
    EXPECT_GT(dy, 30);
    // The child and the other division keep their offsets from the composite.
    EXPECT_DOUBLE_EQ(m_child->GetX(), 130 + dx);
    EXPECT_DOUBLE_EQ(m_child->GetY(), 150 + dy);
    EXPECT_DOUBLE_EQ(Division(1).GetX(), 250 + dx);
    EXPECT_EQ(m_canvas->GetDragState(), NoDragging);
    EXPECT_FALSE(m_canvas->GetOutlineOverlay().IsShown());
}

TEST_F(CompositeCanvasTest, DraggingTheEdgeHandleResizesBothDivisions)
{
    // Selecting the composite gives each division exactly one handle, both on the shared edge.
    m_composite->Select(true);
    ASSERT_EQ(Division(0).GetControlPoints().size(), 1u);
    ASSERT_EQ(Division(1).GetControlPoints().size(), 1u);
    // Both handles sit on the shared edge at (200, 150).
    LeftGesture({{200, 150}, {210, 150}, {220, 150}});
    // The edge moves from x 200 to 220: the left division spans 100 to 220 (width 120, centre
    // 160), and the right spans 220 to 300 (width 80, centre 260).
    EXPECT_DOUBLE_EQ(Division(0).GetWidth(), 120);
    EXPECT_DOUBLE_EQ(Division(0).GetX(), 160);
    EXPECT_DOUBLE_EQ(Division(1).GetWidth(), 80);
    EXPECT_DOUBLE_EQ(Division(1).GetX(), 260);
    m_composite->Select(false);
    // Deselecting must take every control point out of the diagram.
    for (wxShape* shape : m_diagram.GetShapeList())
        EXPECT_FALSE(shape->IsKindOf(CLASSINFO(wxControlPoint)));
}
