// Arrowheads of the model lines: the kind setters' table, where each
// arrowhead is placed on the line, and the exact corner points of each figure.
#include "LinesTestSupport.h"

#include "shapes/lines/LineArrowHeads.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The expected values of one arrowhead on a line: type code, position on the line, size and name.
struct Arrow
{
    int type;
    int position;
    double size;
    const char* name;
};

// ASSERT_EQ on the count returns from this helper, so the loop never indexes past either list.
// Every arrow is also required to have a zero x offset and no metafile.
void ExpectArrows(wxLineShape& line, const std::vector<Arrow>& expected, const std::string& what)
{
    ASSERT_EQ(line.GetArrows().size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); i++)
    {
        const wxArrowHead& arrow = *line.GetArrows()[i];
        EXPECT_EQ(arrow.GetType(), expected[i].type) << what;
        EXPECT_EQ(arrow.GetPosition(), expected[i].position) << what;
        EXPECT_EQ(arrow.GetSize(), expected[i].size) << what;
        EXPECT_EQ(arrow.GetName(), expected[i].name) << what;
        EXPECT_EQ(arrow.GetXOffset(), 0.0) << what;
        EXPECT_EQ(arrow.GetMetaFile(), nullptr) << what;
    }
}

// Each case builds a fresh line, applies its setters and checks the relation kind and the exact
// arrow list, with start arrows before end arrows.
TEST(RelationshipArrows, KindSetters)
{
    struct Case
    {
        const char* what;
        // The generic lambdas become std::function objects instantiated for AX_RelationshipShape&,
        // so all the cases fit in one array.
        std::function<void(AX_RelationshipShape&)> set;
        int kind;
        std::vector<Arrow> arrows;
    };
    const Case cases[] = {
        {"anchor", [](auto& l) { l.SetNewLineKind(1); }, 1, {}},
        {"dependency", [](auto& l) { l.SetNewLineKind(2); }, 2, {{21, 1, 16, "Dependency"}}},
        {"association", [](auto& l) { l.SetNewLineKind(3); }, 3, {{21, 1, 16, "Association"}}},
        {"aggregation",
         [](auto& l) { l.SetNewLineKind(4); },
         4,
         {{22, 0, 12, "Aggregate"}, {21, 1, 16, "Association"}}},
        {"composition",
         [](auto& l) { l.SetNewLineKind(5); },
         5,
         {{23, 0, 12, "Composite"}, {21, 1, 16, "Association"}}},
        {"generalization", [](auto& l) { l.SetNewLineKind(6); }, 6, {{24, 1, 24, "Generalisation"}}},
        {"realization", [](auto& l) { l.SetNewLineKind(7); }, 7, {{24, 1, 24, "Realisation"}}},
        // No longer an aggregation: an association with its end arrowhead kept.
        {"aggregation off",
         [](auto& l) {
             // After aggregation is switched off, the kind drops to 3 and only the end arrow named
             // Association remains.
             l.SetNewLineKind(4);
             l.SetAggregation(false);
         },
         3,
         {{21, 1, 16, "Association"}}},
        {"not navigable",
         [](auto& l) {
             // Turning navigability off removes the end arrow but keeps the Composite diamond, and
             // the kind stays 5.
             l.SetNewLineKind(5);
             l.SetNavigable(false);
         },
         5,
         {{23, 0, 12, "Composite"}}},
        // A dependency's arrow is at the end too, so it goes with navigability.
        {"dependency not navigable",
         [](auto& l) {
             // The dependency's only arrow sits at the end, so turning navigability off leaves
             // kind 2 with no arrows.
             l.SetDependency();
             l.SetNavigable(false);
         },
         2,
         {}},
        {"generalization after composition",
         [](auto& l) {
             // Generalization replaces both composition arrows with its single Generalisation
             // arrow.
             l.SetNewLineKind(5);
             l.SetGeneralization();
         },
         6,
         {{24, 1, 24, "Generalisation"}}},
    };
    for (const Case& c : cases)
    {
        AX_RelationshipShape line;
        c.set(line);
        EXPECT_EQ(line.GetRelationKind(), c.kind) << c.what;
        ExpectArrows(line, c.arrows, c.what);
    }
    // Navigability is on after a kind is set, without any call to SetNavigable.
    AX_RelationshipShape navigable;
    navigable.SetNewLineKind(4);
    EXPECT_TRUE(navigable.IsNavigable());
}

// A transition is navigable from construction. Its one end arrow is removed and restored as
// navigability toggles, and the kind code stays 11.
TEST(TransitionArrows, KindAndNavigability)
{
    AX_TransitionShape line;
    EXPECT_TRUE(line.IsNavigable());
    line.SetTransitionKind();
    EXPECT_EQ(line.GetRelationKind(), 11);
    ExpectArrows(line, {{21, 1, 16, "Transition"}}, "transition");
    line.SetNavigable(false);
    EXPECT_FALSE(line.IsNavigable());
    ExpectArrows(line, {}, "not navigable");
    line.SetNavigable(true);
    ExpectArrows(line, {{21, 1, 16, "Transition"}}, "navigable again");
}

// AX_ArrowHeadPoints returns integer corners. For the open arrow of size 16 pointing to (100, 0),
// it steps 16 back to x = 84 and 5 to each side, giving (84, 5), (100, 0), (84, -5). The shift (0,
// 4) adds 4 to every y. Types 3 and 31 give no points.
TEST(LineArrowHeads, CornerPoints)
{
    struct Case
    {
        const char* what;
        int type;
        double size;
        wxRealPoint base, second, tip, shift;
        std::vector<wxPoint> points;
    };
    const Case cases[] = {
        {"open arrow", 21, 16, {0, 0}, {100, 0}, {100, 0}, {0, 0}, {{84, 5}, {100, 0}, {84, -5}}},
        {"open arrow shifted", 21, 16, {0, 0}, {100, 0}, {100, 0}, {0, 4}, {{84, 9}, {100, 4}, {84, -1}}},
        // A diamond of size 12 at the start: 24 long, 12 wide, its far vertex
        // towards the second point.
        {"hollow diamond", 22, 12, {100, 0}, {100, 0}, {0, 0}, {0, 0}, {{0, 0}, {12, -6}, {24, 0}, {12, 6}}},
        {"filled diamond", 23, 12, {100, 0}, {100, 0}, {0, 0}, {0, 0}, {{0, 0}, {12, -6}, {24, 0}, {12, 6}}},
        {"triangle", 24, 24, {0, 0}, {100, 0}, {100, 0}, {0, 0}, {{100, 0}, {76, 8}, {76, -8}}},
        {"triangle upwards", 24, 24, {0, 0}, {0, -50}, {0, -50}, {0, 0}, {{0, -50}, {8, -26}, {-8, -26}}},
        {"library arrow", 3, 10, {0, 0}, {100, 0}, {100, 0}, {0, 0}, {}},
        {"message head", 31, 10, {0, 0}, {100, 0}, {100, 0}, {0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AX_ArrowHeadPoints(c.type, c.size, c.base, c.second, c.tip, c.shift), c.points) << c.what;
}

// Keeps where each arrowhead is asked to be drawn.
class PlacingLine : public AX_RelationshipShape
{
public:
    struct Place
    {
        wxRealPoint base, second, tip, shift;
    };
    // Records the points instead of drawing, so the test sees exactly what DrawArrows passes for
    // each arrowhead.
    void DrawArrowHead(wxDC&, wxArrowHead&, const wxRealPoint& base, const wxRealPoint& second, const wxRealPoint& tip,
                       const wxRealPoint& shift) override
    {
        places.push_back({base, second, tip, shift});
    }
    std::vector<Place> places;
};

// The line runs from (0, 0) to (100, 0) to (100, 100), with one start arrow and four end arrows
// that have different offsets.
TEST(LineArrowHeads, PlacedAsTheLibraryPlacesThem)
{
    PlacingLine line;
    std::vector<wxRealPoint> points{{0, 0}, {100, 0}, {100, 100}};
    line.SetLinePoints(points);
    line.AddArrow(22, ARROW_POSITION_START, 12.0, 0.0, "a", nullptr, -1);
    line.AddArrow(21, ARROW_POSITION_END, 10.0, 0.0, "b", nullptr, -1);
    line.AddArrow(21, ARROW_POSITION_END, 10.0, 0.0, "c", nullptr, -1);
    line.AddArrow(21, ARROW_POSITION_END, 10.0, 0.5, "d", nullptr, -1);
    // AddArrow returns the new arrowhead, so its y offset can be set directly.
    line.AddArrow(21, ARROW_POSITION_END, 10.0, 0.0, "e", nullptr, -1)->SetYOffset(4.0);
    ScratchDC scratch;
    line.DrawArrows(scratch.dc);
    ASSERT_EQ(line.places.size(), 5u);
    // The middle point (100, 0) is the neighbour of both ends, so every arrow receives it as the
    // second point.
    const wxRealPoint second(100, 0);
    // Start: from the second point towards the first.
    EXPECT_EQ(line.places[0].base, wxRealPoint(100, 0));
    EXPECT_EQ(line.places[0].tip, wxRealPoint(0, 0));
    EXPECT_EQ(line.places[0].second, second);
    // End: tip at the last point, the next one 10 + 5 further back.
    EXPECT_EQ(line.places[1].base, wxRealPoint(100, 0));
    EXPECT_EQ(line.places[1].tip, wxRealPoint(100, 100));
    EXPECT_EQ(line.places[2].tip, wxRealPoint(100, 85));
    // An offset of 0.5 is half the last segment.
    EXPECT_EQ(line.places[3].tip, wxRealPoint(100, 50));
    // A y offset on a vertical segment shifts sideways (unshifted points passed).
    EXPECT_EQ(line.places[4].tip, wxRealPoint(100, 70));
    // A y offset of 4 on a downward segment becomes a shift of (4, 0). NEAR allows for rounding in
    // the direction arithmetic.
    EXPECT_NEAR(line.places[4].shift.x, 4.0, 1e-12);
    EXPECT_NEAR(line.places[4].shift.y, 0.0, 1e-12);
    for (const auto& place : line.places)
        EXPECT_EQ(place.second, second);
}

// Visibility 0 adds no prefix; 1, 2 and 3 add +, # and -; an unknown value such as 7 adds ?. An
// empty role stays empty with no prefix.
TEST(RelationshipTexts, RolesMultiplicitiesAndVisibility)
{
    struct Case
    {
        const char* role;
        int visibility;
        const char* shown;
    };
    const Case cases[] = {{"owner", 0, "owner"},  {"owner", 1, "+owner"}, {"owner", 2, "#owner"},
                          {"owner", 3, "-owner"}, {"owner", 7, "?owner"}, {"", 1, ""}};
    ScratchDC scratch;
    for (const Case& c : cases)
    {
        // A fresh line for each case keeps texts from the previous case out of the regions.
        auto line = MakeLine({{0, 0}, {100, 0}});
        line->SetRoleFrom(c.role);
        line->SetVisiFrom(static_cast<uint8_t>(c.visibility));
        line->SetRoleTo(c.role);
        line->SetVisiTo(static_cast<uint8_t>(c.visibility));
        line->SetMultiFrom("1");
        line->SetMultiTo("0..*");
        line->SetLineName("has");
        line->UpdateTexts(scratch.dc);
        EXPECT_EQ(line->GetRegion(1)->GetText(), "has");
        EXPECT_EQ(line->GetRegion(2)->GetText(), "1");
        EXPECT_EQ(line->GetRegion(3)->GetText(), c.shown) << c.visibility;
        EXPECT_EQ(line->GetRegion(4)->GetText(), "0..*");
        EXPECT_EQ(line->GetRegion(5)->GetText(), c.shown) << c.visibility;
    }
}

// The label is the event, then " [guard]", then " /" with a newline and the action. With e, g and
// a this gives "e [g] /\na"; an empty event leaves the leading space.
TEST(TransitionTexts, Label)
{
    struct Case
    {
        const char *event, *guard, *action, *label;
    };
    const Case cases[] = {
        {"e", "", "", "e"},
        {"e", "g", "a", "e [g] /\na"},
        {"", "g", "", " [g]"},
        {"e", "", "a", "e /\na"},
    };
    ScratchDC scratch;
    for (const Case& c : cases)
    {
        auto line = MakeLine<AX_TransitionShape>({{0, 0}, {100, 0}});
        line->SetEvent(c.event);
        line->SetGuard(c.guard);
        line->SetAction(c.action);
        line->SetLineName("never shown");
        line->SetStereotype("<none>");
        line->UpdateTexts(scratch.dc);
        EXPECT_EQ(line->GetRegion(0)->GetText(), "");
        EXPECT_EQ(line->GetRegion(1)->GetText(), c.label);
    }
}
} // namespace
