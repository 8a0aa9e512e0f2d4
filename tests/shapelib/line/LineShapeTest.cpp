// Line geometry: ends at attachments and outlines, straightening, points,
// hit testing, loops, labels and the placing of arrowheads.
#include "ShapelibTestSupport.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <utility>

namespace
{
// Checks the default state of a new line: six named label regions, each 150 by 50 with no label
// shape attached. It also checks that the regions and separate lines share no state.
TEST(LineShape, NewLineHasSixLabelRegions)
{
    wxLineShape line;
    const char* names[] = {"Middle1", "Middle2", "Start1", "Start2", "End1", "End2"};
    ASSERT_EQ(line.GetNumberOfTextRegions(), 6);
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(line.GetRegionName(i), names[i]);
        EXPECT_EQ(line.GetRegion(i)->GetWidth(), 150);
        EXPECT_EQ(line.GetRegion(i)->GetHeight(), 50);
        EXPECT_EQ(line.GetLabelShape(i), nullptr);
    }
    // Every region in a new region's state but its name and size, as saved.
    const wxShapeRegion fresh;
    for (int i = 0; i < 6; i++)
    {
        const wxShapeRegion* region = line.GetRegion(i);
        EXPECT_EQ(region->GetText(), "");
        EXPECT_EQ(region->GetColour(), "BLACK");
        EXPECT_EQ(region->GetPenColour(), "BLACK");
        EXPECT_EQ(region->GetPenStyle(), fresh.GetPenStyle());
        EXPECT_EQ(region->GetFormatMode(), fresh.GetFormatMode());
        EXPECT_EQ(region->GetFont(), fresh.GetFont());
        EXPECT_EQ(region->GetX(), 0);
        EXPECT_EQ(region->GetY(), 0);
        double w = 0, h = 0, x = 0, y = 0;
        region->GetMinSize(&w, &h);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 5);
        // Minimum size and proportion are checked against fixed values (5 by 5, and -1 on both
        // axes) rather than against `fresh`. Only pen style, format mode and font are compared
        // with the default region.
        region->GetProportion(&x, &y);
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        EXPECT_TRUE(region->GetFormattedText().empty());
    }
    // Regions never share state that one of them changes.
    line.GetRegion(0)->SetColour("RED");
    // Renaming region 1 must leave region 0 named Middle1. Colouring region 0 red must reach
    // neither region 2 nor the regions of a line built afterwards.
    line.GetRegion(1)->SetName("A region name longer than any name shared between regions");
    EXPECT_EQ(line.GetRegion(2)->GetColour(), "BLACK");
    EXPECT_EQ(line.GetRegion(0)->GetName(), "Middle1");
    EXPECT_EQ(wxLineShape().GetRegion(0)->GetColour(), "BLACK");
    // A new line cannot be dragged, and only left and right clicks pass its sensitivity filter.
    EXPECT_FALSE(line.Draggable());
    EXPECT_EQ(line.GetSensitivityFilter(), OP_CLICK_LEFT | OP_CLICK_RIGHT);
}

// Two lines share attachment 2 on a (its bottom side, y 120) and attachment 0 on b (its top side,
// y 280). The case runs once with attachment spacing on a and once without.
TEST(LineShape, EndsSpreadAlongASideWithSpacing)
{
    for (bool spaced : {true, false})
    {
        auto a = MakeRect(100, 100, 100, 40);
        auto b = MakeRect(100, 300, 100, 40);
        // Edge mode makes attachments 2 and 0 fall on the rectangles' sides rather than their
        // outlines.
        a->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
        b->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
        a->SetSpaceAttachments(spaced);
        auto first = Connect(*a, *b, 2, 0);
        auto second = Connect(*a, *b, 2, 0);
        PlaceLine(*first);
        PlaceLine(*second);
        const auto& p1 = first->GetLineControlPoints();
        const auto& p2 = second->GetLineControlPoints();
        // With spacing, the two lines split the 100-wide side (x 50..150) into thirds, landing at
        // 50 + 100/3 ≈ 83.3 and 50 + 200/3 ≈ 116.7. Without spacing, both sit at the side's
        // middle, x 100.
        EXPECT_NEAR(p1.front().x, spaced ? 50 + 100.0 / 3 : 100, 1e-9);
        EXPECT_NEAR(p2.front().x, spaced ? 50 + 200.0 / 3 : 100, 1e-9);
        // The y values are 120, the bottom of a (100 + 40/2), and 280, the top of b (300 − 40/2).
        EXPECT_DOUBLE_EQ(p1.front().y, 120);
        EXPECT_DOUBLE_EQ(p1.back().y, 280);
        // The line's centre is the middle of its ends.
        EXPECT_DOUBLE_EQ(first->GetY(), 200);
    }
}

// Without attachments, the ends lie where the centre-to-centre line crosses each outline. The line
// crosses a (half height 10) at y 10 and b at 100 − 10 = 90.
TEST(LineShape, EndsOnOutlinesWithoutAttachments)
{
    auto a = MakeRect(0, 0, 40, 20);
    auto b = MakeRect(0, 100, 40, 20);
    auto line = Connect(*a, *b);
    PlaceLine(*line);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    line->GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 0, 1e-9);
    EXPECT_NEAR(y1, 10, 1e-9);
    EXPECT_NEAR(x2, 0, 1e-9);
    EXPECT_NEAR(y2, 90, 1e-9);
}

TEST(LineShape, PointsStraightenInsertAndDelete)
{
    wxLineShape line;
    line.MakeLineControlPoints(3);
    line.SetEnds(0, 0, 100, 50);
    line.EditLineControlPoints()[1].y = 7; // only x marks an unplaced point
    // The one unplaced interior point is put between the ends, at (50, 25), midway from (0, 0) to
    // (100, 50).
    line.Initialise();
    EXPECT_EQ(line.GetLineControlPoints()[1], wxRealPoint(50, 25));

    line.EditLineControlPoints() = {{0, 0}, {10, 3}, {12, 40}};
    // Straightening makes the segments axis-aligned. The middle point (10, 3) becomes (12, 0),
    // taking x from the point after it and y from the point before it.
    line.Straighten();
    EXPECT_EQ(line.GetLineControlPoints()[1], wxRealPoint(12, 0));

    // With no dc, the new point is inserted at index 2. It lands halfway between (12, 0) and (12,
    // 40), at (12, 20).
    ASSERT_NE(line.InsertLineControlPoint(nullptr), nullptr);
    EXPECT_EQ(line.GetLineControlPoints().size(), 4u);
    EXPECT_EQ(line.GetLineControlPoints()[2], wxRealPoint(12, 20));
    // Deletion removes the point at index 2, so (12, 40) moves back into that slot.
    EXPECT_TRUE(line.DeleteLineControlPoint());
    EXPECT_EQ(line.GetLineControlPoints()[2], wxRealPoint(12, 40));
    EXPECT_TRUE(line.DeleteLineControlPoint());
    // Once only the two ends remain, deletion is refused and the count stays at 2.
    EXPECT_FALSE(line.DeleteLineControlPoint());
    EXPECT_EQ(line.GetLineControlPoints().size(), 2u);
}

// The widths checked are 20 with no arrowheads, 35 for two end arrows of size 10, and 1.4 times
// the size (11.2) for a single arrow of size 8.
TEST(LineShape, MinimumWidthMakesRoomForArrowheads)
{
    struct Case
    {
        std::vector<double> sizes;
        double width;
    };
    for (const Case& c : {Case{{}, 20.0}, Case{{10, 10}, 35.0}, Case{{8}, 8 * 1.4}})
    {
        wxLineShape line;
        line.MakeLineControlPoints(3);
        for (double size : c.sizes)
            line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, size, 0.0, "a");
        EXPECT_DOUBLE_EQ(line.FindMinimumWidth(), c.width);
        // Finding the width also lays the three points out on the x axis. They run from 0 to the
        // width, with the middle point at half of it.
        const auto& points = line.GetLineControlPoints();
        EXPECT_EQ(points.back(), wxRealPoint(c.width, 0));
        EXPECT_EQ(points[1], wxRealPoint(c.width / 2, 0));
    }
}

TEST(LineShape, HitTestBoxIsStrictAndCoversLabels)
{
    wxLineShape line;
    line.MakeLineControlPoints(2);
    line.SetEnds(0, 0, 100, 0);
    int attachment = -1;
    double distance = -1;
    // A point 3 above the middle of the segment hits at attachment 0, with distance 3. At 4 above,
    // the point is outside the box, so the box is strict.
    EXPECT_TRUE(line.HitTest(50, 3, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    EXPECT_DOUBLE_EQ(distance, 3);
    EXPECT_FALSE(line.HitTest(50, 4, &attachment, &distance));
    EXPECT_FALSE(line.HitTest(50, 20, &attachment, &distance));
    // A label with text counts as part of the line.
    line.GetRegion(0)->GetFormattedText().emplace_back(0, 0, "name");
    // The label has formatted text, and its offset (0, 20) from the line's centre (50, 0) covers
    // (50, 20), which missed before.
    line.GetRegion(0)->SetPosition(0, 20);
    EXPECT_TRUE(line.HitTest(50, 20, &attachment, &distance));
}

TEST(LineShape, LabelPositionsFollowTheMiddleSegment)
{
    wxLineShape line;
    line.EditLineControlPoints() = {{0, 0}, {10, 0}, {10, 20}};
    double x = -1, y = -1;
    // With three points, the middle region sits at (5, 0), the middle of the first segment. Start
    // regions (index 3) sit at the first point and end regions (index 5) at the last.
    line.GetLabelPosition(0, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(5, 0));
    line.GetLabelPosition(3, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(0, 0));
    line.GetLabelPosition(5, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(10, 20));
    x = y = -1;
    // Index 6 is beyond the six regions, so both outputs are left untouched.
    line.GetLabelPosition(6, &x, &y);
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(-1, -1));
}

// A loop from a shape back to itself, with four points. Moving the shape from (100, 100) to (130,
// 110) is a shift of (30, 10).
TEST(LineShape, LoopBendsTravelOnlyWithAttachments)
{
    for (bool attached : {true, false})
    {
        auto shape = MakeRect(100, 100, 40, 40);
        shape->SetAttachmentMode(attached ? ATTACHMENT_MODE_EDGE : ATTACHMENT_MODE_NONE);
        auto loop = Connect(*shape, *shape, 0, 1, 4);
        PlaceLine(*loop);
        loop->EditLineControlPoints()[1] = wxRealPoint(100, 50);
        loop->EditLineControlPoints()[2] = wxRealPoint(150, 50);
        ScratchDC scratch;
        shape->Move(scratch.dc, 130, 110);
        const wxRealPoint bend = loop->GetLineControlPoints()[1];
        // The attached bend moves with the shape, from (100, 50) to (130, 60). Without
        // attachments, the bend stays where it was put.
        if (attached)
            EXPECT_EQ(bend, wxRealPoint(130, 60));
        else
            EXPECT_EQ(bend, wxRealPoint(100, 50));
    }
}

// A move without display only lays out: neither the shape nor the lines it
// drags along draw on the dc (the canvas repaints their areas instead).
TEST(LineShape, MoveWithoutDisplayDrawsNoLine)
{
    auto a = MakeRect(100, 100, 40, 40);
    auto b = MakeRect(300, 300, 40, 40);
    auto line = Connect(*a, *b);
    PlaceLine(*line);
    const wxRealPoint start = line->GetLineControlPoints().front();
    ScratchDC scratch;
    scratch.dc.SetBackground(*wxWHITE_BRUSH);
    scratch.dc.Clear();
    a->Move(scratch.dc, 120, 140, false);
    EXPECT_NE(line->GetLineControlPoints().front(), start); // the line followed
    // The bitmap is released from the dc before it is read, so the image reflects everything
    // drawn.
    scratch.dc.SelectObject(wxNullBitmap);
    const wxImage image = scratch.bitmap.ConvertToImage();
    // Counts every pixel that is not pure white. Any stroke from the move would show up here.
    size_t inked = 0;
    for (int y = 0; y < image.GetHeight(); y++)
    {
        for (int x = 0; x < image.GetWidth(); x++)
            inked += image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    }
    EXPECT_EQ(inked, 0u);
}

TEST(LineShape, RankAmongLinesAtAnAttachment)
{
    auto a = MakeRect(0, 0, 40, 40);
    auto b = MakeRect(0, 100, 40, 40);
    auto first = Connect(*a, *b, 2, 0);
    auto second = Connect(*a, *b, 2, 0);
    int nth = 0, count = 0;
    // nth is zero-based: the second of two lines at a's attachment 2 ranks 1.
    second->FindNth(a.get(), &nth, &count, false);
    EXPECT_EQ(nth, 1);
    EXPECT_EQ(count, 2);
    wxLineShape stranger;
    // A line joined to nothing is not found among a's lines and reports rank -1.
    stranger.FindNth(a.get(), &nth, &count, false);
    EXPECT_EQ(nth, -1);
    // The second-last point of a two-point line is its first.
    EXPECT_EQ(first->GetNextControlPoint(b.get()), &first->GetLineControlPoints()[0]);
    // Unlinking takes the line off a's list, leaving only the second line, and clears its
    // from-shape.
    first->Unlink();
    EXPECT_EQ(a->GetLines().size(), 1u);
    EXPECT_EQ(first->GetFrom(), nullptr);
}

// Records where DrawArrows places each arrowhead.
class RecordingLine : public wxLineShape
{
public:
    // Records the name, offset and proportional flag of each arrowhead that DrawArrows places, and
    // draws nothing.
    void DrawArrow(wxDC&, wxArrowHead* arrow, double xOffset, bool proportional) override
    {
        placed.push_back({arrow->GetName(), xOffset, proportional});
    }
    struct Placement
    {
        wxString name;
        double offset;
        bool proportional;
    };
    std::vector<Placement> placed;
};

// Six arrowheads are added, but the one at position 7 belongs to no end. Only five placements are
// recorded, in the order e1, e2, s, m1, m2.
TEST(LineShape, ArrowheadsQueueUpAtTheirEnds)
{
    RecordingLine line;
    line.MakeLineControlPoints(2);
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "e1");
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "e2");
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_START, 10, 0.5, "s");
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_MIDDLE, 10, 0, "m1");
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_MIDDLE, 10, 0.25, "m2");
    line.AddArrow(ARROW_ARROW, 7, 10, 0, "odd");
    ScratchDC scratch;
    line.DrawArrows(scratch.dc);
    ASSERT_EQ(line.placed.size(), 5u);
    // e2 queues 15 behind e1, whose size is 10. s keeps its own offset of 0.5 as a proportion. m2
    // queues 15 behind m1 and is drawn proportionally.
    const std::vector<std::pair<double, bool>> expected = {
        {0, false}, {15, false}, {0.5, true}, {0, false}, {15, true}};
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_DOUBLE_EQ(line.placed[i].offset, expected[i].first) << line.placed[i].name;
        EXPECT_EQ(line.placed[i].proportional, expected[i].second) << line.placed[i].name;
    }
    // Drawing leaves the stored offsets alone.
    EXPECT_DOUBLE_EQ(line.FindArrowHead(ARROW_POSITION_MIDDLE, "m2")->GetXOffset(), 0.25);
}

// A drawing that records where it is asked to draw itself.
class RecordingDrawing : public AX_ArrowMetaFile
{
public:
    // Holds a pointer to a vector that the test owns. Clones record into the same vector, so
    // copies made by the arrowhead still report back to the test.
    explicit RecordingDrawing(std::vector<wxRealPoint>* drawn) : m_drawn(drawn) {}
    std::unique_ptr<AX_ArrowMetaFile> Clone() const override { return std::make_unique<RecordingDrawing>(m_drawn); }
    double GetWidth() const override { return 0.0; }
    void GetBounds(double*, double*, double*, double*) const override {}
    bool GetRotateable() const override { return true; }
    // The rotation angle is stored in x, with -1 in y, so it can be told apart from the draw
    // position recorded after it.
    void Rotate(double, double, double theta) override { m_drawn->emplace_back(theta, -1); }
    void Scale(double, double) override {}
    void Draw(wxDC&, double x, double y) override { m_drawn->emplace_back(x, y); }

private:
    // Not owned. The vector must outlive this drawing and all its clones.
    std::vector<wxRealPoint>* m_drawn;
};

// Each case checks the angle the drawing is turned by and the point it is drawn at, on a vertical
// line from (0, 0) to (0, 100).
TEST(LineShape, ArrowheadTipsAndSideShifts)
{
    struct Case
    {
        int position;
        double xOffset, yOffset;
        wxRealPoint drawnAt;
        double angle;
    };
    // A vertical line down from (0, 0) to (0, 100).
    const Case cases[] = {
        {ARROW_POSITION_END, 0.0, 0.0, {0, 100}, M_PI / 2},   {ARROW_POSITION_END, 0.5, 0.0, {0, 50}, M_PI / 2},
        {ARROW_POSITION_END, 0.5, 4.0, {4, 50}, M_PI / 2},    {ARROW_POSITION_START, 0.25, 0.0, {0, 25}, 3 * M_PI / 2},
        {ARROW_POSITION_MIDDLE, 0.0, 0.0, {0, 50}, M_PI / 2},
    };
    for (const Case& c : cases)
    {
        std::vector<wxRealPoint> drawn;
        wxLineShape line;
        line.MakeLineControlPoints(2);
        line.SetEnds(0, 0, 0, 100);
        wxArrowHead* arrow =
            line.AddArrow(ARROW_METAFILE, c.position, 10, c.xOffset, "m", std::make_unique<RecordingDrawing>(&drawn));
        arrow->SetYOffset(c.yOffset);
        ScratchDC scratch;
        line.DrawArrows(scratch.dc);
        // Exactly two records are expected: first the rotation, then the position it is drawn at.
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NEAR(drawn[0].x, c.angle, 1e-9);
        EXPECT_NEAR(drawn[1].x, c.drawnAt.x, 1e-9);
        EXPECT_NEAR(drawn[1].y, c.drawnAt.y, 1e-9);
    }
}

TEST(LineShape, ArrowListOperations)
{
    wxLineShape line;
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_START, 10, 0, "a");
    wxArrowHead* end = line.AddArrow(ARROW_FILLED_CIRCLE, ARROW_POSITION_END, 10, 0, "b");
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "c");
    EXPECT_EQ(line.FindArrowHead(ARROW_POSITION_END, "b"), end);
    EXPECT_EQ(line.FindArrowHead(end->GetId()), end);
    EXPECT_EQ(line.FindArrowHead(ARROW_POSITION_START, "b"), nullptr);
    // No arrowheads are at position 3, so clearing it removes nothing.
    line.ClearArrowsAtPosition(3);
    EXPECT_EQ(line.GetArrows().size(), 3u);
    // Clearing the end removes b and c and leaves only a.
    line.ClearArrowsAtPosition(ARROW_POSITION_END);
    EXPECT_EQ(line.GetArrows().size(), 1u);
    // b went with the end arrows, so clearing it by name now fails.
    EXPECT_FALSE(line.ClearArrow("b"));
    EXPECT_TRUE(line.DeleteArrowHead(ARROW_POSITION_START, "a"));
    EXPECT_TRUE(line.GetArrows().empty());

    // The reference list gives the order x, y, z that AddArrowOrdered follows.
    oglArrowList reference;
    for (const char* name : {"x", "y", "z"})
        reference.push_back(std::make_unique<wxArrowHead>(ARROW_ARROW, ARROW_POSITION_END, 10, 0, name));
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "z");
    // y and x are inserted ahead of the existing z, following the reference order, rather than
    // appended after it.
    EXPECT_TRUE(line.AddArrowOrdered(std::make_unique<wxArrowHead>(ARROW_ARROW, 1, 10, 0, "y"), reference, 1));
    EXPECT_TRUE(line.AddArrowOrdered(std::make_unique<wxArrowHead>(ARROW_ARROW, 1, 10, 0, "x"), reference, 1));
    ASSERT_EQ(line.GetArrows().size(), 3u);
    EXPECT_EQ(line.GetArrows()[0]->GetName(), "x");
    EXPECT_EQ(line.GetArrows()[1]->GetName(), "y");
    EXPECT_EQ(line.GetArrows()[2]->GetName(), "z");
}

TEST(LineShape, DrawingALineWithFewPointsIsHarmless)
{
    // With no points, drawing and straightening must do nothing, and GetEnds must leave its
    // outputs at 5.
    wxLineShape line;
    line.Show(true);
    ScratchDC scratch;
    line.Draw(scratch.dc);
    line.Straighten(&scratch.dc);
    double x = 5, y = 5, w = 7, h = 7;
    line.GetEnds(&x, &y, &w, &h);
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(5, 5));
    // Asking for zero points still yields the two ends.
    line.MakeLineControlPoints(0);
    EXPECT_EQ(line.GetLineControlPoints().size(), 2u);
    line.SetEnds(0, 0, 30, 40);
    line.AddArrow(ARROW_HOLLOW_CIRCLE, ARROW_POSITION_START, 8);
    line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 8);
    line.Draw(scratch.dc);
    // The box spans the ends (0, 0) to (30, 40), so its size is 30 by 40.
    line.GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(wxRealPoint(w, h), wxRealPoint(30, 40));
}
} // namespace
