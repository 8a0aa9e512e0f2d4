// Tests of the recorded drawing operations: saved lists, point strings and transformations.
#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/drawn/OpPolyDraw.h"
#include "shapelib/drawn/OpSetClipping.h"
#include "shapelib/drawn/OpSetGDI.h"
#include "shapelib/drawn/PseudoMetaFile.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace
{

// Renders an expression as clause text, so saved lists can be compared as plain strings.
std::string Text(const wxExpr& expr)
{
    std::string out;
    AX_AppendExprText(out, expr);
    return out;
}

// A list parsed from clause syntax, e.g. "[20, 1, 2]"; kept alive by a database.
const wxExpr& Parse(const std::string& list)
{
    // Static, so the returned reference stays valid after the call. Each call adds one clause, and
    // GetCount() - 1 picks the clause this call just read.
    static wxExprDatabase db;
    // The list becomes the value of attribute v in a one-clause text, and the trailing ".\n" ends
    // that clause.
    db.ReadFromString("c(v = " + list + ").\n");
    return *db.Item(db.GetCount() - 1)->AttributeValue("v");
}

std::unique_ptr<wxOpDraw> Draw(int kind, double x1, double y1, double x2, double y2)
{
    // Builds a draw operation from its kind and two points. Callers set any further fields, such
    // as an arc's m_x3 and m_y3, afterwards.
    return std::make_unique<wxOpDraw>(kind, x1, y1, x2, y2);
}

} // namespace

TEST(DrawOpTest, PointStringsRoundAndClamp)
{
    // 0.29 * 100 is 28.999...: truncating would save 801B and drift on every save.
    EXPECT_EQ(oglEncodePoints({{1.5, -2.25}, {0.29, 0.0}}), "80957F1E801C7FFF");
    // Values beyond the four hex digits per coordinate clamp to the ends of the range, FFFF and
    // 0000, instead of wrapping.
    EXPECT_EQ(oglEncodePoints({{1000.0, -1000.0}}), "FFFF0000");
    // NaN gives the same text as the point (0, 0), which the polygon case in
    // SavedListsAreExactAndReadBack writes as 7FFF7FFF.
    EXPECT_EQ(oglEncodePoints({{NAN, 0.0}}), "7FFF7FFF");

    // Reads back the first string written above. The rounding on write means 0.29 comes back
    // exactly rather than as 0.28.
    const auto points = oglDecodePoints("80957F1E801C7FFF", 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x, 1.5);
    EXPECT_DOUBLE_EQ(points[0].y, -2.25);
    EXPECT_DOUBLE_EQ(points[1].x, 0.29);
}

TEST(DrawOpTest, PointStringsReadNoFurtherThanTheText)
{
    // One decoding case: the point text, the count asked for, and how many points must come back.
    struct Case
    {
        std::string text;
        // A signed type, so a negative count can be passed.
        long count;
        size_t expected;
    } cases[] = {
        {"80957F1E", 1, 1},  {"80957F1E", 400, 1}, {"80957F1E801C", 2, 1},
        {"80957F1E", -3, 0}, {"", 5, 0},           {"80957F1E80957F1E", 1, 1},
    };
    // The count only caps the result. With eight characters per point, 400 still yields one point,
    // twelve characters yield one whole point, a negative count or empty text yields none, and
    // text past the count is ignored.
    for (const Case& c : cases)
        EXPECT_EQ(oglDecodePoints(c.text, c.count).size(), c.expected) << c.text << " " << c.count;
    // Lower-case and other characters count 0.
    EXPECT_DOUBLE_EQ(oglDecodePoints("80a5zzzz", 1)[0].x, (0x8005 - 32767) / 100.0);
}

// For each operation kind, writing must give the exact list shown, starting with the kind number,
// and reading that list must give the same list again.
TEST(DrawOpTest, SavedListsAreExactAndReadBack)
{
    // The extra arguments carry the rounded rectangle's radius and the text string. The quotes in
    // the text must be escaped in the saved list.
    auto text = std::make_unique<wxOpDraw>(DRAWOP_DRAW_TEXT, 1.5, 2, 0, 0, 0, "a \"b\"");
    auto rounded = std::make_unique<wxOpDraw>(DRAWOP_DRAW_ROUNDED_RECT, 1, 2, 30, 40, 5.5);
    auto arc = Draw(DRAWOP_DRAW_ARC, 1, 2, 3, 4);
    // The arc's third point is set after construction, because Draw takes only two points. It is
    // saved as the fifth and sixth numbers.
    arc->m_x3 = 5;
    arc->m_y3 = 6;
    // A colour operation made with no tool object. Its colour is given as RGB and saved as three
    // numbers after kind 4.
    auto colour = std::make_unique<wxOpSetGDI>(DRAWOP_SET_TEXT_COLOUR, nullptr, 0);
    colour->SetColour(255, 128, 0);

    struct Case
    {
        std::unique_ptr<wxDrawOp> op;
        std::string saved;
    } cases[] = {
        {Draw(DRAWOP_DRAW_LINE, 1.5, -2, 3, 4), "[20, 1.5, -2, 3, 4]"},
        {Draw(DRAWOP_DRAW_RECT, 1, 2, 3, 4), "[23, 1, 2, 3, 4]"},
        {std::move(rounded), "[24, 1, 2, 30, 40, 5.5]"},
        {Draw(DRAWOP_DRAW_ELLIPSE, 1, 2, 3, 4), "[25, 1, 2, 3, 4]"},
        {Draw(DRAWOP_DRAW_POINT, 7, 8, 0, 0), "[26, 7, 8]"},
        {std::move(arc), "[27, 1, 2, 3, 4, 5, 6]"},
        {std::move(text), "[28, 1.5, 2, \"a \\\"b\\\"\"]"},
        {std::make_unique<wxOpPolyDraw>(DRAWOP_DRAW_POLYGON, std::vector<wxRealPoint>{{1.5, -2.25}, {0, 0}}),
         "[22, 2, \"80957F1E7FFF7FFF\"]"},
        {std::make_unique<wxOpSetClipping>(DRAWOP_SET_CLIPPING_RECT, 1, 2, 3, 4), "[7, 1, 2, 3, 4]"},
        {std::make_unique<wxOpSetClipping>(DRAWOP_DESTROY_CLIPPING_RECT, 0, 0, 0, 0), "[8]"},
        {std::make_unique<wxOpSetGDI>(DRAWOP_SET_BRUSH, nullptr, 3), "[2, 3]"},
        {std::move(colour), "[4, 255, 128, 0]"},
        {std::make_unique<wxOpSetGDI>(DRAWOP_SET_BK_MODE, nullptr, 0, 106), "[6, 106]"},
    };
    for (Case& c : cases)
    {
        // WriteExpr returns an owned list, and the test asserts it is non-null before printing it.
        const auto saved = c.op->WriteExpr(nullptr);
        ASSERT_TRUE(saved);
        EXPECT_EQ(Text(*saved), c.saved);
        // A fresh operation of the kind reads the list back to the same list.
        auto fresh = c.op->Copy(nullptr);
        // The copy already holds the same values, so this checks that reading leaves every field
        // as written.
        fresh->ReadExpr(nullptr, *saved);
        EXPECT_EQ(Text(*fresh->WriteExpr(nullptr)), c.saved);
    }
}

// Items that are missing or of the wrong type must read as 0, overwriting earlier values instead
// of keeping them.
TEST(DrawOpTest, ShortOrIllTypedListsReadAsZero)
{
    wxOpDraw line(DRAWOP_DRAW_LINE, 9, 9, 9, 9);
    // "x" stands where a number is expected and two items are missing. All three read as 0, so
    // none of the earlier 9s remain.
    line.ReadExpr(nullptr, Parse("[20, 1.5, \"x\"]"));
    EXPECT_EQ(Text(*line.WriteExpr(nullptr)), "[20, 1.5, 0, 0, 0]");

    wxOpDraw text(DRAWOP_DRAW_TEXT, 0, 0, 0, 0, 0, "old");
    // A number where the string belongs clears the text instead of leaving "old".
    text.ReadExpr(nullptr, Parse("[28, 1, 2, 3]"));
    EXPECT_EQ(text.m_textString, "");

    wxOpSetGDI colour(DRAWOP_SET_BK_COLOUR, nullptr, 0);
    // Colour parts are clamped to 0..255: 300 becomes 255, -4 becomes 0, and 12 is kept.
    colour.ReadExpr(nullptr, Parse("[5, 300, -4, 12]"));
    EXPECT_EQ(Text(*colour.WriteExpr(nullptr)), "[5, 255, 0, 12]");

    wxOpPolyDraw poly(DRAWOP_DRAW_POLYLINE, {});
    // A count of one million with no point string yields no points.
    poly.ReadExpr(nullptr, Parse("[21, 1000000]"));
    EXPECT_TRUE(poly.m_points.empty());
}

TEST(DrawOpTest, RotationTurnsFiguresAboutAPoint)
{
    // A quarter turn (sin 1, cos 0) about the origin.
    auto rect = Draw(DRAWOP_DRAW_RECT, 0, 0, 10, 4);
    // The arguments are the centre, the angle, then its sine and cosine. Each point maps to (x cos
    // - y sin, y cos + x sin): corner (10, 4) goes to (-4, 10), so the box spans x -4..0 and y
    // 0..10. For a rectangle, m_x2 and m_y2 hold the width and height, 4 and 10.
    rect->Rotate(0, 0, M_PI / 2, 1, 0);
    EXPECT_DOUBLE_EQ(rect->m_x1, -4);
    EXPECT_DOUBLE_EQ(rect->m_y1, 0);
    EXPECT_DOUBLE_EQ(rect->m_x2, 4);
    EXPECT_DOUBLE_EQ(rect->m_y2, 10);

    auto ellipse = Draw(DRAWOP_DRAW_ELLIPSE, 0, 0, 10, 4);
    ellipse->Rotate(0, 0, M_PI / 2, 1, 0);
    EXPECT_DOUBLE_EQ(ellipse->m_x1, -4);
    EXPECT_DOUBLE_EQ(ellipse->m_y2, 10);

    auto point = Draw(DRAWOP_DRAW_POINT, 5, 1, 0, 0);
    // About (1, 1), the point (5, 1) is offset (4, 0). That offset turns to (0, 4), which lands at
    // (1, 5).
    point->Rotate(1, 1, M_PI / 2, 1, 0);
    EXPECT_DOUBLE_EQ(point->m_x1, 1);
    EXPECT_DOUBLE_EQ(point->m_y1, 5);

    // On screen (y down) the turn is clockwise, so counter-clockwise arc angles shrink.
    auto arc = Draw(DRAWOP_DRAW_ELLIPTIC_ARC, 0, 0, 10, 4);
    arc->m_x3 = 1.0;
    arc->m_y3 = 2.0;
    // m_x3 and m_y3 hold the arc's angles, and each drops by the quarter turn.
    arc->Rotate(0, 0, M_PI / 2, 1, 0);
    EXPECT_NEAR(arc->m_x3, 1.0 - M_PI / 2, 1e-12);
    EXPECT_NEAR(arc->m_y3, 2.0 - M_PI / 2, 1e-12);

    wxOpPolyDraw poly(DRAWOP_DRAW_POLYGON, {{10, 0}, {0, 10}});
    // A half turn (sine 0, cosine -1) negates both coordinates: (10, 0) goes to (-10, 0) and (0,
    // 10) goes to (0, -10).
    poly.Rotate(0, 0, M_PI, 0, -1);
    EXPECT_DOUBLE_EQ(poly.m_points[0].x, -10);
    EXPECT_DOUBLE_EQ(poly.m_points[1].y, -10);
}

TEST(DrawOpTest, ScaleAndTranslateKeepSizesAndAngles)
{
    auto rect = Draw(DRAWOP_DRAW_RECT, 1, 2, 10, 4);
    rect->Translate(5, 6);
    // Translating moves only the origin, (1, 2) to (6, 8). Scaling then multiplies origin and size
    // alike: (6, 8) becomes (12, 24), and the size (10, 4) becomes (20, 12).
    rect->Scale(2, 3);
    EXPECT_DOUBLE_EQ(rect->m_x1, 12);
    EXPECT_DOUBLE_EQ(rect->m_y1, 24);
    EXPECT_DOUBLE_EQ(rect->m_x2, 20);
    EXPECT_DOUBLE_EQ(rect->m_y2, 12);

    auto line = Draw(DRAWOP_DRAW_LINE, 1, 2, 3, 4);
    // A line's second field pair is an end point, not a size, so translation moves it too: (3, 4)
    // becomes (4, 5).
    line->Translate(1, 1);
    EXPECT_DOUBLE_EQ(line->m_x2, 4);
    EXPECT_DOUBLE_EQ(line->m_y2, 5);

    auto arc = Draw(DRAWOP_DRAW_ELLIPTIC_ARC, 0, 0, 10, 4);
    arc->m_x3 = 0.5;
    arc->m_y3 = 1.5;
    // Scaling leaves an elliptic arc's angles unchanged.
    arc->Scale(2, 2);
    EXPECT_DOUBLE_EQ(arc->m_x3, 0.5);
    EXPECT_DOUBLE_EQ(arc->m_y3, 1.5);

    wxOpSetClipping clip(DRAWOP_SET_CLIPPING_RECT, 1, 2, 3, 4);
    // A clipping rectangle also stores its size, so m_x2 stays 3 while the origin moves.
    clip.Translate(10, 10);
    EXPECT_DOUBLE_EQ(clip.m_x1, 11);
    EXPECT_DOUBLE_EQ(clip.m_x2, 3);
}

TEST(DrawOpTest, PerimeterPointOfAPolygon)
{
    wxOpPolyDraw square(DRAWOP_DRAW_POLYGON, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    double x = 0, y = 0;
    // From outside on the right towards the centre (100, 50).
    EXPECT_TRUE(square.GetPerimeterPoint(200, 50, 100, 50, &x, &y, 100, 50, 1));
    EXPECT_NEAR(x, 110, 1e-9);
    EXPECT_NEAR(y, 50, 1e-9);

    // A vertical line in attachment mode 0 takes the point straight below the centre.
    wxOpPolyDraw diamond(DRAWOP_DRAW_POLYGON, {{0, -8}, {8, 0}, {0, 12}, {-8, 0}});
    // The diamond's lowest vertex is 12 below the centre, so the point is 50 + 12 = 62.
    EXPECT_TRUE(diamond.GetPerimeterPoint(100, 0, 100, 500, &x, &y, 100, 50, 0));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 62);
}

TEST(DrawOpTest, OutlinePenReplacesOutlineToolsOnly)
{
    wxPseudoMetaFile image;
    // Passing true records this pen as an outline tool. It becomes operation 0, and the plain
    // green pen after it becomes operation 1.
    image.SetPen(wxThePenList->FindOrCreatePen(*wxRED, 1, wxPENSTYLE_SOLID), true);
    image.SetPen(wxThePenList->FindOrCreatePen(*wxGREEN, 1, wxPENSTYLE_SOLID));
    auto& outlineOp = *image.GetOps()[0];
    auto& plainOp = *image.GetOps()[1];

    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLUE_PEN);
    // The image has no outline pen yet, so the outline operation selects nothing and the DC keeps
    // blue.
    outlineOp.Do(dc, 0, 0);
    EXPECT_EQ(dc.GetPen().GetColour(), *wxBLUE) << "no outline pen: nothing selected";
    plainOp.Do(dc, 0, 0);
    EXPECT_EQ(dc.GetPen().GetColour(), *wxGREEN);
    // The outline operation was recorded before this call but picks up the pen set now, so it
    // takes the image's outline pen when it is run.
    image.SetOutlinePen(wxThePenList->FindOrCreatePen(*wxCYAN, 1, wxPENSTYLE_SOLID));
    outlineOp.Do(dc, 0, 0);
    EXPECT_EQ(dc.GetPen().GetColour(), *wxCYAN);

    // Zero old sizes keep the outline's scale at 1 instead of dividing by zero.
    wxOpPolyDraw poly(DRAWOP_DRAW_POLYGON, {{0, 0}, {4, 0}, {4, 4}});
    EXPECT_TRUE(poly.OnDrawOutline(dc, 2, 2, 10, 10, 0, 0));
}
