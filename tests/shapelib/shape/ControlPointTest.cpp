// Selection handles on a canvas, resizing through handle drags, the left-drag
// move with its overlay outline, and grid snapping.
#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/PolygonControlPoint.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/ControlPoint.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>

namespace
{
// Gives each test a shown frame holding a canvas, with canvas and diagram pointing at each other
// so shapes added to the canvas land in the diagram's shape list.
class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
        m_canvas = new wxShapeCanvas(m_frame);
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        m_frame->Show();
    }
    // The frame goes at a later idle time, the diagram now: a paint coming
    // in between must not reach the diagram.
    ~CanvasTest() override
    {
        m_canvas->SetDiagram(nullptr);
        m_frame->Destroy();
    }

    // Owned by the fixture itself, so the diagram lives exactly as long as the test object.
    wxDiagram m_diagram;
    // Owns the canvas as a child window; freed through Destroy, not delete.
    wxFrame* m_frame;
    wxShapeCanvas* m_canvas;
};

// Drags handle to (x, y) with the given keys from begin to end.
void DragHandle(wxShape& shape, wxControlPoint& handle, double x, double y, int keys = 0)
{
    // The begin point is the handle's own position, the shape's centre plus its offset, so the
    // drag starts exactly on the handle; one drawing step and the end then carry it to (x, y).
    shape.OnSizingBeginDragLeft(&handle, shape.GetX() + handle.m_xoffset, shape.GetY() + handle.m_yoffset, keys);
    shape.OnSizingDragLeft(&handle, true, x, y, keys);
    shape.OnSizingEndDragLeft(&handle, x, y, keys);
}
} // namespace

TEST_F(CanvasTest, SelectionMakesAndRemovesEightHandles)
{
    auto shape = std::make_unique<wxRectangleShape>(100, 50);
    shape->SetX(100);
    shape->SetY(100);
    shape->AddToCanvas(m_canvas);
    shape->Select(true);
    ASSERT_EQ(shape->GetControlPoints().size(), 8u);
    // Each handle is added to the diagram as a shape, so the list holds the rectangle plus 8.
    EXPECT_EQ(m_diagram.GetShapeList().size(), 9u);
    // Handles start at the top left corner; -54 and -29 are half of 100 and 50 plus 4.
    const wxControlPoint& topLeft = *shape->GetControlPoints()[0];
    EXPECT_EQ(topLeft.m_xoffset, -54);
    EXPECT_EQ(topLeft.m_yoffset, -29);
    EXPECT_EQ(topLeft.m_type, CONTROL_POINT_DIAGONAL);
    EXPECT_EQ(shape->GetControlPoints()[3]->m_type, CONTROL_POINT_HORIZONTAL);

    shape->Select(false);
    EXPECT_TRUE(shape->GetControlPoints().empty());
    EXPECT_EQ(m_diagram.GetShapeList().size(), 1u);

    // Deleting a selected shape takes its handles off the canvas too.
    shape->Select(true);
    // Destroying the shape while selected takes its handles off too, leaving the list empty.
    shape.reset();
    EXPECT_TRUE(m_diagram.GetShapeList().empty());
}

TEST_F(CanvasTest, LeftDragShowsAnOutlineAndMovesToTheGrid)
{
    wxRectangleShape shape(20, 20);
    shape.SetX(-50);
    shape.SetY(-50);
    shape.AddToCanvas(m_canvas);
    shape.Show(true);
    // Starting at (-52, -48) shows the outline; a drag step with false erases it and one with true
    // draws it at the new place.
    shape.GetEventHandler()->OnBeginDragLeft(-52, -48);
    EXPECT_TRUE(m_canvas->GetOutlineOverlay().IsShown());
    shape.GetEventHandler()->OnDragLeft(false, -52, -48);
    EXPECT_FALSE(m_canvas->GetOutlineOverlay().IsShown());
    shape.GetEventHandler()->OnDragLeft(true, -60, -60);
    EXPECT_TRUE(m_canvas->GetOutlineOverlay().IsShown());
    // Nothing captured the mouse: ending must not release what is not held.
    shape.GetEventHandler()->OnEndDragLeft(-59.4, -64.6);
    EXPECT_FALSE(m_canvas->GetOutlineOverlay().IsShown());
    EXPECT_EQ(shape.GetX(), -55); // -57.4 snaps to the nearest grid point
    EXPECT_EQ(shape.GetY(), -65); // -66.6 likewise
    shape.RemoveFromCanvas(m_canvas);
}

TEST(Snap, RoundsToTheNearestGridPoint)
{
    wxDiagram diagram;
    // Each pair is input and expected result on a grid of 5: 7 and -12.4 round in, 8 and -12.6
    // round out; x and y both take the input.
    const double cases[][2] = {{7, 5}, {8, 10}, {-7, -5}, {-12.4, -10}, {-12.6, -15}, {0, 0}};
    for (const auto& c : cases)
    {
        double x = c[0], y = c[0];
        diagram.Snap(&x, &y);
        EXPECT_EQ(x, c[1]) << c[0];
        EXPECT_EQ(y, c[1]) << c[0];
    }
    // With snapping off the point is left as it is.
    diagram.SetSnapToGrid(false);
    double x = 7, y = -7;
    diagram.Snap(&x, &y);
    EXPECT_EQ(x, 7);
}

TEST(Resizing, HandleDragsAsTheTableSays)
{
    struct Case
    {
        const char* what;
        bool centreResize, fixedHeight, aspect;
        int handle, keys;
        double toX, toY, width, height, x, y;
    };
    // A 100 x 50 rectangle at (100, 100); handle 3 is the right middle, 4 the bottom right.
    const Case cases[] = {
        {"centre, right", true, false, false, 3, 0, 180, 100, 160, 50, 100, 100},
        {"corner, right", false, false, false, 3, 0, 180, 100, 130, 50, 115, 100},
        {"centre, fixed height", true, true, false, 4, 0, 180, 200, 160, 50, 100, 100},
        {"centre, shift", true, false, false, 4, 1, 200, 101, 200, 100, 100, 100},
        {"corner, aspect", false, false, true, 4, 0, 250, 130, 200, 100, 150, 125},
        {"centre, aspect", true, false, true, 4, 0, 200, 160, 200, 100, 100, 100},
    };
    // Worked rows: with centre resize, the right handle dragged to x = 180 gives width 2 × 80 =
    // 160 and the centre stays; without it the left edge stays at 50, so width 130 and centre 115;
    // with the aspect ratio kept the width decides, so the top left corner (50, 75) stays, a 200
    // wide box becomes 100 high and the centre goes to (150, 125).
    for (const Case& c : cases)
    {
        wxRectangleShape shape(100, 50);
        shape.SetX(100);
        shape.SetY(100);
        shape.SetCentreResize(c.centreResize);
        shape.SetFixedSize(false, c.fixedHeight);
        shape.SetMaintainAspectRatio(c.aspect);
        // Types and offsets mirror the eight handles selection makes, clockwise from top left,
        // each half the size plus 4 from the centre.
        const int types[] = {3, 1, 3, 2, 3, 1, 3, 2};
        const double offsets[8][2] = {{-54, -29}, {0, -29}, {54, -29}, {54, 0}, {54, 29}, {0, 29}, {-54, 29}, {-54, 0}};
        wxControlPoint handle(nullptr, &shape, CONTROL_POINT_SIZE, offsets[c.handle][0], offsets[c.handle][1],
                              types[c.handle]);
        // The shift row keeps the 2:1 ratio too: width 200 sets height 100 although the pointer
        // moved only 1 down.
        DragHandle(shape, handle, c.toX, c.toY, c.keys);
        EXPECT_DOUBLE_EQ(shape.GetWidth(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(shape.GetHeight(), c.height) << c.what;
        EXPECT_DOUBLE_EQ(shape.GetX(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(shape.GetY(), c.y) << c.what;
    }
}

TEST(Resizing, CirclesStayRound)
{
    wxCircleShape circle(40);
    // The corner handle at (24, 24) is dragged to (50, 20); the larger of 2 × 50 and 2 × 20 sets
    // both sides, so the circle becomes 100 across.
    wxControlPoint corner(nullptr, &circle, CONTROL_POINT_SIZE, 24, 24, CONTROL_POINT_DIAGONAL);
    DragHandle(circle, corner, 50, 20);
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 100);
    EXPECT_DOUBLE_EQ(circle.GetHeight(), 100);
}

TEST(Resizing, RectanglesStayAtLeastOneUnit)
{
    // A width under 1 is raised to 1, while the height is set as asked.
    wxRectangleShape shape(10, 10);
    shape.SetSize(0.5, 20);
    EXPECT_EQ(shape.GetWidth(), 1);
    EXPECT_EQ(shape.GetHeight(), 20);
}

TEST_F(CanvasTest, PolygonHandleScalesAboutTheCentre)
{
    wxPolygonShape polygon;
    // A 20 by 20 square about the origin; handle 2 sits on vertex (10, 10).
    polygon.Create({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    polygon.AddToCanvas(m_canvas);
    polygon.Select(true);
    ASSERT_EQ(polygon.GetControlPoints().size(), 4u);
    wxControlPoint& handle = *polygon.GetControlPoints()[2];
    polygon.OnSizingBeginDragLeft(&handle, 10, 10);
    // Moving the handle from (10, 10) to (20, 20) doubles its distance from the centre, so the
    // polygon scales by 2 to 40 by 40 and the centre stays at 0.
    polygon.OnSizingDragLeft(&handle, true, 20, 20);
    polygon.OnSizingEndDragLeft(&handle, 20, 20);
    double w = 0, h = 0;
    polygon.GetBoundingBoxMin(&w, &h);
    EXPECT_DOUBLE_EQ(w, 40);
    EXPECT_DOUBLE_EQ(h, 40);
    EXPECT_EQ(polygon.GetX(), 0);

    // Starting at the centre does not divide by zero.
    polygon.OnSizingBeginDragLeft(&handle, 0, 0);
    polygon.OnSizingEndDragLeft(&handle, 0.0001, 0, 2);
    polygon.GetBoundingBoxMin(&w, &h);
    EXPECT_DOUBLE_EQ(w, 40); // control held: the size stays
    polygon.Select(false);
    polygon.RemoveFromCanvas(m_canvas);
}

// A polygon worn down to one vertex (or read so) draws nothing that upsets
// the toolkit (a failed wx assertion fails the test), keeps its handle and
// grows back by adding points.
TEST_F(CanvasTest, DegeneratePolygonDrawsSafelyAndStaysEditable)
{
    wxPolygonShape polygon;
    polygon.Create({{0, 0}, {10, 0}, {10, 10}});
    // Shadows on, so the shadow drawing path runs too.
    polygon.SetShadowMode(1);
    polygon.DeletePolygonPoint(2);
    polygon.DeletePolygonPoint(1);
    ASSERT_EQ(polygon.GetPoints().size(), 1u);
    wxBitmap bitmap(100, 100);
    wxMemoryDC dc(bitmap);
    // One vertex and then no vertex are drawn, outline included.
    polygon.Draw(dc);
    polygon.OnDrawOutline(dc, 50, 50, 20, 20);
    polygon.DeletePolygonPoint(0);
    polygon.Draw(dc);
    polygon.OnDrawOutline(dc, 50, 50, 20, 20);

    // A one-point polygon still gets one handle, and each added point brings the handles back in
    // step with the points.
    polygon.Create({{5, 5}});
    polygon.AddToCanvas(m_canvas);
    polygon.Select(true);
    EXPECT_EQ(polygon.GetControlPoints().size(), 1u);
    polygon.AddPolygonPoint(0);
    polygon.AddPolygonPoint(0);
    EXPECT_EQ(polygon.GetPoints().size(), 3u);
    EXPECT_EQ(polygon.GetControlPoints().size(), 3u);
    polygon.Draw(dc);
    polygon.Select(false);
    polygon.RemoveFromCanvas(m_canvas);
}

TEST(Polygon, PointsAndRotation)
{
    wxPolygonShape polygon;
    // AddPolygonPoint(2) inserts after vertex 2, at the midpoint between (10, 10) and the
    // wrapped-around (0, 0), which is (5, 5).
    polygon.Create({{0, 0}, {10, 0}, {10, 10}});
    polygon.AddPolygonPoint(2);
    ASSERT_EQ(polygon.GetPoints().size(), 4u);
    EXPECT_EQ(polygon.GetPoints()[3], wxRealPoint(5, 5));
    polygon.DeletePolygonPoint(3);
    // Index 9 is out of range and is ignored, leaving three points.
    polygon.DeletePolygonPoint(9);
    EXPECT_EQ(polygon.GetPoints().size(), 3u);

    wxPolygonShape turned;
    // Points are relative to the shape's position, so the test adds GetX and GetY; (10, 0) turned
    // a quarter about the origin ends at (0, 10).
    turned.Create({{10, 0}, {-10, 0}, {0, 5}});
    turned.Rotate(0, 0, M_PI / 2);
    EXPECT_NEAR(turned.GetPoints()[0].x + turned.GetX(), 0, 1e-9);
    EXPECT_NEAR(turned.GetPoints()[0].y + turned.GetY(), 10, 1e-9);

    int attachment = -1;
    double distance = 0;
    wxPolygonShape diamond;
    diamond.Create({{0, -50}, {50, 0}, {0, 50}, {-50, 0}});
    // The diamond holds points with |x| + |y| ≤ 50: (10, 10) is inside, (40, 40) outside; it has
    // one attachment per vertex.
    EXPECT_TRUE(diamond.HitTest(10, 10, &attachment, &distance));
    EXPECT_FALSE(diamond.HitTest(40, 40, &attachment, &distance));
    EXPECT_EQ(diamond.GetNumberOfAttachments(), 4);
    EXPECT_TRUE(diamond.AttachmentIsValid(3));
    EXPECT_FALSE(diamond.AttachmentIsValid(4));
}

namespace
{
// A shape without an outline of its own.
class BareShape : public wxShape
{
public:
    // Reports a 10 by 10 box but keeps the base class's perimeter handling.
    void DoGetBoundingBoxMin(double* w, double* h) override { *w = *h = 10; }
};
} // namespace

TEST(PerimeterPoints, BasicShapes)
{
    BareShape bare;
    bare.SetX(7);
    bare.SetY(9);
    double bx = -1, by = -1;
    // The base class finds no perimeter point: it answers false and gives the shape's centre (7,
    // 9).
    EXPECT_FALSE(bare.GetPerimeterPoint(0, 0, 100, 100, &bx, &by));
    EXPECT_EQ(bx, 7);
    EXPECT_EQ(by, 9);

    wxRectangleShape rectangle(40, 20);
    double x = 0, y = 0;
    // A segment from the centre of the 40 by 20 box straight down leaves it at its bottom edge, y
    // = 10.
    ASSERT_TRUE(rectangle.GetPerimeterPoint(0, 0, 0, 100, &x, &y));
    EXPECT_NEAR(y, 10, 1e-9);
    wxPolygonShape diamond;
    diamond.Create({{0, -50}, {50, 0}, {0, 50}, {-50, 0}});
    ASSERT_TRUE(diamond.GetPerimeterPoint(0, 0, 0, 100, &x, &y));
    EXPECT_EQ(y, 50); // the vertex on the axis
    ASSERT_TRUE(diamond.GetPerimeterPoint(0, 0, 100, 0, &x, &y));
    EXPECT_NEAR(x, 50, 1e-9);
}
