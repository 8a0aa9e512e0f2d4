// Line clauses: keys and their order, arrowheads and their ids, the older
// five-region layout, damaged point lists, and copying.
#include "ShapelibTestSupport.h"

#include "shapelib/shape/OglIds.h"

#include <gtest/gtest.h>

namespace
{
// Every line writes these six region and text pairs after the common keys, whatever else it holds.
const std::vector<std::string> kRegionKeys = {"region1", "text1", "region2", "text2", "region3", "text3",
                                              "region4", "text4", "region5", "text5", "region6", "text6"};

// head is taken by value, so the lists passed in stay unchanged.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(LineAttributes, KeysInTheirOrder)
{
    auto a = MakeRect(0, 0, 40, 40, 11);
    auto b = MakeRect(0, 100, 40, 40, 12);
    auto plain = Connect(*a, *b);
    wxExpr clause(wxString("line"));
    plain->WriteAttributes(&clause);
    const auto common = Joined({"type", "id", "sensitivity", "centre_resize", "maintain_aspect_ratio"}, kRegionKeys);
    // A plain line adds only its ends, the spline flag and its control points after the region
    // keys.
    EXPECT_EQ(AttributeNames(clause), Joined(common, {"from", "to", "is_spline", "controls"}));

    auto full = Connect(*a, *b, 1, 3);
    full->SetSpline(true);
    full->SetMaintainStraightLines(true);
    full->SetAlignmentOrientation(false, true);
    full->SetAlignmentType(true, LINE_ALIGNMENT_TO_NEXT_HANDLE);
    full->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "head");
    wxExpr fullClause(wxString("line"));
    full->WriteAttributes(&fullClause);
    // Attachments, alignment, straight-line keeping and arrowheads each add keys at fixed places
    // in this order.
    EXPECT_EQ(AttributeNames(fullClause),
              Joined(common, {"from", "to", "attachment_to", "attachment_from", "align_start", "align_end", "is_spline",
                              "keep_lines_straight", "controls", "arrows"}));
    long from = 0;
    EXPECT_TRUE(fullClause.GetAttributeValue("from", from));
    // from holds the id given to shape a, 11, not a pointer or an index.
    EXPECT_EQ(from, 11);
}

TEST(LineAttributes, RoundTripKeepsEverything)
{
    auto a = MakeRect(0, 0, 40, 40, 1);
    auto b = MakeRect(0, 100, 40, 40, 2);
    auto line = Connect(*a, *b, 2, 1, 3);
    line->EditLineControlPoints() = {{1.5, 2}, {3, 4}, {5, 6.25}};
    line->SetSpline(true);
    line->SetAlignmentType(false, LINE_ALIGNMENT_TO_NEXT_HANDLE);
    wxArrowHead* arrow = line->AddArrow(ARROW_FILLED_CIRCLE, ARROW_POSITION_MIDDLE, 12, 0.5, "dot", nullptr, 4242);
    arrow->SetYOffset(3);
    arrow->SetSpacing(7);
    // The text is added to region 4 directly, so its survival shows that formatted region text is
    // written and read.
    line->GetRegion(4)->GetFormattedText().emplace_back(1, 2, "0..*");
    wxExpr clause(wxString("line"));
    line->WriteAttributes(&clause);

    wxLineShape back;
    // Reading into a fresh default line proves the values come from the clause and not from
    // defaults.
    back.ReadAttributes(&clause);
    EXPECT_EQ(back.GetLineControlPoints(), line->GetLineControlPoints());
    EXPECT_TRUE(back.IsSpline());
    EXPECT_EQ(back.GetAttachmentFrom(), 2);
    EXPECT_EQ(back.GetAttachmentTo(), 1);
    EXPECT_EQ(back.GetAlignmentType(false), LINE_ALIGNMENT_TO_NEXT_HANDLE);
    ASSERT_EQ(back.GetNumberOfTextRegions(), 6);
    EXPECT_EQ(back.GetRegionName(5), "End2");
    ASSERT_EQ(back.GetRegion(4)->GetFormattedText().size(), 1u);
    EXPECT_EQ(back.GetRegion(4)->GetFormattedText()[0].GetText(), "0..*");
    ASSERT_EQ(back.GetArrows().size(), 1u);
    const wxArrowHead& read = *back.GetArrows()[0];
    EXPECT_EQ(read.GetType(), ARROW_FILLED_CIRCLE);
    EXPECT_EQ(read.GetPosition(), ARROW_POSITION_MIDDLE);
    EXPECT_EQ(read.GetId(), 4242);
    EXPECT_EQ(read.GetName(), "dot");
    EXPECT_DOUBLE_EQ(read.GetXOffset(), 0.5);
    EXPECT_DOUBLE_EQ(read.GetYOffset(), 3);
    EXPECT_DOUBLE_EQ(read.GetSpacing(), 7);
    EXPECT_DOUBLE_EQ(read.GetSize(), 12);
}

TEST(LineAttributes, ArrowheadDefaultsAndIds)
{
    struct Case
    {
        // newId marks items without an id or with -1, for which reading must hand out a fresh one.
        std::string items;
        int type, position;
        double size;
        bool newId;
    };
    // Missing fields fall back to ARROW_ARROW, position 0 and size 0. A real 3.7 for the type
    // gives ARROW_ARROW while 2.2 for the position gives 2, and the unknown type 22 is kept as
    // read.
    const Case cases[] = {
        {"[1, 0]", ARROW_HOLLOW_CIRCLE, 0, 0.0, true},
        {"[]", ARROW_ARROW, 0, 0.0, true},
        {"[2, 1, 0.0, 6, \"n\", -1]", ARROW_FILLED_CIRCLE, 1, 6.0, true},
        {"[3.7, 2.2, 1, 9.5, \"n\", 9000057]", ARROW_ARROW, 2, 9.5, false},
        {"[22, 5, 0.0, 4.0, \"odd\", 17]", 22, 5, 4.0, false},
    };
    for (const Case& c : cases)
    {
        ParsedClause parsed("line(type = \"wxLineShape\", arrows = [" + c.items + "]).");
        ASSERT_NE(parsed.clause, nullptr) << c.items;
        wxLineShape line;
        line.ReadAttributes(parsed.clause);
        ASSERT_EQ(line.GetArrows().size(), 1u) << c.items;
        const wxArrowHead& arrow = *line.GetArrows()[0];
        EXPECT_EQ(arrow.GetType(), c.type) << c.items;
        EXPECT_EQ(arrow.GetPosition(), c.position) << c.items;
        EXPECT_DOUBLE_EQ(arrow.GetSize(), c.size) << c.items;
        if (!c.newId)
        {
            // After reading an id such as 9000057, the next new id must exceed it.
            EXPECT_GT(oglNewId(), arrow.GetId()) << "later ids must not repeat " << c.items;
        }
        EXPECT_NE(arrow.GetId(), -1);
    }
    // A position outside the line is kept for the file but never drawn.
    ParsedClause odd("line(type = \"wxLineShape\", controls = [[0, 0], [50, 0]], arrows = [[3, 9, 0, 10]]).");
    wxLineShape line;
    line.ReadAttributes(odd.clause);
    ScratchDC scratch;
    // Drawing with the out-of-range position 9 must finish, and writing must then keep the 9.
    line.DrawArrows(scratch.dc);
    wxExpr clause(wxString("line"));
    line.WriteAttributes(&clause);
    EXPECT_EQ(clause.AttributeValue("arrows")->Nth(0)->Nth(1)->IntegerValue(), 9);
}

TEST(LineAttributes, OlderLayoutGetsFiveRegions)
{
    // The older text key holds plain strings and [x, y, text] lists, and both kinds land in the
    // middle region.
    ParsedClause parsed("line(type = \"wxLineShape\", text = [\"first\", [1.0, 2.0, \"second\"]], "
                        "controls = [[0, 0], [10, 0]]).");
    wxLineShape line;
    line.ReadAttributes(parsed.clause);
    const char* names[] = {"Middle", "Start1", "Start2", "End1", "End2"};
    ASSERT_EQ(line.GetNumberOfTextRegions(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(line.GetRegionName(i), names[i]);
    const wxShapeTextLineList& middle = line.GetRegion(0)->GetFormattedText();
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].GetText(), "first");
    EXPECT_EQ(middle[1].GetText(), "second");
    EXPECT_TRUE(line.GetText().empty());
    // Region 1 is created with width 150.
    EXPECT_DOUBLE_EQ(line.GetRegion(1)->GetWidth(), 150);
}

TEST(LineAttributes, DamagedPointListsGiveTwoPoints)
{
    struct Case
    {
        std::string controls;
        std::vector<wxRealPoint> points;
    };
    const wxRealPoint unplaced(-999, -999);
    // With fewer than two usable points, the line gets two points at -999,-999. Entries that are
    // not lists are skipped, and a missing or non-number coordinate becomes 0, so [1, "a"] gives
    // (1,0) and [] gives (0,0).
    const Case cases[] = {
        {"", {unplaced, unplaced}},
        {", controls = []", {unplaced, unplaced}},
        {", controls = [[4, 5]]", {unplaced, unplaced}},
        {", controls = [[1, 2], 7, \"x\", [3.5, 4]]", {{1, 2}, {3.5, 4}}},
        {", controls = [[1, \"a\"], []]", {{1, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
    {
        ParsedClause parsed("line(type = \"wxLineShape\"" + c.controls + ").");
        ASSERT_NE(parsed.clause, nullptr) << c.controls;
        wxLineShape line;
        line.ReadAttributes(parsed.clause);
        EXPECT_EQ(line.GetLineControlPoints(), c.points) << c.controls;
        // Everything that needs two ends now works.
        auto a = MakeRect(0, 0, 20, 20);
        auto b = MakeRect(100, 0, 20, 20);
        a->AddLine(&line, b.get());
        PlaceLine(line);
        // Placement must set the last point at x 90 from every starting list, so the damaged
        // points leave no trace.
        EXPECT_DOUBLE_EQ(line.GetLineControlPoints().back().x, 90) << c.controls;
        // Unlink detaches the line from both boxes before they are destroyed at the end of the
        // iteration.
        line.Unlink();
    }
}

TEST(LineAttributes, ReadingWithoutControlsKeepsThePoints)
{
    wxLineShape line;
    line.EditLineControlPoints() = {{1, 1}, {2, 2}, {3, 3}};
    ParsedClause parsed("line(type = \"wxLineShape\", is_spline = 1).");
    // A clause without controls must leave the three points already set.
    line.ReadAttributes(parsed.clause);
    EXPECT_EQ(line.GetLineControlPoints().size(), 3u);
}

TEST(LineAttributes, CopyHasOwnPointsAndArrowheads)
{
    auto a = MakeRect(0, 0, 40, 40, 1);
    auto b = MakeRect(0, 100, 40, 40, 2);
    auto line = Connect(*a, *b, 1, 2);
    line->EditLineControlPoints() = {{0, 0}, {5, 5}, {10, 0}};
    wxArrowHead* arrow = line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "head");
    std::unique_ptr<wxShape> copied(line->CreateNewCopy());
    auto* copy = dynamic_cast<wxLineShape*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFrom(), a.get());
    EXPECT_EQ(copy->GetTo(), b.get());
    EXPECT_EQ(copy->GetAttachmentTo(), 2);
    // The points are equal but held in separate storage, as the differing addresses of the first
    // point show.
    EXPECT_EQ(copy->GetLineControlPoints(), line->GetLineControlPoints());
    EXPECT_NE(&copy->GetLineControlPoints()[0], &line->GetLineControlPoints()[0]);
    ASSERT_EQ(copy->GetArrows().size(), 1u);
    EXPECT_NE(copy->GetArrows()[0].get(), arrow);
    // The copy stands for the line until it is given new ids, its arrowheads too.
    EXPECT_EQ(copy->GetArrows()[0]->GetId(), arrow->GetId());
    EXPECT_EQ(copy->GetArrows()[0]->GetName(), "head");
    // AssignNewIds renews the ids of both the line and its arrowheads, ending their shared ids.
    copy->AssignNewIds();
    EXPECT_NE(copy->GetId(), line->GetId());
    EXPECT_NE(copy->GetArrows()[0]->GetId(), arrow->GetId());

    wxLineShape empty;
    wxLineShape target;
    // Copying a default line gives the target two points, matching a default line's point count.
    empty.Copy(target);
    EXPECT_EQ(target.GetLineControlPoints().size(), 2u);
}
} // namespace
