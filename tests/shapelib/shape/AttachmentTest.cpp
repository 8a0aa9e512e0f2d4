// Attachment points: counts, positions on sides with and without spacing,
// rotation, custom points, hit tests at the tolerance edge and line order.
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/line/LineShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

TEST(Attachments, CountAndValidityWithCustomPoints)
{
    // A plain rectangle has four side attachments, numbered 0 to 3, so 3 is valid and 4 is not.
    wxRectangleShape shape(10, 10);
    EXPECT_EQ(shape.GetNumberOfAttachments(), 4);
    EXPECT_TRUE(shape.AttachmentIsValid(3));
    EXPECT_FALSE(shape.AttachmentIsValid(4));
    // Once custom points exist they replace the sides: the count becomes 8, covering ids 0 through
    // 7, yet only the two ids actually listed, 0 and 7, are valid.
    shape.GetAttachments().emplace_back(0, 0, 0);
    shape.GetAttachments().emplace_back(7, 0, 0);
    EXPECT_EQ(shape.GetNumberOfAttachments(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(shape.AttachmentIsValid(i), i == 0 || i == 7) << i;
}

TEST(Attachments, LinesAreSpreadAlongASide)
{
    // The top side runs from x = 450 to 550 at y = 275; with spacing, two lines sit at a third and
    // two thirds of it, 483.333 and 516.667.
    wxRectangleShape shape(100, 50);
    shape.SetX(500);
    shape.SetY(300);
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    double x = 0, y = 0;
    ASSERT_TRUE(shape.GetAttachmentPosition(0, &x, &y, 0, 2));
    EXPECT_NEAR(x, 483.333, 0.001);
    EXPECT_EQ(y, 275);
    shape.GetAttachmentPosition(0, &x, &y, 1, 2);
    EXPECT_NEAR(x, 516.667, 0.001);
    // A single line on the right side sits at its middle, (550, 300).
    shape.GetAttachmentPosition(1, &x, &y, 0, 1);
    EXPECT_EQ(x, 550);
    EXPECT_EQ(y, 300);
    shape.SetSpaceAttachments(false);
    shape.GetAttachmentPosition(0, &x, &y, 1, 2);
    EXPECT_EQ(x, 500);
    EXPECT_FALSE(shape.GetAttachmentPosition(9, &x, &y));
}

TEST(Attachments, RotationMapsLogicalToPhysicalSides)
{
    wxRectangleShape shape(100, 50);
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    // A quarter turn moves the shape's logical top to its physical right: physical 0 reads as
    // logical 3 and logical 3 as physical 0.
    shape.Rotate(0, 0, M_PI / 2);
    EXPECT_EQ(shape.PhysicalToLogicalAttachment(0), 3);
    EXPECT_EQ(shape.LogicalToPhysicalAttachment(3), 0);
    double x = 0, y = 0;
    shape.GetAttachmentPosition(0, &x, &y); // logical top is the right side
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 0);
    // Rotate sets the angle rather than adding to it, as the 3π/2 below shows; at 1 radian, not a
    // multiple of a quarter turn, side 2 maps to itself.
    shape.Rotate(0, 0, 1.0);
    EXPECT_EQ(shape.PhysicalToLogicalAttachment(2), 2);
    EXPECT_EQ(shape.LogicalToPhysicalAttachment(2), 2);
    // -π/2 is stored as 3π/2 and 5π as 3π: one full turn is added or taken away once.
    shape.Rotate(0, 0, -M_PI / 2);
    EXPECT_NEAR(shape.GetRotation(), 3 * M_PI / 2, 1e-12);
    shape.Rotate(0, 0, 5 * M_PI);
    EXPECT_NEAR(shape.GetRotation(), 3 * M_PI, 1e-12);
}

TEST(Attachments, CustomPointsFollowTheSize)
{
    // Custom point 7 sits at offset (10, -20) from the centre (100, 100), giving (110, 80);
    // doubling the size to 100 by 80 doubles the offset to (20, -40), giving (120, 60).
    wxRectangleShape shape(50, 40);
    shape.SetX(100);
    shape.SetY(100);
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    shape.GetAttachments().emplace_back(7, 10, -20);
    double x = 0, y = 0;
    ASSERT_TRUE(shape.GetAttachmentPosition(7, &x, &y));
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 80);
    shape.SetSize(100, 80);
    shape.GetAttachmentPosition(7, &x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 60);
    // With a custom point present side 3 is no longer an attachment, and the failed call leaves x
    // at the shape's centre.
    EXPECT_FALSE(shape.GetAttachmentPosition(3, &x, &y));
    EXPECT_EQ(x, 100);
}

TEST(Attachments, HitTestAtTheToleranceEdge)
{
    struct Case
    {
        double w, h, x, y;
        bool hit;
    };
    // A 20 by 10 box at the origin is hit up to 12 across and 7 down, inclusive, and missed 0.01
    // beyond; zero, small and negative sizes still catch points 4 from the centre.
    const Case cases[] = {
        {20, 10, 12, 0, true}, {20, 10, 12.01, 0, false}, {20, 10, 0, -7, true}, {20, 10, 0, -7.01, false},
        {0, 0, 4, 4, true},    {0, 0, 4.01, 0, false},    {2, 2, -4, 0, true},   {-3, 0, 0, 4, true},
    };
    for (const Case& c : cases)
    {
        wxRectangleShape shape;
        shape.SetWidth(c.w);
        shape.SetHeight(c.h);
        int attachment = -1;
        double distance = 0;
        EXPECT_EQ(shape.HitTest(c.x, c.y, &attachment, &distance), c.hit) << c.w << "x" << c.h << " " << c.x;
    }
    // Between the top and right attachments the lower number wins.
    wxRectangleShape square(20, 20);
    square.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    int attachment = -1;
    double distance = 0;
    // (5, -5) is about 7.07 from both the top point (0, -10) and the right point (10, 0); (9, 1)
    // is nearer the right one.
    ASSERT_TRUE(square.HitTest(5, -5, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    ASSERT_TRUE(square.HitTest(9, 1, &attachment, &distance));
    EXPECT_EQ(attachment, 1);
}

TEST(Attachments, LineOrderAndMoves)
{
    wxRectangleShape a(10, 10), b(10, 10);
    wxLineShape l1, l2, l3;
    a.AddLine(&l1, &b);
    a.AddLine(&l2, &b, 1, 2);
    a.AddLine(&l3, &b);
    // Adding l3 again with a position of 0 does not duplicate it but moves it to the front of a's
    // list, while b keeps its order.
    a.AddLine(&l3, &b, 0, 0, 0);
    EXPECT_EQ(a.GetLines(), (oglLineList{&l3, &l1, &l2}));
    EXPECT_EQ(b.GetLines(), (oglLineList{&l1, &l2, &l3}));
    EXPECT_EQ(l2.GetFrom(), &a);
    EXPECT_EQ(l2.GetTo(), &b);
    EXPECT_EQ(l2.GetAttachmentTo(), 2);
    // Attachment 0 of a carries l1 and l3; attachment 2 of b carries only l2.
    EXPECT_EQ(a.GetAttachmentLineCount(0), 2);
    EXPECT_EQ(b.GetAttachmentLineCount(2), 1);

    // Listed lines move to the front in the given order; unlisted ones follow.
    a.ApplyAttachmentOrdering({&l2, &l3});
    EXPECT_EQ(a.GetLines(), (oglLineList{&l2, &l3, &l1}));

    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    EXPECT_FALSE(a.MoveLineToNewAttachment(dc, &l1, 0, 0)); // attachment mode none
    EXPECT_EQ(a.GetLines(), (oglLineList{&l2, &l3, &l1}));

    // Removing a line takes it off both ends' lists; a line no longer present reports position 0.
    a.RemoveLine(&l2);
    EXPECT_EQ(a.GetLines(), (oglLineList{&l3, &l1}));
    EXPECT_EQ(b.GetLines(), (oglLineList{&l1, &l3}));
    EXPECT_EQ(a.GetLinePosition(&l2), 0);
}

TEST(Attachments, LineAlignedToTheNextHandle)
{
    wxRectangleShape a(100, 50), b(10, 10);
    a.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    wxLineShape line;
    // Control point 1 is the handle after the start; with the start aligned to it, the top
    // attachment follows its x, held within the 100 wide side's -50 to 50.
    line.MakeLineControlPoints(3);
    line.EditLineControlPoints()[1] = wxRealPoint(30, -200);
    a.AddLine(&line, &b);
    line.SetAlignmentType(false, LINE_ALIGNMENT_TO_NEXT_HANDLE);
    double x = 0, y = 0;
    a.GetAttachmentPosition(0, &x, &y, 0, 1, &line);
    EXPECT_EQ(x, 30);
    line.EditLineControlPoints()[1] = wxRealPoint(300, -200);
    a.GetAttachmentPosition(0, &x, &y, 0, 1, &line);
    EXPECT_EQ(x, 50); // clamped to the side
}

TEST(Attachments, BranchesOffTheBottom)
{
    wxRectangleShape a(40, 20), b(10, 10);
    // On the bottom of the 40 by 20 box the root is on the edge at y = 10, the neck 10 further at
    // y = 20 and the single branch ends another 10 down at y = 30; one line makes both stem ends
    // equal.
    a.SetAttachmentMode(ATTACHMENT_MODE_BRANCHING);
    wxLineShape line;
    a.AddLine(&line, &b, 2, 0);
    wxRealPoint root, neck, s1, s2, pt, stem;
    ASSERT_TRUE(a.GetBranchingAttachmentInfo(2, root, neck, s1, s2));
    EXPECT_EQ(root, wxRealPoint(0, 10));
    EXPECT_EQ(neck, wxRealPoint(0, 20));
    EXPECT_EQ(s1, s2);
    a.GetBranchingAttachmentPoint(2, 0, pt, stem);
    EXPECT_EQ(pt, wxRealPoint(0, 30));
    EXPECT_EQ(stem, wxRealPoint(0, 20));
    // Top attachment 0 carries no line, so it has no branch.
    EXPECT_FALSE(a.GetBranchingAttachmentInfo(0, root, neck, s1, s2));
    double x = 0, y = 0;
    a.GetAttachmentPosition(2, &x, &y);
    EXPECT_EQ(y, 30);
}
