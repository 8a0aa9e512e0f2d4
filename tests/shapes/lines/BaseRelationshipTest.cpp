// The relationship line base: defaults, label positions, hit test, point
// insertion and deletion, straightening, texts and the perimeter point.
#include "LinesTestSupport.h"

#include "shapes/StatusLine.h"
#include "shapes/lines/BaseRelationshipShape.h"

#include "shapelib/line/LineControlPoint.h"

#include "shapelib/shape/ShapeRegion.h"
#include "shapelib/shape/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
TEST(BaseRelationship, NewLineDefaults)
{
    AX_BaseRelationshipShape line;
    EXPECT_EQ(line.GetRelationKind(), 3);
    EXPECT_TRUE(line.GetStereotype().empty());
    EXPECT_TRUE(line.GetLineName().empty());
    EXPECT_TRUE(line.GetDocumentation().empty());
    EXPECT_EQ(line.GetSensitivityFilter(), OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_LEFT);
    EXPECT_TRUE(line.Draggable());
    ASSERT_EQ(line.GetNumberOfTextRegions(), LINE_LABEL_COUNT);
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
        EXPECT_EQ(line.GetFormatMode(i), FORMAT_SIZE_TO_CONTENTS) << i;
    EXPECT_FALSE(line.HasPoints());
}

TEST(BaseRelationship, LabelPositions)
{
    struct Case
    {
        std::vector<wxRealPoint> points;
        int position;
        double x, y;
    };
    const Case cases[] = {
        // Middle: the midpoint of the middle segment, the stereotype 20 above.
        {{{0, 0}, {100, 0}}, 1, 50, 0},
        {{{0, 0}, {100, 0}}, 0, 50, -20},
        // Ends: 33 in from the end, 24.6 to the side, truncated: 2 and 4 on
        // the left of the line's direction, 3 and 5 on its right.
        {{{0, 0}, {100, 0}}, 2, 33, -24},
        {{{0, 0}, {100, 0}}, 3, 33, 24},
        {{{0, 0}, {100, 0}}, 4, 67, -24},
        {{{0, 0}, {100, 0}}, 5, 67, 24},
        // Three points: the middle segment is the first one (3 / 2 - 1 = 0).
        {{{0, 0}, {100, 0}, {100, 100}}, 1, 50, 0},
        // Four points: the second segment.
        {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 1, 50, 100},
        // A vertical last segment pointing down: left of it is +x.
        {{{0, 0}, {100, 0}, {100, 100}}, 4, 124, 67},
        {{{0, 0}, {100, 0}, {100, 100}}, 5, 75, 67},
    };
    for (const Case& c : cases)
    {
        auto line = MakeLine<AX_BaseRelationshipShape>(c.points);
        double x = -1, y = -1;
        line->GetLabelPosition(c.position, &x, &y);
        EXPECT_DOUBLE_EQ(x, c.x) << "position " << c.position << " of " << c.points.size() << " points";
        EXPECT_DOUBLE_EQ(y, c.y) << "position " << c.position << " of " << c.points.size() << " points";
    }
    // Positions without a label leave the outputs alone; so does a line without points.
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {100, 0}});
    double x = 7, y = 8;
    line->GetLabelPosition(6, &x, &y);
    AX_BaseRelationshipShape empty;
    empty.GetLabelPosition(1, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

// On a line too short for labels 33 in from each end, the labels of each end
// still lie on that end's side of the middle: a "1" at the start is never
// drawn at the far end. Long lines keep the 33 units (see above).
TEST(BaseRelationship, EndLabelsStayAtTheirOwnEndOfShortLines)
{
    const std::vector<std::vector<wxRealPoint>> lines = {
        {{0, 0}, {12, 0}}, {{0, 0}, {30, 0}},      {{0, 0}, {60, 0}},
        {{0, 0}, {95, 0}}, {{100, 100}, {80, 90}}, {{0, 0}, {0, 40}, {100, 40}, {100, 10}},
    };
    for (const std::vector<wxRealPoint>& points : lines)
    {
        auto line = MakeLine<AX_BaseRelationshipShape>(points);
        // Where a position lies along its end segment, from 0 at the line's
        // first or last point to 1 at the segment's other end.
        const auto along = [&](int position) {
            const bool start = position <= 3;
            const wxRealPoint end = start ? points.front() : points.back();
            const wxRealPoint other = start ? points[1] : points[points.size() - 2];
            double x = 0, y = 0;
            line->GetLabelPosition(position, &x, &y);
            const double dx = other.x - end.x, dy = other.y - end.y;
            return ((x - end.x) * dx + (y - end.y) * dy) / (dx * dx + dy * dy);
        };
        for (int position = 2; position <= 5; ++position)
        {
            const double t = along(position);
            EXPECT_GE(t, 0.0) << "position " << position << " of a line to " << points.back().x << ","
                              << points.back().y;
            EXPECT_LT(t, 0.5) << "position " << position << " of a line to " << points.back().x << ","
                              << points.back().y;
        }
    }
}

// The labels of the two ends on one side of a line keep a gap of at least 6
// units between their boxes: on a line 35 long, "1" (8 wide) and "0..*"
// (26 wide) would overlap and read "10..*". Each goes half the way back
// towards its own end; long lines and labels apart across the line stay.
TEST(BaseRelationship, EndLabelsOfOneSideKeepAGap)
{
    struct Case
    {
        const char* name;
        std::vector<wxRealPoint> points;
        bool moved;
    };
    const Case cases[] = {
        {"35 across", {{0, 0}, {35, 0}}, true},    {"35 back", {{35, 0}, {0, 0}}, true},
        {"35 down", {{0, 0}, {0, 35}}, true},      {"12 across", {{0, 0}, {12, 0}}, true},
        {"120 across", {{0, 0}, {120, 0}}, false}, {"35 with a bend", {{0, 0}, {20, 0}, {35, 0}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto line = MakeLine<AX_BaseRelationshipShape>(c.points);
        const auto place = [&](int i, const wxString& text, double width) {
            wxShapeRegion* region = line->GetRegion(i);
            region->GetFormattedText().push_back(wxShapeTextLine(0, 0, text));
            region->SetSize(width, 14);
        };
        double x2 = 0, y2 = 0, x4 = 0, y4 = 0;
        line->GetLabelPosition(2, &x2, &y2);
        line->GetLabelPosition(4, &x4, &y4);
        place(2, "1", 8);
        place(4, "0..*", 26);
        double a = 0, b = 0, p = 0, q = 0;
        line->GetLabelPosition(2, &a, &b);
        line->GetLabelPosition(4, &p, &q);
        EXPECT_EQ(c.moved, a != x2 || b != y2 || p != x4 || q != y4);
        const double apartX = std::abs(p - a) - (8 + 26) / 2.0, apartY = std::abs(q - b) - 14;
        EXPECT_GE(std::max(apartX, apartY), 6.0 - 1e-9) << a << "," << b << " " << p << "," << q;
        // The other side's labels are empty: they stay where they were.
        double x3 = 0, y3 = 0;
        line->GetLabelPosition(3, &x3, &y3);
        auto plain = MakeLine<AX_BaseRelationshipShape>(c.points);
        double u = 0, v = 0;
        plain->GetLabelPosition(3, &u, &v);
        EXPECT_EQ(wxRealPoint(x3, y3), wxRealPoint(u, v));
    }
}

TEST(BaseRelationship, HitTestFollowsSegments)
{
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {100, 0}, {100, 100}});
    struct Case
    {
        double x, y;
        bool hit;
    };
    const Case cases[] = {{50, 5, true},    {50, -5, true},  {50, 7, false}, {105, 50, true},
                          {107, 50, false}, {50, 50, false}, {0, 0, true},   {-10, 0, false}};
    for (const Case& c : cases)
    {
        int attachment = -1;
        double distance = -1;
        EXPECT_EQ(line->HitTest(c.x, c.y, &attachment, &distance), c.hit) << c.x << "," << c.y;
    }
    int attachment = -1;
    double distance = -1;
    ASSERT_TRUE(line->HitTest(105, 60, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    // Measured to the centre of the second segment's box, (100, 50).
    EXPECT_DOUBLE_EQ(distance, std::hypot(5.0, 10.0));
    AX_BaseRelationshipShape empty;
    EXPECT_FALSE(empty.HitTest(0, 0, &attachment, &distance));
}

TEST(BaseRelationship, LabelWithTextIsPartOfTheLine)
{
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {100, 0}, {100, 100}});
    line->SetLineName("three\nline\nname");
    ScratchDC scratch;
    line->UpdateTexts(scratch.dc);
    const wxShapeRegion* name = line->GetRegion(1);
    ASSERT_GT(name->GetHeight(), 30);
    // Inside the name's box around (50, 0) but 15 off the first segment: the
    // label counts, and the distance is to the first segment's box centre.
    int attachment = -1;
    double distance = -1;
    EXPECT_TRUE(line->HitTest(52, 15, &attachment, &distance));
    EXPECT_DOUBLE_EQ(distance, std::hypot(2.0, 15.0));
    EXPECT_FALSE(line->HitTest(50, name->GetHeight() / 2.0 + 2.0, &attachment, &distance));
}

TEST(BaseRelationship, InsertAndDeletePoints)
{
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {100, 0}});
    // Two points: nothing can be deleted.
    EXPECT_FALSE(line->DeleteLinePoint(0));
    EXPECT_FALSE(line->DeleteLinePoint(1));
    EXPECT_EQ(line->InsertLinePoint(1, {50, 20}), 1);
    ASSERT_EQ(line->GetLineControlPoints().size(), 3u);
    EXPECT_EQ(line->GetLineControlPoints()[1], wxRealPoint(50, 20));
    // First and last stay.
    EXPECT_FALSE(line->DeleteLinePoint(0));
    EXPECT_FALSE(line->DeleteLinePoint(2));
    EXPECT_TRUE(line->DeleteLinePoint(1));
    EXPECT_EQ(line->GetLineControlPoints().size(), 2u);
    EXPECT_EQ(line->InsertLinePoint(5, {1, 1}), -1);
    AX_BaseRelationshipShape empty;
    EXPECT_EQ(empty.InsertLinePoint(0, {1, 1}), -1);
    // The library's own insertion is switched off.
    EXPECT_EQ(line->InsertLineControlPoint(nullptr), nullptr);
    EXPECT_FALSE(line->DeleteLineControlPoint());
}

TEST(BaseRelationship, DropStraightPoints)
{
    struct Case
    {
        std::vector<wxRealPoint> points;
        size_t left;
    };
    const Case cases[] = {
        {{{0, 0}, {50, 3}, {100, 0}}, 2},
        {{{0, 0}, {50, 10}, {100, 0}}, 3},
        {{{0, 0}, {25, 1}, {50, -1}, {75, 2}, {100, 0}}, 2},
        {{{0, 0}, {50, 0}, {50, 50}, {50, 100}}, 3},
    };
    for (const Case& c : cases)
    {
        auto line = MakeLine<AX_BaseRelationshipShape>(c.points);
        line->DropStraightPoints();
        EXPECT_EQ(line->GetLineControlPoints().size(), c.left) << c.points.size() << " points";
    }
    // A line from a shape to itself keeps three points, or it would collapse.
    auto box = MakeRect(0, 0, 40, 40);
    auto* self = Join(*box, *box, 3, {{60, 0}, {60, 1}});
    self->DropStraightPoints();
    EXPECT_EQ(self->GetLineControlPoints().size(), 3u);
    self->Unlink();
    delete self;
}

TEST(BaseRelationship, StereotypeAndNameTexts)
{
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {100, 0}});
    ScratchDC scratch;
    line->SetStereotype("use");
    line->SetLineName("n");
    line->UpdateTexts(scratch.dc);
    EXPECT_EQ(line->GetRegion(0)->GetText(), "<<use>>");
    EXPECT_EQ(line->GetRegion(1)->GetText(), "n");
    for (int i = 2; i < LINE_LABEL_COUNT; i++)
        EXPECT_TRUE(line->GetRegion(i)->GetFormattedText().empty()) << i;
    line->SetStereotype("<none>");
    line->UpdateTexts(scratch.dc);
    EXPECT_EQ(line->GetRegion(0)->GetText(), "");
    EXPECT_TRUE(line->GetRegion(0)->GetFormattedText().empty());
}

TEST(BaseRelationship, LinesEndingOnALineMeetItsMiddle)
{
    auto line = MakeLine<AX_BaseRelationshipShape>({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    double x = 0, y = 0;
    EXPECT_TRUE(line->GetPerimeterPoint(500, 500, -20, 7, &x, &y));
    EXPECT_EQ(wxRealPoint(x, y), wxRealPoint(50, 100));
}

TEST(BaseRelationship, LinesAtOneAttachmentMeetInOnePoint)
{
    auto a = MakeRect(50, 50, 60, 40);
    a->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    auto b = MakeRect(250, 50, 60, 40);
    auto c = MakeRect(250, 150, 60, 40);
    std::unique_ptr<AX_RelationshipShape> first(Join(*a, *b, 3));
    std::unique_ptr<AX_RelationshipShape> second(Join(*a, *c, 3));
    // Attachment 0 is the top; the far ends lie on the outlines.
    EXPECT_EQ(first->GetLineControlPoints().front(), wxRealPoint(50, 30));
    EXPECT_EQ(second->GetLineControlPoints().front(), wxRealPoint(50, 30));
    EXPECT_EQ(first->GetLineControlPoints().back(), wxRealPoint(220, 50));
    first->Unlink();
    second->Unlink();
}

TEST(BaseRelationship, SelectingClearsTheStatusLine)
{
    CanvasFixture fixture;
    auto* line = fixture.Add(MakeLine<AX_BaseRelationshipShape>({{10, 10}, {60, 10}}).release());
    std::vector<wxString> texts;
    AX_StatusSink previous = AX_SetStatusSink(
        [&texts](const wxString& text, int field) { texts.push_back(wxString::Format("%d:%s", field, text)); });
    line->Select(true);
    line->Select(true); // no change, no message
    line->Select(false);
    AX_SetStatusSink(previous);
    EXPECT_EQ(texts, (std::vector<wxString>{"0:", "0:"}));
}

TEST(BaseRelationship, FindControlPointAt)
{
    CanvasFixture fixture;
    auto* line = fixture.Add(MakeLine<AX_BaseRelationshipShape>({{10, 10}, {60, 10}, {60, 80}}).release());
    line->Select(true);
    wxLineControlPoint* handle = line->FindControlPointAt(60, 10);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->m_type, CONTROL_POINT_LINE);
    EXPECT_EQ(line->FindControlPointAt(60, 10.001), nullptr);
    line->Select(false);
    EXPECT_EQ(line->FindControlPointAt(60, 10), nullptr);
}
} // namespace
