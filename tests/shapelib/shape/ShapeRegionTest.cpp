// Region records and the shape's region operations: colours, pens, names,
// clearing, and moving a line to another attachment in side order.
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/line/LineShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

TEST(ShapeRegion, ColoursAndPens)
{
    wxShapeRegion region;
    // A new region's actual colour is black.
    EXPECT_EQ(region.GetActualColourObject(), *wxBLACK);
    region.SetColourObject(*wxRED);
    EXPECT_EQ(region.GetActualColourObject(), *wxRED);
    // Setting the colour object leaves the colour name unchanged.
    EXPECT_EQ(region.GetColour(), "BLACK");

    wxShapeRegion copy(region);
    // The copy gets its colour from the name "BLACK", not from the red object set on the original.
    EXPECT_EQ(copy.GetActualColourObject(), *wxBLACK);

    wxShapeRegion unknown;
    unknown.SetColour("NO SUCH COLOUR");
    // A name the colour database does not know falls back to black.
    EXPECT_EQ(unknown.GetActualColourObject(), *wxBLACK);

    wxPen* pen = region.GetActualPen();
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->GetColour(), *wxBLACK);
    EXPECT_EQ(pen->GetWidth(), 1);
    // A second call returns the same pen object.
    EXPECT_EQ(region.GetActualPen(), pen);
    region.SetPenColour("Invisible");
    // The pen colour "Invisible" gives no pen at all.
    EXPECT_EQ(region.GetActualPen(), nullptr);
}

TEST(ShapeRegion, ShapeRegionOperations)
{
    wxRectangleShape shape(10, 10);
    shape.AddRegion(new wxShapeRegion);
    // The null region is ignored, which leaves two regions.
    shape.AddRegion(nullptr); // not added
    ASSERT_EQ(shape.GetNumberOfTextRegions(), 2);
    shape.SetRegionName("same", 0);
    shape.SetRegionName("same", 1);
    // With two regions of the same name, the lookup returns the first index.
    EXPECT_EQ(shape.GetRegionId("same"), 0);
    EXPECT_EQ(shape.GetRegionId("other"), -1);
    // An index past the end gives an empty name, a null font and mode 0 instead of failing.
    EXPECT_EQ(shape.GetRegionName(5), "");
    EXPECT_EQ(shape.GetFont(5), nullptr);
    EXPECT_EQ(shape.GetFormatMode(5), 0);
    const int modes[2] = {shape.GetFormatMode(0), shape.GetFormatMode(1)};
    shape.SetFormatMode(7, 5); // no region 5: nothing changes
    EXPECT_EQ(shape.GetFormatMode(0), modes[0]);
    EXPECT_EQ(shape.GetFormatMode(1), modes[1]);
    shape.SetFormatMode(7, 1);
    EXPECT_EQ(shape.GetFormatMode(1), 7);

    shape.GetText().emplace_back(0, 0, "own");
    shape.GetRegion(1)->GetFormattedText().emplace_back(0, 0, "line");
    // ClearText(1) empties only region 1; GetText, which refers to region 0's lines, keeps "own"
    // until ClearText(0).
    shape.ClearText(1);
    EXPECT_EQ(shape.GetText().size(), 1u);
    EXPECT_TRUE(shape.GetRegion(1)->GetFormattedText().empty());
    shape.ClearText(0);
    EXPECT_TRUE(shape.GetText().empty());

    // AddText appends to region 0 and marks the shape as unformatted.
    shape.AddText("added");
    EXPECT_FALSE(shape.IsFormatted());
    EXPECT_EQ(shape.GetRegion(0)->GetFormattedText().size(), 1u);

    wxArrayString names;
    // Names are listed in region order, and duplicates are kept.
    shape.FindRegionNames(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "same");
    EXPECT_EQ(names[1], "same");
}

TEST(ShapeRegion, LineMovesToItsPlaceAlongTheSide)
{
    wxRectangleShape shape(100, 50), other(10, 10);
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    wxLineShape left, right, moved;
    for (wxLineShape* line : {&left, &right, &moved})
        line->MakeLineControlPoints(2);
    // The shape's top side is y -25, so left and right both end on it at x -30 and x 30 through
    // attachment 0; moved starts on attachment 2.
    left.EditLineControlPoints()[0] = wxRealPoint(-30, -25);
    right.EditLineControlPoints()[0] = wxRealPoint(30, -25);
    shape.AddLine(&left, &other, 0, 0);
    shape.AddLine(&right, &other, 0, 0);
    shape.AddLine(&moved, &other, 2, 0);

    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // (0, -24) lies just inside the top side, so moved takes attachment 0 and is placed between
    // left and right by x order.
    ASSERT_TRUE(shape.MoveLineToNewAttachment(dc, &moved, 0, -24));
    EXPECT_EQ(moved.GetAttachmentFrom(), 0);
    EXPECT_EQ(shape.GetLines(), (oglLineList{&left, &moved, &right}));
    // A point off the shape gives no attachment, so the move is refused.
    EXPECT_FALSE(shape.MoveLineToNewAttachment(dc, &moved, 500, 500)); // off the shape
}
