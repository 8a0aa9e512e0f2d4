// Tests of the drawn shape: its keys, the choice of drawing by rotation, sizing and drawing.
#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"
#include "shapelib/drawn/DrawnShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// Writes the shape's attributes into a clause named "shape" and returns that clause as text.
std::string ClauseText(wxDrawnShape& shape)
{
    wxExpr clause(wxString("shape"));
    shape.WriteAttributes(&clause);
    std::string out;
    AX_AppendClauseText(out, clause);
    return out;
}

void ReadFromText(wxDrawnShape& shape, const std::string& text)
{
    wxExprDatabase db;
    db.ReadFromString(text);
    // If parsing yields no clause, the assertion fails the test and returns from this helper
    // without reading.
    ASSERT_GE(db.GetCount(), 1u) << text;
    shape.ReadAttributes(db.Item(0));
}

bool HasKey(const std::string& text, const std::string& key)
{
    // Matching the key followed by " = " keeps "op0_1" from matching "op0_10" and similar longer
    // keys.
    return text.find(key + " = ") != std::string::npos;
}

// Drawing 0: a 40 x 20 box outlined and filled by the shape's own tools, its
// corners the attachment points.
void RecordBox(wxDrawnShape& shape)
{
    const wxPoint box[] = {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}};
    shape.SetPen(wxThePenList->FindOrCreatePen(*wxRED, 1, wxPENSTYLE_SOLID), true);
    shape.SetBrush(wxTheBrushList->FindOrCreateBrush(*wxRED, wxBRUSHSTYLE_SOLID), true);
    // The flags mark this polygon as the outline and its corners as attachment points. With the
    // pen and brush, drawing 0 then holds three operations.
    shape.DrawPolygon(4, box, oglMETAFLAGS_OUTLINE | oglMETAFLAGS_ATTACHMENTS);
    // Sets the shape's size from the drawing's bounds, 40 x 20.
    shape.CalculateSize();
}

} // namespace

TEST(DrawnShapeTest, KeysRoundTrip)
{
    wxDrawnShape shape;
    RecordBox(shape);
    const std::string text = ClauseText(shape);
    // Suffix 0 means drawing 0. The box has two tools, gdi0_1 and gdi0_2, and three operations,
    // op0_1 to op0_3.
    for (const char* key : {"current_angle", "save_metafile", "meta_width0", "gdi0_1", "gdi0_2", "op0_1", "op0_2",
                            "op0_3", "outline_op0", "outline_objects0", "fill_objects0"})
        EXPECT_TRUE(HasKey(text, key)) << key;
    EXPECT_FALSE(HasKey(text, "gdi0_3"));
    EXPECT_FALSE(HasKey(text, "meta_width1")) << "empty drawings are not written";
    EXPECT_NE(text.find("save_metafile = 1"), std::string::npos);

    wxDrawnShape back;
    ReadFromText(back, text);
    // Reading sizes the text region to the shape, so compare the drawing's keys.
    const auto drawingKeys = [](const std::string& t) { return t.substr(t.find("current_angle")); };
    EXPECT_EQ(drawingKeys(ClauseText(back)), drawingKeys(text));
    // Pen and brush come first, so the outline polygon is operation 2.
    EXPECT_EQ(back.GetMetaFile(0).GetOutlineOp(), 2);

    // Copies made by class name carry the drawings.
    std::unique_ptr<wxShape> made(shape.CreateNewCopy());
    auto* drawn = dynamic_cast<wxDrawnShape*>(made.get());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawingKeys(ClauseText(*drawn)), drawingKeys(text));
    // The width of 40 comes back from the drawing that was read.
    EXPECT_DOUBLE_EQ(back.GetWidth(), 40);
}

TEST(DrawnShapeTest, UnsavedDrawingsStayWithTheReader)
{
    wxDrawnShape shape;
    RecordBox(shape);
    shape.SetSaveToFile(false);
    const std::string text = ClauseText(shape);
    EXPECT_NE(text.find("save_metafile = 0"), std::string::npos);
    EXPECT_FALSE(HasKey(text, "meta_width0"));

    wxDrawnShape reader;
    RecordBox(reader);
    // No drawing keys were written, so the reader keeps its own three recorded operations and
    // takes only the flag.
    ReadFromText(reader, text);
    EXPECT_FALSE(reader.GetSaveToFile());
    EXPECT_EQ(reader.GetMetaFile(0).GetOps().size(), 3u);
}

// An angle is kept only when it names a drawing that has operations. 7, -1, 2 with only drawing 0,
// and a string all fall back to 0, while 3.9 with drawing 3 present becomes 3.
TEST(DrawnShapeTest, DamagedAnglesFallBackToTheFirstDrawing)
{
    struct Case
    {
        const char* clause;
        int angle;
    } cases[] = {
        {"shape(current_angle = 7, op0_1 = [26, 1, 1]).", 0},
        {"shape(current_angle = -1, op0_1 = [26, 1, 1]).", 0},
        {"shape(current_angle = 2, op0_1 = [26, 1, 1]).", 0},
        {"shape(current_angle = 1, op1_1 = [26, 1, 1]).", 1},
        {"shape(current_angle = 3.9, op3_1 = [26, 1, 1]).", 3},
        {"shape(current_angle = \"1\", op1_1 = [26, 1, 1]).", 0},
    };
    for (const Case& c : cases)
    {
        wxDrawnShape shape;
        ReadFromText(shape, c.clause);
        EXPECT_EQ(shape.GetCurrentAngle(), c.angle) << c.clause;
        wxBitmap bitmap(20, 20);
        wxMemoryDC dc(bitmap);
        // Draws each case on a real DC, using whichever drawing index was chosen.
        shape.OnDraw(dc);
    }
}

TEST(DrawnShapeTest, RotationChoosesOrTurnsADrawing)
{
    wxDrawnShape turned;
    RecordBox(turned);
    // Drawing 1 is empty, so drawing 0 itself is turned. The 40 x 20 box becomes 20 x 40, and
    // attachment (-20, -10) maps to (10, -20).
    turned.Rotate(0, 0, 1.5708); // within the tolerance of a quarter turn
    EXPECT_EQ(turned.GetCurrentAngle(), 0) << "no drawing 1: drawing 0 is turned";
    EXPECT_NEAR(turned.GetWidth(), 20, 1e-3);
    EXPECT_NEAR(turned.GetHeight(), 40, 1e-3);
    EXPECT_NEAR(turned.GetAttachments()[0].m_x, 10, 1e-3);
    EXPECT_NEAR(turned.GetAttachments()[0].m_y, -20, 1e-3);
    EXPECT_DOUBLE_EQ(turned.GetRotation(), 1.5708);

    wxDrawnShape chosen;
    RecordBox(chosen);
    // A 10 x 60 drawing recorded for the quarter turn is chosen as it stands and is not turned
    // again.
    chosen.GetMetaFile(1).DrawRectangle(wxRect(-5, -30, 10, 60));
    chosen.Rotate(0, 0, M_PI / 2);
    EXPECT_EQ(chosen.GetCurrentAngle(), 1);
    EXPECT_DOUBLE_EQ(chosen.GetWidth(), 10) << "drawing 1 as recorded";
    EXPECT_DOUBLE_EQ(chosen.GetHeight(), 60);

    wxDrawnShape fixed;
    RecordBox(fixed);
    // With drawing 0 marked not rotatable, Rotate changes neither the rotation, the attachments
    // nor the size.
    fixed.GetMetaFile(0).SetRotateable(false);
    fixed.Rotate(0, 0, 0.3);
    EXPECT_EQ(fixed.GetCurrentAngle(), 0);
    EXPECT_DOUBLE_EQ(fixed.GetRotation(), 0.0);
    EXPECT_DOUBLE_EQ(fixed.GetAttachments()[0].m_x, -20);
    EXPECT_DOUBLE_EQ(fixed.GetWidth(), 40);
}

TEST(DrawnShapeTest, SizingScalesTheDrawings)
{
    wxDrawnShape shape;
    RecordBox(shape);
    // Going from 40 x 20 to 80 x 10 scales x by 2 and y by 0.5: min x -20 becomes -40, max y 10
    // becomes 5, and attachment 1 at x 20 becomes 40.
    shape.SetSize(80, 10);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 80);
    double minX, minY, maxX, maxY;
    shape.GetMetaFile(0).GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(minX, -40);
    EXPECT_DOUBLE_EQ(maxY, 5);
    EXPECT_DOUBLE_EQ(shape.GetAttachments()[1].m_x, 40);

    // A drawing without extent keeps its axis instead of dividing by zero.
    wxDrawnShape flat;
    flat.DrawLine(wxPoint(-10, 0), wxPoint(10, 0));
    flat.CalculateSize();
    // The line has zero height, so only x is scaled, by 40 / 20 = 2: max x 10 becomes 20 and y
    // stays 0.
    flat.SetSize(40, 30);
    flat.GetMetaFile(0).GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(maxX, 20);
    EXPECT_DOUBLE_EQ(maxY, 0);
}

TEST(DrawnShapeTest, DrawsWithTheShapesToolsAndShadow)
{
    wxDrawnShape shape;
    RecordBox(shape);
    shape.SetX(40);
    shape.SetY(20);
    // Qualified calls set the shape's own tools without recording operations. At draw time these
    // replace the box's outline tools, so the fill is green, not red.
    shape.wxShape::SetPen(wxBLACK_PEN);
    shape.wxShape::SetBrush(wxGREEN_BRUSH);
    shape.SetShadowMode(1);
    // The box spans x 20..60 and y 10..30 around (40, 20). The shadow lies 6 further right and
    // down, so (63, 28) is in the shadow but outside the box.
    shape.SetShadowBrush(wxBLUE_BRUSH);

    wxBitmap bitmap(80, 40);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape.OnDraw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(at(40, 20), *wxGREEN) << "the shape's brush fills the box";
    EXPECT_EQ(at(63, 28), *wxBLUE) << "the shadow, 6 to the right and below";

    wxDrawnShape copy;
    shape.Copy(copy);
    EXPECT_EQ(ClauseText(copy), ClauseText(shape));
}

TEST(DrawnShapeTest, ScaleAndTranslateResizeTheShape)
{
    wxDrawnShape shape;
    RecordBox(shape);
    // The 40 x 20 box becomes 20 x 40. Translating then shifts the bounds from -10..10 to -5..15
    // and keeps the width.
    shape.Scale(0.5, 2);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 20);
    EXPECT_DOUBLE_EQ(shape.GetHeight(), 40);
    shape.Translate(5, 0);
    double minX, minY, maxX, maxY;
    shape.GetMetaFile(0).GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(minX, -5);
    EXPECT_DOUBLE_EQ(shape.GetWidth(), 20);
}

TEST(DrawnShapeTest, LinesEndOnTheOutlinePolygon)
{
    wxDrawnShape shape;
    const wxPoint triangle[] = {{-20, 10}, {0, -10}, {20, 10}};
    // Only the outline flag is set here, so the triangle is the polygon that lines end on.
    shape.DrawPolygon(3, triangle, oglMETAFLAGS_OUTLINE);
    shape.CalculateSize();
    shape.SetX(100);
    shape.SetY(50);
    double x = 0, y = 0;
    // From above towards the centre, the line meets the apex's slopes, not the box top.
    ASSERT_TRUE(shape.GetPerimeterPoint(100, 50, 110, 0, &x, &y));
    EXPECT_GT(y, 40.0);
    EXPECT_LT(x, 110.0);

    wxDrawnShape plain;
    // With no outline polygon, the line from the centre to (200, 50) ends on the box's right edge,
    // 100 + 20.
    plain.DrawRectangle(wxRect(-20, -10, 40, 20));
    plain.CalculateSize();
    plain.SetX(100);
    plain.SetY(50);
    ASSERT_TRUE(plain.GetPerimeterPoint(100, 50, 200, 50, &x, &y));
    EXPECT_DOUBLE_EQ(x, 120);
    EXPECT_DOUBLE_EQ(y, 50);
}
