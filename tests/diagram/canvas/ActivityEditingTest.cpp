// Branch, fork and swimlane under the mouse: their handles size or move them as one undoable command each.
#include "canvas/EditingFixture.h"

#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"

#include "shapelib/shape/ControlPoint.h"

namespace
{
wxPoint HandlePoint(wxShape& shape, size_t index)
{
    const wxControlPoint& handle = *shape.GetControlPoints().at(index);
    return wxPoint(static_cast<int>(handle.GetX()), static_cast<int>(handle.GetY()));
}

template <class Shape>
Shape* At(Shape* shape, double x, double y)
{
    shape->AssignNewIds();
    shape->SetPosition(x, y);
    return shape;
}
} // namespace

// The one handle of a swimlane moves it sideways, and so does a drag of the
// bar, also with a line tool pressed; it stays at its height, and undo puts
// it back.
TEST_F(EditingTest, SwimlaneHandleAndBarMoveIt)
{
    auto* lane = Place(At(new AX_SwimlaneShape, 150, 5000));
    Click(150, 300);
    ASSERT_TRUE(lane->Selected());
    const wxPoint handle = HandlePoint(*lane, 0);
    EXPECT_EQ(handle, wxPoint(159, 13));
    // The bar moves by as much as the mouse went from the press.
    Drag({handle, handle + wxPoint(10, 5), handle + wxPoint(50, 27)});
    EXPECT_EQ(LastCommandName(), "Move");
    EXPECT_NEAR(lane->GetX(), 200, 1e-9);
    EXPECT_EQ(lane->GetY(), 5000);
    EXPECT_FALSE(AnyCapture());

    palette.lineKind = 11;
    const size_t commands = CommandCount();
    Drag({{200, 300}, {210, 300}, {260, 320}});
    EXPECT_EQ(CommandCount(), commands + 1);
    EXPECT_EQ(LastCommandName(), "Move");
    EXPECT_NEAR(lane->GetX(), 260, 1e-9);
    EXPECT_EQ(lane->GetY(), 5000);
    palette.lineKind = 0;
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_NEAR(lane->GetX(), 150, 1e-9);
    EXPECT_EQ(lane->GetY(), 5000);
}

// A fork is stretched from its far end, keeping its thickness and its other
// end, with its points spread over the new length; a branch grows about its
// centre and stays square. Each is one "Size" that undo takes back.
TEST_F(EditingTest, ForkAndBranchHandlesSizeThem)
{
    auto* fork = Place(At(new AX_ForkShape(AX_ForkShape::Horizontal), 200, 100));
    Click(200, 100);
    const wxPoint end = HandlePoint(*fork, 1);
    Drag({end, end + wxPoint(10, 0), end + wxPoint(60, 30)});
    EXPECT_EQ(LastCommandName(), "Size");
    double w = 0, h = 0;
    fork->GetBoundingBoxMin(&w, &h);
    // From the left end (130) to where the handle was let go (274 + 60).
    EXPECT_NEAR(w, 204, 1);
    EXPECT_EQ(h, 6);
    EXPECT_NEAR(fork->GetX() - w / 2, 130, 1);
    EXPECT_NEAR(fork->GetAttachments().at(1).m_x, w / 2 - 2, 1e-9);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(fork->GetLength(), 140);

    auto* branch = Place(At(new AX_BranchShape, 200, 260));
    Click(200, 260);
    const wxPoint below = HandlePoint(*branch, 1);
    Drag({below, below + wxPoint(0, 10), below + wxPoint(30, 21)});
    EXPECT_EQ(LastCommandName(), "Size");
    EXPECT_EQ(branch->GetDiamondSize(), 100);
    EXPECT_EQ(branch->GetX(), 200);
    EXPECT_EQ(branch->GetY(), 260);
}
