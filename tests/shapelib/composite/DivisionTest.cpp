// Division shapes: splitting, neighbours, edge adjustments, dragging an edge
// handle, drawing the edges, the menu and dragging a division.
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/composite/DivisionShape.h"

#include "model/support/Prompt.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
// A 100 x 60 container centred at (50, 30) with one division covering it.
struct Container
{
    // MakeContainer gives one division spanning 0..100 across and 0..60 down, matching the
    // composite.
    Container()
    {
        composite.SetSize(100, 60, false);
        composite.SetX(50);
        composite.SetY(30);
        composite.MakeContainer();
    }
    // Uses at() so that a division index the test gets wrong throws instead of reading past the
    // list.
    wxDivisionShape& Division(size_t i) { return *composite.GetDivisions().at(i); }
    wxCompositeShape composite;
};

struct Box
{
    double x, y, w, h;
};

void ExpectBox(const wxDivisionShape& d, const Box& box, const char* what)
{
    EXPECT_DOUBLE_EQ(d.GetX(), box.x) << what;
    EXPECT_DOUBLE_EQ(d.GetY(), box.y) << what;
    EXPECT_DOUBLE_EQ(d.GetWidth(), box.w) << what;
    EXPECT_DOUBLE_EQ(d.GetHeight(), box.h) << what;
}

// Drags the handle of division from its place to x (or y for a handle on
// the top or bottom side) through the handle's own handlers.
void DragHandle(wxDivisionShape& division, double to)
{
    // The ASSERT only returns from this helper, so callers still go on to their own checks.
    // Deleting the control points at the end leaves the division without handles for the next
    // drag.
    division.MakeControlPoints();
    ASSERT_EQ(division.GetControlPoints().size(), 1u);
    wxControlPoint& handle = *division.GetControlPoints().front();
    // A horizontal handle moves along x and a vertical one along y. The other coordinate stays at
    // the handle's current page position.
    const bool alongX = handle.m_type == CONTROL_POINT_HORIZONTAL;
    const double x0 = division.GetX() + handle.m_xoffset, y0 = division.GetY() + handle.m_yoffset;
    const double x = alongX ? to : x0, y = alongX ? y0 : to;
    handle.OnBeginDragLeft(x0, y0);
    handle.OnDragLeft(true, x, y);
    handle.OnEndDragLeft(x, y);
    division.DeleteControlPoints();
}
} // namespace

// A vertical split of 0..60 gives halves centred at 15 and 45. A horizontal split of 0..100 gives
// halves centred at 25 and 75. Each handle is put on the shared edge. The new division is appended
// both to the divisions and to the composite's children.
TEST(Division, SplittingHalvesTheDivisionAndLinksTheNewOne)
{
    struct Case
    {
        int direction;
        Box old, added;
        int oldHandle, addedHandle;
    };
    const Case cases[] = {
        {wxVERTICAL, {50, 15, 100, 30}, {50, 45, 100, 30}, DIVISION_SIDE_BOTTOM, DIVISION_SIDE_TOP},
        {wxHORIZONTAL, {25, 30, 50, 60}, {75, 30, 50, 60}, DIVISION_SIDE_RIGHT, DIVISION_SIDE_LEFT},
    };
    for (const Case& c : cases)
    {
        Container f;
        ASSERT_TRUE(f.Division(0).Divide(c.direction));
        ASSERT_EQ(f.composite.GetDivisions().size(), 2u);
        wxDivisionShape& old = f.Division(0);
        wxDivisionShape& added = f.Division(1);
        ExpectBox(old, c.old, "old");
        ExpectBox(added, c.added, "added");
        EXPECT_EQ(old.GetHandleSide(), c.oldHandle);
        EXPECT_EQ(added.GetHandleSide(), c.addedHandle);
        EXPECT_EQ(added.GetParent(), &f.composite);
        EXPECT_EQ(f.composite.GetChildren().back(), &added);
        if (c.direction == wxVERTICAL)
        {
            EXPECT_EQ(old.GetBottomSide(), &added);
            EXPECT_EQ(added.GetTopSide(), &old);
            EXPECT_EQ(added.GetBottomSide(), nullptr);
        }
        else
        {
            EXPECT_EQ(old.GetRightSide(), &added);
            EXPECT_EQ(added.GetLeftSide(), &old);
        }
    }
}

// Splitting the left half 0..50 again gives 0..25 and 25..50. The new middle division is index 2,
// because divisions are appended. It takes over as right's left neighbour.
TEST(Division, SecondSplitHandsTheNeighbourToTheNewDivision)
{
    Container f;
    f.Division(0).Divide(wxHORIZONTAL);
    f.Division(0).Divide(wxHORIZONTAL);
    wxDivisionShape& left = f.Division(0);
    wxDivisionShape& right = f.Division(1);
    wxDivisionShape& middle = f.Division(2);
    EXPECT_EQ(right.GetLeftSide(), &middle);
    EXPECT_EQ(middle.GetLeftSide(), &left);
    EXPECT_EQ(middle.GetRightSide(), &right);
    ExpectBox(middle, {37.5, 30, 25, 60}, "middle");
}

// With no parent, Divide refuses, and ResizeAdjoining has no neighbours to object to. Dragging the
// handle still leaves width and x unchanged.
TEST(Division, DivisionWithoutParentCannotSplitOrMoveNeighbours)
{
    wxDivisionShape loose;
    EXPECT_FALSE(loose.Divide(wxVERTICAL));
    EXPECT_TRUE(loose.ResizeAdjoining(DIVISION_SIDE_LEFT, 5, true));
    loose.SetHandleSide(DIVISION_SIDE_RIGHT);
    loose.SetSize(40, 40);
    DragHandle(loose, 30);
    EXPECT_DOUBLE_EQ(loose.GetWidth(), 40);
    EXPECT_DOUBLE_EQ(loose.GetX(), 0);
}

// With test set to true, only acceptance is reported and the box must stay as it was.
// AdjustLeft(10) gives 10..40, so centre 25 and width 30. AdjustBottom(10) gives 0..10, so centre
// 5. An edge moved onto or past the opposite edge, such as left to 40 or bottom to -1, is refused.
TEST(Division, AdjustingAnEdgeKeepsTheOppositeOne)
{
    struct Case
    {
        bool (wxDivisionShape::*adjust)(double, bool);
        double position;
        bool accepted;
        Box after;
    };
    // The division spans 0..40 across and 0..20 down.
    const Case cases[] = {
        {&wxDivisionShape::AdjustLeft, 10, true, {25, 10, 30, 20}},
        {&wxDivisionShape::AdjustLeft, 40, false, {20, 10, 40, 20}},
        {&wxDivisionShape::AdjustTop, 5, true, {20, 12.5, 40, 15}},
        {&wxDivisionShape::AdjustTop, 20, false, {20, 10, 40, 20}},
        {&wxDivisionShape::AdjustRight, 30, true, {15, 10, 30, 20}},
        {&wxDivisionShape::AdjustRight, 0, false, {20, 10, 40, 20}},
        {&wxDivisionShape::AdjustBottom, 10, true, {20, 5, 40, 10}},
        {&wxDivisionShape::AdjustBottom, -1, false, {20, 10, 40, 20}},
    };
    for (const Case& c : cases)
    {
        for (bool test : {true, false})
        {
            wxDivisionShape division;
            division.SetSize(40, 20);
            division.SetX(20);
            division.SetY(10);
            EXPECT_EQ((division.*c.adjust)(c.position, test), c.accepted) << c.position;
            ExpectBox(division, test ? Box{20, 10, 40, 20} : c.after, test ? "test" : "done");
        }
    }
}

// A drag to 60 makes the left division 0..60 (centre 30) and the right 60..100 (centre 80, width
// 40). A drag onto or past the container's edges, or onto the division's own left edge, would
// leave a division with no width, so both boxes are put back.
TEST(Division, DraggingAnEdgeMovesTheNeighbourOrPutsEverythingBack)
{
    struct Case
    {
        double to;
        Box left, right;
    };
    const Box leftBefore{25, 30, 50, 60}, rightBefore{75, 30, 50, 60};
    const Case cases[] = {
        {60, {30, 30, 60, 60}, {80, 30, 40, 60}},
        {20, {10, 30, 20, 60}, {60, 30, 80, 60}},
        {100, leftBefore, rightBefore}, // on the container's edge
        {-5, leftBefore, rightBefore},  // outside the container
        {0, leftBefore, rightBefore},   // onto the division's own left edge
    };
    for (const Case& c : cases)
    {
        Container f;
        f.Division(0).Divide(wxHORIZONTAL);
        DragHandle(f.Division(0), c.to);
        ExpectBox(f.Division(0), c.left, "left");
        ExpectBox(f.Division(1), c.right, "right");
    }
}

// Moving left's right edge to 60 passes the middle division's right edge at 50. Test mode
// therefore rejects it, and the drag leaves all three divisions as they were.
TEST(Division, EdgeDragThatWouldCollapseANeighbourIsRefused)
{
    Container f;
    f.Division(0).Divide(wxHORIZONTAL);
    f.Division(0).Divide(wxHORIZONTAL); // left 0..25, middle 25..50, right 50..100
    EXPECT_FALSE(f.Division(0).ResizeAdjoining(DIVISION_SIDE_RIGHT, 60, true));
    DragHandle(f.Division(0), 60);
    ExpectBox(f.Division(0), {12.5, 30, 25, 60}, "left");
    ExpectBox(f.Division(2), {37.5, 30, 25, 60}, "middle");
    ExpectBox(f.Division(1), {75, 30, 50, 60}, "right");
}

// On a 40 x 20 division, the handle sits at the middle of its side: -20 for the left side and -10
// for the top. After resizing to 80 x 40, ResetControlPoints recomputes the offset, which doubles
// x; an x of 0 stays 0. A division with no handle side set makes no handle.
TEST(Division, HandleSitsOnItsSide)
{
    struct Case
    {
        int side;
        double x, y;
        int type;
    };
    const Case cases[] = {
        {DIVISION_SIDE_LEFT, -20, 0, CONTROL_POINT_HORIZONTAL},
        {DIVISION_SIDE_TOP, 0, -10, CONTROL_POINT_VERTICAL},
        {DIVISION_SIDE_RIGHT, 20, 0, CONTROL_POINT_HORIZONTAL},
        {DIVISION_SIDE_BOTTOM, 0, 10, CONTROL_POINT_VERTICAL},
    };
    for (const Case& c : cases)
    {
        wxDivisionShape division;
        division.SetSize(40, 20);
        division.SetHandleSide(c.side);
        division.MakeControlPoints();
        ASSERT_EQ(division.GetControlPoints().size(), 1u);
        const wxControlPoint& handle = *division.GetControlPoints().front();
        EXPECT_TRUE(handle.IsKindOf(CLASSINFO(wxDivisionControlPoint)));
        EXPECT_FALSE(handle.m_eraseObject);
        EXPECT_DOUBLE_EQ(handle.m_xoffset, c.x);
        EXPECT_DOUBLE_EQ(handle.m_yoffset, c.y);
        EXPECT_EQ(handle.m_type, c.type);
        division.SetSize(80, 40);
        division.ResetControlPoints();
        EXPECT_DOUBLE_EQ(handle.m_xoffset, 2 * c.x);
    }
    wxDivisionShape none;
    none.MakeControlPoints();
    EXPECT_TRUE(none.GetControlPoints().empty());
}

// The bitmap is larger than the 100 x 60 container, so the outer edges at x = 0 and y = 0 are
// inside it. Only the shared edge at x = 50 turns dark. The outer left and top edges stay white
// because those divisions have no neighbour there.
TEST(Division, DrawsOnlyTheEdgesThatHaveNeighbours)
{
    Container f;
    f.Division(0).Divide(wxHORIZONTAL);
    wxBitmap bitmap(120, 80);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        f.Division(0).OnDraw(dc); // no left or top neighbour
        f.Division(1).OnDraw(dc); // its left neighbour is the first division
    }
    const wxImage image = bitmap.ConvertToImage();
    auto black = [&image](int x, int y) { return image.GetRed(x, y) < 128; };
    EXPECT_TRUE(black(50, 30));
    EXPECT_FALSE(black(0, 30));
    EXPECT_FALSE(black(25, 0));
    EXPECT_FALSE(black(75, 0));
}

// Item 2 splits the division so the old one's handle ends up on its bottom side, as a wxVERTICAL
// Divide does. After the prompt is installed, item 4 reports that edge editing is not implemented.
// Item 6 neither prompts nor splits.
TEST(Division, MenuSplitsAndReportsUnfinishedEdgeEditing)
{
    Container f;
    OGLPopupDivisionMenu menu;
    EXPECT_EQ(menu.GetLabelText(1), "Split horizontally");
    EXPECT_EQ(menu.GetLabelText(4), "Edit top edge");
    EXPECT_EQ(menu.GetMenuItemCount(), 5u);
    menu.SetClientData(&f.Division(0));
    auto choose = [&menu](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        menu.OnMenu(event);
    };
    choose(2);
    EXPECT_EQ(f.composite.GetDivisions().size(), 2u);
    EXPECT_EQ(f.Division(0).GetHandleSide(), DIVISION_SIDE_BOTTOM);
    TestPrompt prompt;
    AX_ScopedPrompt scoped(prompt);
    choose(4);
    choose(6);
    EXPECT_EQ(prompt.told, std::vector<wxString>{"OGL: EditEdge() not implemented"});
    EXPECT_EQ(f.composite.GetDivisions().size(), 2u);
}

// The drag offset is (65 - 45, 35 - 25) = (20, 10). The division goes from (50, 30) to (70, 40),
// and the child goes from (40, 20) to (60, 30). The child is not deleted here and stays with the
// division.
TEST(Division, DraggableDivisionMovesWithItsChildren)
{
    Container f;
    wxDivisionShape& division = f.Division(0);
    auto* child = new wxRectangleShape(10, 10);
    child->SetX(40);
    child->SetY(20);
    division.AddChild(child);
    division.SetDraggable(true);
    division.OnBeginDragLeft(45, 25);
    division.OnEndDragLeft(65, 35);
    EXPECT_DOUBLE_EQ(division.GetX(), 70);
    EXPECT_DOUBLE_EQ(division.GetY(), 40);
    EXPECT_DOUBLE_EQ(child->GetX(), 60);
    EXPECT_DOUBLE_EQ(child->GetY(), 30);
}

// Pins the values a division has when created by class name, with no further setup.
TEST(Division, ConstructionDefaults)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxDivisionShape"));
    auto* division = dynamic_cast<wxDivisionShape*>(made.get());
    ASSERT_TRUE(division);
    EXPECT_EQ(division->GetSensitivityFilter(), 11);
    EXPECT_FALSE(division->GetCentreResize());
    EXPECT_EQ(division->GetAttachmentMode(), ATTACHMENT_MODE_EDGE);
    EXPECT_TRUE(division->GetRegions().empty());
    EXPECT_EQ(division->GetLeftSideStyle(), "Solid");
    std::unique_ptr<wxObject> handle(wxCreateDynamicObject("wxDivisionControlPoint"));
    EXPECT_TRUE(dynamic_cast<wxDivisionControlPoint*>(handle.get()));
}
