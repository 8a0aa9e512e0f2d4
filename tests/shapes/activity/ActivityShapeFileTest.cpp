// Branch, fork and swimlane clauses: their keys, read back by class name, and damaged or older clauses.
#include "ShapeClauses.h"

#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/handler/EvtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

size_t Count(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// (id, x, y) of every attachment point.
std::vector<std::tuple<int, double, double>> PointsOf(wxShape& shape)
{
    std::vector<std::tuple<int, double, double>> points;
    for (const wxAttachmentPoint& point : shape.GetAttachments())
        points.emplace_back(point.m_id, point.m_x, point.m_y);
    return points;
}

struct KeyCase
{
    const char* className;
    std::function<wxShape*()> make;
    std::vector<std::string> keys; // written once each after the library's
    std::function<void(wxShape&)> expect;
};

} // namespace

// Each shape writes "x" and "y" once and its own keys, is made again by its
// class name with a handler of its own, and writes the same clause again.
TEST(ActivityShapeFile, KeysRoundTrip)
{
    const KeyCase cases[] = {
        {"AX_BranchShape",
         [] {
             auto* branch = new AX_BranchShape;
             branch->SetSize(80, 120);
             branch->SetPosition(120.5, -40);
             return branch;
         },
         {"x = 120.5", "y = -40", "size = 80"},
         [](wxShape& s) { EXPECT_EQ(dynamic_cast<AX_BranchShape&>(s).GetDiamondSize(), 80.0); }},
        {"AX_ForkShape",
         [] {
             auto* fork = new AX_ForkShape(AX_ForkShape::Vertical);
             fork->SetSize(30, 90);
             fork->SetPosition(120.5, -40);
             return fork;
         },
         {"x = 120.5", "y = -40", "length = 90", "forktype = 2"},
         [](wxShape& s) {
             auto& fork = dynamic_cast<AX_ForkShape&>(s);
             EXPECT_EQ(fork.GetLength(), 90.0);
             EXPECT_TRUE(fork.IsVertical());
         }},
        {"AX_SwimlaneShape",
         [] {
             auto* lane = new AX_SwimlaneShape;
             lane->SetX(120.5);
             return lane;
         },
         {"x = 120.5", "y = 5000", "readlast = 2"},
         [](wxShape& s) { EXPECT_EQ(s.GetY(), 5000.0); }},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        std::unique_ptr<wxShape> shape(c.make());
        const std::string text = ClauseText(*shape);
        EXPECT_EQ(Count(text, "type = \"" + std::string(c.className) + "\""), 1u) << text;
        EXPECT_EQ(Count(text, " x = "), 1u) << text;
        EXPECT_EQ(Count(text, " y = "), 1u) << text;
        for (const std::string& key : c.keys)
            EXPECT_EQ(Count(text, key), 1u) << key << "\n" << text;
        std::unique_ptr<wxShape> read = ReadShape(text);
        ASSERT_TRUE(read);
        EXPECT_STREQ(read->GetClassInfo()->GetClassName(), wxString(c.className).wc_str());
        EXPECT_NE(dynamic_cast<AX_EvtHandler*>(read->GetEventHandler()), nullptr);
        c.expect(*read);
        EXPECT_EQ(PointsOf(*read), PointsOf(*shape));
        EXPECT_EQ(ClauseText(*read), text);
    }
}

// The fork places its own ten points after reading: a file's list (here one
// of a horizontal bar stored with a vertical fork, and none at all) neither
// adds to them nor moves them, and saving again writes the same ten.
TEST(ActivityShapeFile, ForkPointsFollowLengthAndTypeNotTheFile)
{
    AX_ForkShape written(AX_ForkShape::Vertical);
    written.SetSize(6, 200);
    const std::string text = ClauseText(written);
    std::unique_ptr<wxShape> read = ReadShape(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAttachments().size(), 10u);
    EXPECT_EQ(PointsOf(*read), PointsOf(written));
    std::unique_ptr<wxShape> again = ReadShape(ClauseText(*read));
    EXPECT_EQ(PointsOf(*again), PointsOf(written));

    const std::string stray = "shape(type = \"AX_ForkShape\", id = 4, x = 10.0, y = 20.0, length = 100.0, "
                              "forktype = 2, user_attachments = [[1, -48.0, 0.0], [2, 48.0, 0.0], [11, 5.0, 5.0]]).";
    std::unique_ptr<wxShape> fixed = ReadShape(stray);
    ASSERT_TRUE(fixed);
    ASSERT_EQ(fixed->GetAttachments().size(), 10u);
    EXPECT_EQ(PointsOf(*fixed).front(), std::make_tuple(1, 0.0, -48.0));
    const std::string none = "shape(type = \"AX_ForkShape\", id = 5, x = 10.0, y = 20.0).";
    std::unique_ptr<wxShape> plain = ReadShape(none);
    ASSERT_TRUE(plain);
    EXPECT_EQ(PointsOf(*plain), PointsOf(*std::make_unique<AX_ForkShape>()));
}

// Older and damaged clauses: repeated "x"/"y" keys (the first counts), a
// branch without "size" (50), sizes and lengths of zero, below zero or
// absurd, a swimlane stored elsewhere than at 5000. They load, and what was
// read is written back.
TEST(ActivityShapeFile, OlderAndDamagedClauses)
{
    std::unique_ptr<wxShape> twice =
        ReadShape("shape(type = \"AX_BranchShape\", id = 1, x = 30.0, y = 40.0, x = 31.0, y = 41.0).");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->GetX(), 30.0);
    EXPECT_EQ(twice->GetY(), 40.0);
    EXPECT_EQ(dynamic_cast<AX_BranchShape&>(*twice).GetDiamondSize(), 50.0);

    for (const char* value : {"0", "-12.5", "1e+300"})
    {
        SCOPED_TRACE(value);
        const std::string branchText =
            std::string("shape(type = \"AX_BranchShape\", id = 2, x = 5.0, y = 6.0, size = ") + value + ").";
        std::unique_ptr<wxShape> branch = ReadShape(branchText);
        ASSERT_TRUE(branch);
        EXPECT_NE(ClauseText(*branch).find(std::string("size = ") + value), std::string::npos);
        const std::string forkText = std::string("shape(type = \"AX_ForkShape\", id = 3, x = 5.0, y = 6.0, length = ") +
                                     value + ", forktype = 7).";
        std::unique_ptr<wxShape> fork = ReadShape(forkText);
        ASSERT_TRUE(fork);
        const std::string written = ClauseText(*fork);
        EXPECT_NE(written.find(std::string("length = ") + value), std::string::npos) << written;
        EXPECT_NE(written.find("forktype = 7"), std::string::npos) << written;
        EXPECT_EQ(fork->GetAttachments().size(), 10u);
    }
    std::unique_ptr<wxShape> lane =
        ReadShape("shape(type = \"AX_SwimlaneShape\", id = 6, x = 70.0, y = 300.0, width = -4.0).");
    ASSERT_TRUE(lane);
    EXPECT_EQ(lane->GetY(), 5000.0);
    double w = 0, h = 0;
    lane->GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 6.0);
    EXPECT_EQ(h, 10000.0);
}
