// The sequence shapes off any diagram: bar operations, lifeline geometry, object texts, message ends and file keys.
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "ShapeClauses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A plain copy of a focus bar's level (offx), top (posy) and length (len), so that bars can be
// compared by value.
struct Bar
{
    double offx, posy, len;
};

// Copies the object's bars in the order of its list.
std::vector<Bar> BarsOf(const AX_ObjectShape& object)
{
    std::vector<Bar> bars;
    for (const auto& bar : object.GetFocuses())
        bars.push_back({bar->offx, bar->posy, bar->len});
    return bars;
}

// Adds each bar as given; the third argument is false, where the shift test passes true to move
// the bars it holds.
void AddBars(AX_ObjectShape& object, const std::vector<Bar>& bars)
{
    for (const Bar& bar : bars)
        object.AddFocus({bar.offx, bar.posy, bar.len}, nullptr, false, nullptr);
}

} // namespace

// The bar at 40 with length 50 spans 40 to 90. The bar at 60 starts inside it, and the bar at 70
// starts inside both the first and the second (60 to 76), so each nesting step adds 4 to the
// level: 0, 4, 8.
TEST(SequenceFocus, SeparatingNestsBarsThatStartInsideOneAnother)
{
    AX_ObjectShape object;
    AddBars(object, {{0, 40, 50}, {0, 60, 16}, {0, 70, 16}});
    object.SeparateFocuses();
    const std::vector<Bar> bars = BarsOf(object);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].offx, 0.0);
    EXPECT_EQ(bars[1].offx, 4.0);
    EXPECT_EQ(bars[2].offx, 8.0);
    // Of two bars with one top, the one listed later moves in, whichever is
    // longer; a bar of negative length (a damaged file) holds no top, is
    // never moved and does not keep the loop going.
    const struct
    {
        std::vector<Bar> bars;
        // The expected level of each bar after separating, in list order; the last case has its
        // second bar start at 60, after the first ends at 56, so neither moves.
        std::vector<double> levels;
    } cases[] = {
        {{{0, 40, 16}, {0, 40, 30}}, {0, 4}}, {{{0, 40, 30}, {0, 40, 16}}, {0, 4}},
        {{{0, 40, -5}, {0, 40, 16}}, {0, 0}}, {{{0, 40, 16}, {0, 40, -5}}, {0, 0}},
        {{{0, 40, 16}, {0, 60, 16}}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        AX_ObjectShape separated;
        AddBars(separated, c.bars);
        separated.SeparateFocuses();
        std::vector<double> levels;
        for (const Bar& bar : BarsOf(separated))
            levels.push_back(bar.offx);
        EXPECT_EQ(levels, c.levels) << c.bars[0].len << " " << c.bars[1].len;
    }
}

// An object without bars gives offset 0. The bars set up below span 40 to 90 at level 0, 45 to 65
// at level 4, and 200 to 216 at level 0.
TEST(SequenceFocus, FindingLevelsAndOffsets)
{
    AX_ObjectShape object;
    EXPECT_EQ(object.FocusOffsetAt(50), 0.0);
    AddBars(object, {{0, 40, 50}, {4, 45, 20}, {0, 200, 16}});
    const auto& bars = object.GetFocuses();
    // The innermost bar covering the height; both ends of a bar count.
    EXPECT_EQ(object.FindFocus(50, -1), bars[1].get());
    EXPECT_EQ(object.FindFocus(90, -1), bars[0].get());
    // A level argument of 0 or 4.9 selects the bar at level 0 or level 4 covering 50, and 8
    // selects none.
    EXPECT_EQ(object.FindFocus(50, 0), bars[0].get());
    EXPECT_EQ(object.FindFocus(50, 4.9), bars[1].get());
    // The height 216 is the bottom end of the bar 200 + 16, so it still counts; 217 lies outside.
    EXPECT_EQ(object.FindFocus(216, 0), bars[2].get());
    EXPECT_EQ(object.FindFocus(217, 0), nullptr);
    EXPECT_EQ(object.FindFocus(50, 8), nullptr);
    // At 50 the innermost bar is at level 4, so a new bar there would go one step further in: 4 +
    // 4 = 8.
    EXPECT_EQ(object.FocusOffsetAt(50), 8.0);
    EXPECT_EQ(object.CountFocusMessages(nullptr, nullptr), -1);
    // The height 30 is ten above the top of the first bar.
    EXPECT_TRUE(object.HasFocusNear(30, 0));
    EXPECT_FALSE(object.HasFocusNear(50, 100));
    // Removing a bar with shift brings the bars starting inside it one level out.
    object.RemoveFocus(bars[0].get(), nullptr, true);
    ASSERT_EQ(BarsOf(object).size(), 2u);
    EXPECT_EQ(BarsOf(object)[0].offx, 0.0);
}

// The new bar spans 50 to 90 and holds the bars at 60 (level 0) and 70 (level 4), which move to
// levels 4 and 8. The bar at 200 keeps level 0, and the new bar is listed last at level 0.
TEST(SequenceFocus, AddingWithShiftMovesTheBarsItHoldsInward)
{
    AX_ObjectShape object;
    AddBars(object, {{0, 60, 16}, {4, 70, 16}, {0, 200, 16}});
    object.AddFocus({0, 50, 40}, nullptr, true, nullptr);
    const std::vector<Bar> bars = BarsOf(object);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].offx, 4.0);
    EXPECT_EQ(bars[1].offx, 8.0);
    EXPECT_EQ(bars[2].offx, 0.0); // starts below the new bar
    EXPECT_EQ(bars[3].offx, 0.0);
}

// The object is 46 by 28 at its default y of 50, so its bottom is at 64. The lifeline's y is its
// centre: 64 + 120 / 2 = 124. With length 200, the centre moves to 64 + 100 = 164.
TEST(SequenceLifeLine, GeometryLengthAndHits)
{
    AX_ObjectShape object;
    object.SetSize(46, 28);
    AX_LifeLineShape line(&object, 120);
    EXPECT_EQ(line.GetY() - 60, 64.0);
    EXPECT_EQ(line.GetY(), 124.0);
    line.SetLength(200);
    EXPECT_EQ(line.GetY(), 164.0);
    line.SetLength(120);
    double distance = 0;
    int attachment = -1;
    // A point 9 to the side of the line hits it on attachment 0 and 11 misses; the height 200 lies
    // below the line's end at 64 + 120 = 184.
    EXPECT_TRUE(line.HitTest(object.GetX() + 9, 100, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    EXPECT_FALSE(line.HitTest(object.GetX() + 11, 100, &attachment, &distance));
    EXPECT_FALSE(line.HitTest(object.GetX(), 200, &attachment, &distance));
    // Selecting the lifeline selects its object; the lifeline never is.
    line.Select(true);
    EXPECT_TRUE(object.Selected());
    EXPECT_FALSE(line.Selected());
    line.Select(false);
    EXPECT_FALSE(object.Selected());
}

TEST(SequenceObject, NameTextsAndPrototypes)
{
    struct Case
    {
        const char* name;
        const char* className;
        bool showClass;
        const char* text;
    };
    // The name and ":Class" go on separate lines. An empty name leaves ":A", while a hidden class
    // or an empty class name leaves the name alone, and both empty give ":".
    const Case cases[] = {{"a", "A", true, "a\n:A"},
                          {"", "A", true, ":A"},
                          {"a", "A", false, "a"},
                          {"a", "", true, "a"},
                          {"", "", true, ":"}};
    for (const Case& c : cases)
    {
        AX_ObjectShape object;
        object.SetClassName(c.className);
        object.SetShowClass(c.showClass);
        wxString text = c.name;
        object.DecorateName(text);
        EXPECT_EQ(text, c.text) << c.name << ":" << c.className;
    }
    AX_ObjectShape object;
    // A new object stands at y 50 with a lifeline; switching the lifeline off also drops the
    // lifeline object.
    EXPECT_EQ(object.GetY(), 50.0);
    EXPECT_TRUE(object.HasLifeLine());
    object.SetLifeLine(false);
    EXPECT_FALSE(object.HasLifeLine());
    EXPECT_EQ(object.GetLifeLine(), nullptr);
}

TEST(SequenceObject, FileKeysRoundTripAndSkipBadBars)
{
    AX_ObjectShape object;
    object.SetElementName("a");
    object.SetClassName("Account");
    object.SetClassElementId(12);
    object.SetMultiObject(true);
    object.SetLifeLineLength(190);
    // The second bar has a negative top.
    AddBars(object, {{4, 40.7, 16}, {0, -20, 99}});
    const std::string text = ClauseText(object);
    // Each bar is written as [top, level, length], and the top 40.7 comes out as 40, so the
    // fraction is dropped.
    const std::string bars = "focuses = [[40, 4, 16], [-20, 0, 99]]";
    ASSERT_NE(text.find(bars), std::string::npos) << text;
    std::unique_ptr<wxShape> read = ReadShape(text);
    auto* copy = dynamic_cast<AX_ObjectShape*>(read.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetClassName(), "Account");
    EXPECT_EQ(copy->GetClassElementId(), 12);
    EXPECT_TRUE(copy->IsMultiObject());
    EXPECT_EQ(copy->GetLifeLineLength(), 190);
    // Writing the copy gives the same text, so every key written is read back.
    EXPECT_EQ(ClauseText(*copy), text);
    // Entries that are no three integers are left out; huge values load as given.
    std::string bad = text;
    // 1.5 is not an integer, "x" is a string, [3, 4] has two entries and 7 is no list, so only the
    // last entry survives, with its values as given.
    bad.replace(bad.find(bars), bars.size(),
                "focuses = [[1.5, 0, 16], [\"x\", 0, 16], [3, 4], 7, [2000000000, -8, -5]]");
    read = ReadShape(bad);
    copy = dynamic_cast<AX_ObjectShape*>(read.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(BarsOf(*copy).size(), 1u);
    EXPECT_EQ(BarsOf(*copy)[0].posy, 2000000000.0);
}

TEST(SequenceMessage, KindsEndsAndFileKeys)
{
    AX_ObjectShape sender, receiver;
    sender.SetX(100);
    receiver.SetX(300);
    AX_MessageShape message;
    // Two placeholder points that UpdateEnds replaces with the ends at the objects' x values, 100
    // and 300.
    std::vector<wxRealPoint> points(2, wxRealPoint(-999, -999));
    message.SetLinePoints(points);
    message.SetFrom(&sender);
    message.SetTo(&receiver);
    message.SetLineYPos(60, 60);
    message.SetMessage();
    message.UpdateEnds();
    // For the line position 60, both ends come out at y 110.
    EXPECT_EQ(message.GetLineControlPoints().front(), wxRealPoint(100, 110));
    EXPECT_EQ(message.GetLineControlPoints().back(), wxRealPoint(300, 110));
    ASSERT_EQ(message.GetArrows().size(), 1u);
    EXPECT_EQ(message.GetArrows().front()->GetType(), 31);
    // Turning the message into a return message makes it relation kind 10 with synch type 1.
    message.SetReturnMessage(true);
    EXPECT_EQ(message.GetRelationKind(), 10);
    EXPECT_EQ(message.GetSynchType(), 1);
    // A message to self loops 24 to the right and 8 down.
    AX_MessageShape self;
    std::vector<wxRealPoint> loop(4, wxRealPoint(-999, -999));
    self.SetLinePoints(loop);
    self.SetFrom(&sender);
    self.SetTo(&sender);
    self.SetLineYPos(60, 68);
    self.SetMessageToSelf();
    self.UpdateEnds();
    // The positions 60 and 68 give the y values 110 and 118, and the loop runs 100 → 124 → 124 →
    // 100.
    const std::vector<wxRealPoint> expected{{100, 110}, {124, 110}, {124, 118}, {100, 118}};
    EXPECT_EQ(self.GetLineControlPoints(), expected);
    // A clause without the bar keys reads with the bookkeeping off.
    std::string text = ClauseText(message);
    EXPECT_EQ(text.find("usefocs"), std::string::npos);
    std::unique_ptr<wxShape> read = ReadShape(text);
    auto* copy = dynamic_cast<AX_MessageShape*>(read.get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->GetUseFocs());
    EXPECT_EQ(copy->GetLineYPosFrom(), 60);
    // After reading, the bar lengths are 32 at the sender's end and 16 at the receiver's end.
    EXPECT_EQ(copy->GetFromFocus().len, 32.0);
    EXPECT_EQ(copy->GetToFocus().len, 16.0);
    message.SetFrom(nullptr);
    message.SetTo(nullptr);
    self.SetFrom(nullptr);
    self.SetTo(nullptr);
}
