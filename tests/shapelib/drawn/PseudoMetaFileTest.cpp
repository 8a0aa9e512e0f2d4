// Tests of the pseudo-metafile: clause keys, damaged clauses, transformations, drawing and metafile loading.
#include "WmfBuilder.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"
#include "shapelib/drawn/OpDraw.h"
#include "shapelib/drawn/OpPolyDraw.h"
#include "shapelib/drawn/PseudoMetaFile.h"
#include "shapelib/shape/DrawTools.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// Writes the drawing's attributes into a fresh clause named "shape" and renders it as text, so
// tests can compare the exact written form. The number `which` becomes part of every key: 2 gives
// meta_width2, op2_1 and gdi2_1.
std::string ClauseText(const wxPseudoMetaFile& image, int which)
{
    wxExpr clause(wxString("shape"));
    image.WriteAttributes(&clause, which);
    std::string out;
    AX_AppendClauseText(out, clause);
    return out;
}

// Reads a drawing from clause text through the clause reader.
void ReadFromText(wxPseudoMetaFile& image, const std::string& text, int which)
{
    // Only the first parsed clause is read. ASSERT_GE returns from this helper alone, so a calling
    // test carries on after text that yields no clause.
    wxExprDatabase db;
    db.ReadFromString(text);
    ASSERT_GE(db.GetCount(), 1u) << text;
    image.ReadAttributes(db.Item(0), which);
}

wxPen* Pen(const wxColour& c)
{
    // The shared wx pen list hands back an existing pen of this colour, width 2 and solid style,
    // or makes one. Pens from this helper are therefore shared between drawings.
    return wxThePenList->FindOrCreatePen(c, 2, wxPENSTYLE_SOLID);
}

wxBrush* Brush(const wxColour& c)
{
    return wxTheBrushList->FindOrCreateBrush(c, wxBRUSHSTYLE_SOLID);
}

// A drawing of a red-outlined blue square of side 20 round the centre, with a title.
void RecordSquare(wxPseudoMetaFile& image)
{
    // The square spans -10..10 on both axes. With the text placed at y -30, the expected
    // meta_height2 of 40 is the span from -30 down to the square's lower edge at 10, and
    // meta_width2 of 20 is the square's width.
    const wxPoint square[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    image.SetPen(Pen(*wxRED), true);
    image.SetBrush(Brush(*wxBLUE), true);
    oglFontNumbers bold;
    // This weight reappears as a number in the third tool entry of the expected clause.
    bold.weight = 92;
    image.SetFont(oglFindFont(bold));
    // Three tool-selection operations come before the polygon, so it is op2_4 and its zero-based
    // index 3 is what outline_op2 records.
    image.DrawPolygon(4, square, oglMETAFLAGS_OUTLINE);
    image.DrawText("T", wxPoint(-3, -30));
    // The size must be calculated after recording, or meta_width2 and meta_height2 would not
    // reflect the figures.
    image.CalculateSize();
}

// A 60 by 60 white bitmap drawn through a memory DC, with pixels read back for checks.
class Canvas
{
public:
    Canvas() : m_bitmap(60, 60), m_dc(m_bitmap)
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }
    wxDC& DC() { return m_dc; }
    wxColour At(int x, int y)
    {
        // The bitmap is deselected so that the conversion sees everything drawn so far. It is
        // selected again afterwards so drawing can go on, and each call pays for one full
        // conversion.
        m_dc.SelectObject(wxNullBitmap);
        const wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

} // namespace

// The expected text fixes the key names, their order and the CRLF line ends. Reading it back and
// writing it again must give identical text, and the outline index, pen colour and fill mark must
// survive the trip.
TEST(PseudoMetaFileTest, ClauseKeysAreExactAndReadBack)
{
    wxPseudoMetaFile image;
    RecordSquare(image);
    const std::string expected = "shape(meta_width2 = 20,\r\n"
                                 "  meta_height2 = 40,\r\n"
                                 "  meta_rotateable2 = 1,\r\n"
                                 "  outline_op2 = 3,\r\n"
                                 "  gdi2_1 = [40, 2, 100, 255, 0, 0],\r\n"
                                 "  gdi2_2 = [41, 100, 0, 0, 255],\r\n"
                                 "  gdi2_3 = [42, 10, 74, 90, 92, 0],\r\n"
                                 "  op2_1 = [1, 0],\r\n"
                                 "  op2_2 = [2, 1],\r\n"
                                 "  op2_3 = [3, 2],\r\n"
                                 "  op2_4 = [22, 4, \"7C177C1783E77C1783E783E77C1783E7\"],\r\n"
                                 "  op2_5 = [28, -3, -30, \"T\"],\r\n"
                                 "  outline_objects2 = [0],\r\n"
                                 "  fill_objects2 = [1]).\r\n\r\n";
    EXPECT_EQ(ClauseText(image, 2), expected);

    wxPseudoMetaFile back;
    ReadFromText(back, expected, 2);
    EXPECT_EQ(ClauseText(back, 2), expected);
    EXPECT_EQ(back.GetOutlineOp(), 3);
    EXPECT_EQ(back.GetPen(0)->GetColour(), *wxRED);
    // Tool 1 is the brush, the one listed in fill_objects2.
    EXPECT_TRUE(back.IsFillColour(1));
}

TEST(PseudoMetaFileTest, DamagedClausesLoadSafely)
{
    // ops and tools count what survives reading. An outlineOp of -1 is what every case expects
    // when no outline is accepted.
    struct Case
    {
        const char* clause;
        size_t ops;
        size_t tools;
        int outlineOp;
    } cases[] = {
        // Unknown kinds of operation are skipped, unknown tools keep their place.
        {"s(op0_1 = [99, 1], op0_2 = [20, 1, 2, 3, 4], gdi0_1 = [7], gdi0_2 = [40, 1, 100, 0, 0, 0]).", 1, 2, -1},
        {"s(op0_1 = 5, op0_2 = \"x\", op0_3 = [], gdi0_1 = word).", 0, 1, -1},
        // Numbering stops at the first gap.
        {"s(op0_1 = [26, 1, 1], op0_3 = [26, 2, 2]).", 1, 0, -1},
        // The outline must be an existing point-list operation.
        {"s(outline_op0 = 7, op0_1 = [22, 1, \"7FFF7FFF\"]).", 1, 0, -1},
        {"s(outline_op0 = 0, op0_1 = [20, 1, 2, 3, 4]).", 1, 0, -1},
        {"s(outline_op0 = -5).", 0, 0, -1},
        {"s(outline_op0 = 0, op0_1 = [22, 99, \"7FFF\"]).", 1, 0, 0},
        // Tools with absurd numbers and selections of missing tools.
        {"s(gdi0_1 = [40, -7, 999, 300, -1, 5], gdi0_2 = [41, 12345, 1, 2, 3], "
         "gdi0_3 = [42, -3, 9, 9, 9, 1], gdi0_4 = [0], op0_1 = [1, 55], op0_2 = [2, -1], "
         "op0_3 = [3, 3], op0_4 = [1, 0], op0_5 = [2, 1], op0_6 = [3, 2], "
         "outline_objects0 = [9, word], fill_objects0 = [1.5]).",
         6, 4, -1},
        {"s(op0_1 = [7, 1e+30, -1e+30, 5, -5], op0_2 = [24, 1, 1, -9, -9, -3], "
         "op0_3 = [30, 0, 0, 10, 10, 1e+20, 2], op0_4 = [29, 1, \"7FFF7FFF\"], op0_5 = [8]).",
         5, 0, -1},
        {"s(meta_width0 = word, meta_height0 = [1], meta_rotateable0 = 1.5).", 0, 0, -1},
    };
    // After reading, drawing, resizing, rotating and writing must all run on whatever was kept.
    // The written text is discarded: only completing matters.
    for (const Case& c : cases)
    {
        wxPseudoMetaFile image;
        ReadFromText(image, c.clause, 0);
        EXPECT_EQ(image.GetOps().size(), c.ops) << c.clause;
        EXPECT_EQ(image.GetGDIObjects().size(), c.tools) << c.clause;
        EXPECT_EQ(image.GetOutlineOp(), c.outlineOp) << c.clause;
        Canvas canvas;
        image.Draw(canvas.DC(), 30, 30);
        image.SetSize(10, 10);
        image.Rotate(0, 0, 1.0);
        ClauseText(image, 0);
    }
}

TEST(PseudoMetaFileTest, TransformationsMoveEveryFigure)
{
    wxPseudoMetaFile image;
    image.DrawLine(wxPoint(0, 0), wxPoint(10, 0));
    image.DrawRectangle(wxRect(0, 0, 10, 4));
    image.CalculateSize();
    EXPECT_DOUBLE_EQ(image.GetWidth(), 10);
    EXPECT_DOUBLE_EQ(image.GetHeight(), 4);

    // Translating makes the bounds x 5..15 and y 5..9. Scaling by 2 and 3 then gives x 10..30 and
    // y 15..27, for a width of 20.
    image.Translate(5, 5);
    image.Scale(2, 3);
    double minX, minY, maxX, maxY;
    image.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(minX, 10);
    EXPECT_DOUBLE_EQ(minY, 15);
    EXPECT_DOUBLE_EQ(maxX, 30);
    EXPECT_DOUBLE_EQ(maxY, 27);
    EXPECT_DOUBLE_EQ(image.GetWidth(), 20);

    // Rotating to the same angle twice turns the figures once.
    image.Rotate(10, 15, M_PI / 2);
    // The angle is absolute, so the second call matches the current rotation and changes nothing.
    // The single quarter turn about (10,15) maps x 10..30 to y 15..35 and y 15..27 to x -2..10.
    image.Rotate(10, 15, M_PI / 2);
    image.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_NEAR(minX, -2, 1e-9);
    EXPECT_NEAR(minY, 15, 1e-9);
    EXPECT_NEAR(maxX, 10, 1e-9);
    EXPECT_NEAR(maxY, 35, 1e-9);
    EXPECT_DOUBLE_EQ(image.GetCurrentRotation(), M_PI / 2);

    // Sizing keeps an axis without extent instead of dividing by zero.
    wxPseudoMetaFile flat;
    // A level line has height 0. SetSize(20, 50) doubles x but must leave y alone rather than
    // divide by the zero extent.
    flat.DrawLine(wxPoint(0, 0), wxPoint(10, 0));
    flat.CalculateSize();
    flat.SetSize(20, 50);
    EXPECT_DOUBLE_EQ(flat.GetWidth(), 20);
    EXPECT_DOUBLE_EQ(flat.GetHeight(), 0);
    flat.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(maxX, 20);
    EXPECT_FALSE(std::isnan(minY));

    wxPseudoMetaFile arcOnly;
    // A drawing holding only an elliptic arc leaves the bounds at their starting extremes: 99999.9
    // for the minimum and -99999.9 for the maximum.
    arcOnly.DrawEllipticArc(wxRect(0, 0, 10, 10), 0, 90);
    arcOnly.GetBounds(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(minX, 99999.9);
    EXPECT_DOUBLE_EQ(maxY, -99999.9);
}

TEST(PseudoMetaFileTest, CopyOwnsItsOperationsAndSharesTools)
{
    wxPseudoMetaFile copy;
    {
        wxPseudoMetaFile original;
        RecordSquare(original);
        original.SetRotateable(false);
        original.SetOutlinePen(Pen(*wxRED));
        // The copy already holds a point, so the matching clause text shows that Copy replaced it
        // rather than appending to it.
        copy.DrawPoint(wxPoint(1, 1));
        // The original goes out of scope at the closing brace, so everything checked after it runs
        // on the copy alone.
        original.Copy(copy);
        EXPECT_EQ(ClauseText(copy, 0), ClauseText(original, 0));
    }
    EXPECT_FALSE(copy.GetRotateable());
    // Diagram files name the class, so it must be creatable by name.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxPseudoMetaFile"));
    EXPECT_TRUE(dynamic_cast<wxPseudoMetaFile*>(made.get()));
    // The copied tool operations refer to the copy, so it draws after the original is gone.
    Canvas canvas;
    copy.Draw(canvas.DC(), 30, 30);
    // (30,30) is the square's centre and shows the blue fill; (30,20) lies on its top edge at -10
    // and shows the red pen.
    EXPECT_EQ(canvas.At(30, 30), *wxBLUE);
    EXPECT_EQ(canvas.At(30, 20), *wxRED);
}

TEST(PseudoMetaFileTest, DrawUsesShapeToolsAndRestoresTheDC)
{
    wxPseudoMetaFile image;
    RecordSquare(image);
    // The clip is recorded after the square and before the large rectangle. It limits that
    // rectangle to -5..5 round the centre, while the square drawn earlier stays whole.
    image.SetClippingRect(wxRect(-5, -5, 10, 10));
    image.SetTextColour(*wxGREEN);
    image.DrawRectangle(wxRect(-20, -20, 40, 40));

    Canvas canvas;
    wxDC& dc = canvas.DC();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);
    // This clipping region belongs to the DC, not the drawing, and must be in force again once
    // Draw returns.
    dc.SetClippingRegion(0, 0, 50, 50);
    image.SetOutlinePen(Pen(*wxCYAN));
    image.SetFillBrush(Brush(*wxYELLOW));
    image.Draw(dc, 30, 30);
    wxRect clip;
    EXPECT_TRUE(dc.GetClippingBox(clip));
    EXPECT_EQ(clip, wxRect(0, 0, 50, 50)) << "the clipping from before is back";
    // (30,20) is on the polygon marked as the outline, so the outline pen set here replaces its
    // recorded red pen.
    EXPECT_EQ(canvas.At(30, 20), *wxCYAN) << "outline pen in place of the recorded one";
    EXPECT_EQ(canvas.At(24, 24), *wxYELLOW) << "fill brush in place of the recorded one";
    // (13,13) is -17,-17 from the centre: inside the large rectangle but outside the recorded
    // clip, so nothing is painted there.
    EXPECT_EQ(canvas.At(13, 13), *wxWHITE) << "clipped away";

    // Nothing recorded stays on the device context.
    EXPECT_EQ(dc.GetTextForeground(), *wxBLACK);
    EXPECT_EQ(dc.GetPen().GetColour(), *wxBLACK);
    // A rectangle drawn with a newly set brush must show that brush, proving no tool selected by
    // the drawing is left in its place.
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(0, 0, 10, 10);
    EXPECT_EQ(canvas.At(5, 5), *wxRED);
}

TEST(PseudoMetaFileTest, LoadsAMetafileCentredAndScaled)
{
    // The placeable bounds span 200 by 100 metafile units. Only the brush's colour word 0xFF is
    // set, which by Rgb's packing is pure red.
    WmfBuilder wmf(100, 100, 300, 200);
    wmf.Record(META_CREATEPENINDIRECT, {0, 1, 0, 0, 0})
        .Record(META_CREATEBRUSHINDIRECT, {0, WmfBuilder::Low(0xFF), WmfBuilder::High(0xFF), 0})
        .Record(META_SELECTOBJECT, {1})
        .Record(META_SELECTOBJECT, {0})
        .Record(META_RECTANGLE, {200, 300, 100, 100}) // the whole box
        .Record(META_MOVETO, {150, 100})
        .Record(META_LINETO, {150, 200})
        .Record(META_LINETO, {100, 200});
    TempDir dir;
    const std::string path = dir.File("a.wmf");
    ASSERT_TRUE(WriteFileBytes(path, wmf.Bytes()));

    wxPseudoMetaFile image;
    image.DrawPoint(wxPoint(1, 1));
    double w = 100, h = 0;
    // A failed load returns false and leaves the point already recorded in place.
    EXPECT_FALSE(image.LoadFromMetaFile(dir.File("missing.wmf"), &w, &h));
    EXPECT_EQ(image.GetOps().size(), 1u);

    // w stays 100 and h is derived from the 2:1 bounds, giving 50, so the scale is 0.5 about the
    // box centre (200,150).
    ASSERT_TRUE(image.LoadFromMetaFile(path, &w, &h));
    EXPECT_DOUBLE_EQ(h, 50);
    EXPECT_DOUBLE_EQ(image.GetWidth(), 100);
    EXPECT_DOUBLE_EQ(image.GetHeight(), 50);
    // The tool operations follow the order of the selections, brush (object 1) then pen (object
    // 0), before the rectangle and the two lines.
    ASSERT_EQ(image.GetOps().size(), 5u); // brush, pen, rectangle, two lines
    EXPECT_EQ(image.GetGDIObjects().size(), 2u);
    const auto* rect = dynamic_cast<const wxOpDraw*>(image.GetOps()[2].get());
    ASSERT_TRUE(rect);
    // The box's left edge 100 becomes (100-200)*0.5 = -50 and its top edge 100 becomes
    // (100-150)*0.5 = -25. m_x2 of 100 is the box width 200 times 0.5.
    EXPECT_DOUBLE_EQ(rect->m_x1, -50);
    EXPECT_DOUBLE_EQ(rect->m_y1, -25);
    EXPECT_DOUBLE_EQ(rect->m_x2, 100);
    const auto* second = dynamic_cast<const wxOpDraw*>(image.GetOps()[4].get());
    // Move and line records put y before x, so the first line runs from (100,150) to (200,150).
    // Its end, the box centre, maps to (0,0).
    EXPECT_DOUBLE_EQ(second->m_x1, 0) << "the second line starts where the first ended";
    EXPECT_DOUBLE_EQ(second->m_y1, 0);

    wxBitmap bitmap(120, 70);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Drawn at (60,35), pixel (30,20) lies at (-30,-15) inside the rectangle, so it shows the red
    // brush.
    image.Draw(dc, 60, 35);
    dc.SelectObject(wxNullBitmap);
    const wxImage pixels = bitmap.ConvertToImage();
    EXPECT_EQ(pixels.GetRed(30, 20), 255);
    EXPECT_EQ(pixels.GetGreen(30, 20), 0);
}
