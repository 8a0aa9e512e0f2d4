// Tests of the Windows metafile reader: records, objects, playback and damaged input.
#include "WmfBuilder.h"

#include "shapelib/drawn/MetaFile.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <random>

namespace
{

// A font record: height, weight, italic, underline, pitch and family, face "Sans".
WmfBuilder& Font(WmfBuilder& wmf, int height, int weight, bool italic, int pitchAndFamily)
{
    // Each parameter is a 16-bit word. The pitch and family go in the high byte of the ninth word,
    // and the face name is packed two characters per word, low byte first, ending in a zero word.
    return wmf.Record(META_CREATEFONTINDIRECT, {height, 0, 0, 0, weight, italic ? 1 : 0, 0, 0, pitchAndFamily << 8,
                                                'S' | ('a' << 8), 'n' | ('s' << 8), 0});
}

WmfBuilder& Pen(WmfBuilder& wmf, int style, int width, uint32_t rgb)
{
    // The builder splits the colour into its low and high words.
    return wmf.Record(META_CREATEPENINDIRECT, {style, width, 0, WmfBuilder::Low(rgb), WmfBuilder::High(rgb)});
}

WmfBuilder& Brush(WmfBuilder& wmf, int style, uint32_t rgb, int hatch = 0)
{
    return wmf.Record(META_CREATEBRUSHINDIRECT, {style, WmfBuilder::Low(rgb), WmfBuilder::High(rgb), hatch});
}

// Returns the nth record of the given function, counting from 0, or null when there are fewer. nth
// is decremented only on matching records.
const wxMetaRecord* Find(const wxXMetaFile& meta, int function, int nth = 0)
{
    for (const auto& rec : meta.metaRecords)
    {
        if (rec->metaFunction == function && nth-- == 0)
            return rec.get();
    }
    return nullptr;
}

} // namespace

TEST(MetaFileTest, ReadsDrawingRecordsWithSignedCoordinates)
{
    // Given bounds, the builder's bytes carry them, and the reader exposes them as left, top,
    // right and bottom.
    WmfBuilder wmf(-100, -50, 100, 50);
    // Mode 1 must read as transparent and mode 2 as solid.
    wmf.Record(META_SETBKMODE, {1})
        .Record(META_SETBKMODE, {2})
        .Record(META_SETTEXTCOLOR, {WmfBuilder::Low(0x332211), WmfBuilder::High(0x332211)})
        .Record(META_MOVETO, {-20, -10})
        .Record(META_RECTANGLE, {40, 30, -20, -10})
        .Record(META_ROUNDRECT, {6, 8, 40, 30, -20, -10})
        .Record(0x0A32, {1, 2, 3, 4, 5}) // a kind the reader skips by its size
        .Record(META_TEXTOUT, {3, 'a' | ('b' << 8), 'c', 7, -5})
        .Record(META_POLYGON, {2, -1, -2, 3, 4});
    wxXMetaFile meta;
    ASSERT_TRUE(meta.ReadBytes(wmf.Bytes()));
    EXPECT_EQ(meta.left, -100);
    EXPECT_EQ(meta.bottom, 50);

    // The reader fills param1 from a record's last word, param2 from the one before it, and so on.
    // So MOVETO {-20, -10} gives param1 -10 and param2 -20.
    EXPECT_EQ(Find(meta, META_SETBKMODE, 0)->param1, wxTRANSPARENT);
    EXPECT_EQ(Find(meta, META_SETBKMODE, 1)->param1, wxSOLID);
    const wxMetaRecord* colour = Find(meta, META_SETTEXTCOLOR);
    // The colour's low byte lands in param1 and its third byte in param3.
    EXPECT_EQ(colour->param1, 0x11);
    EXPECT_EQ(colour->param3, 0x33);
    const wxMetaRecord* move = Find(meta, META_MOVETO);
    EXPECT_EQ(move->param1, -10);
    EXPECT_EQ(move->param2, -20);
    const wxMetaRecord* rect = Find(meta, META_RECTANGLE);
    EXPECT_EQ(rect->param1, -10);
    EXPECT_EQ(rect->param2, -20);
    EXPECT_EQ(rect->param3, 30);
    EXPECT_EQ(rect->param4, 40);
    EXPECT_EQ(Find(meta, META_ROUNDRECT)->param5, 8);
    const wxMetaRecord* text = Find(meta, META_TEXTOUT);
    // The three characters come from the two words after the count. The two words that follow them
    // give param2 7 and param1 -5.
    EXPECT_EQ(text->stringParam, "abc");
    EXPECT_EQ(text->param1, -5);
    EXPECT_EQ(text->param2, 7);
    const wxMetaRecord* poly = Find(meta, META_POLYGON);
    // Polygon points keep the file's order and pair each x with the y after it.
    ASSERT_EQ(poly->points.size(), 2u);
    EXPECT_EQ(poly->points[0], wxRealPoint(-1, -2));
    EXPECT_EQ(poly->points[1], wxRealPoint(3, 4));
}

TEST(MetaFileTest, WithoutPlaceableHeaderBoundsStayZero)
{
    WmfBuilder wmf;
    wmf.Record(META_LINETO, {5, 6});
    wxXMetaFile meta;
    // With no bounds given there is no placeable header. The bounds stay 0, and the one record is
    // still read.
    ASSERT_TRUE(meta.ReadBytes(wmf.Bytes()));
    EXPECT_EQ(meta.right, 0.0);
    EXPECT_EQ(meta.metaRecords.size(), 1u);
}

TEST(MetaFileTest, CreatesToolsFromObjectRecords)
{
    WmfBuilder wmf;
    Pen(wmf, 5, 1, 0);
    Pen(wmf, 2, 3, WmfBuilder::Rgb(255, 0, 0));
    Brush(wmf, 2, WmfBuilder::Rgb(0, 0, 255), 4);
    Font(wmf, -12, 700, true, 0x20);
    Font(wmf, 20, 0, false, 0);
    wxXMetaFile meta;
    ASSERT_TRUE(meta.ReadBytes(wmf.Bytes()));
    ASSERT_EQ(meta.gdiObjects.size(), 5u);

    // Pen style 5 must read as transparent, style 2 as dotted, and brush style 2 with hatch 4 as
    // cross-hatched.
    auto* hidden = dynamic_cast<wxPen*>(meta.gdiObjects[0]->gdiObject);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetStyle(), wxPENSTYLE_TRANSPARENT);
    auto* dotted = dynamic_cast<wxPen*>(meta.gdiObjects[1]->gdiObject);
    EXPECT_EQ(dotted->GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(dotted->GetWidth(), 3);
    EXPECT_EQ(dotted->GetColour(), *wxRED);
    auto* hatched = dynamic_cast<wxBrush*>(meta.gdiObjects[2]->gdiObject);
    EXPECT_EQ(hatched->GetStyle(), wxBRUSHSTYLE_CROSS_HATCH);
    auto* bold = dynamic_cast<wxFont*>(meta.gdiObjects[3]->gdiObject);
    ASSERT_TRUE(bold);
    // Negative heights use their magnitude: 12 * 72 / 100 is 8.64, truncated to 8.
    EXPECT_EQ(bold->GetPointSize(), 8); // |-12| * 72 / 100
    EXPECT_EQ(bold->GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold->GetStyle(), wxFONTSTYLE_ITALIC);
    auto* plain = dynamic_cast<wxFont*>(meta.gdiObjects[4]->gdiObject);
    EXPECT_EQ(plain->GetWeight(), wxFONTWEIGHT_NORMAL);
    // param2 holds the object's index in gdiObjects, here 4 for the fifth object.
    EXPECT_EQ(meta.gdiObjects[4]->param2, 4);
}

TEST(MetaFileTest, HandleSlotsAreReusedGrownAndChecked)
{
    WmfBuilder wmf;
    Pen(wmf, 0, 1, 0);                  // slot 0, object 0
    Brush(wmf, 0, 0);                   // slot 1, object 1
    wmf.Record(META_DELETEOBJECT, {0}); // frees slot 0
    Font(wmf, 10, 400, false, 0);       // slot 0 again, object 2
    wmf.Record(META_SELECTOBJECT, {0})  // selects the font
        .Record(META_SELECTOBJECT, {7}) // beyond the table: ignored
        .Record(META_DELETEOBJECT, {1})
        .Record(META_SELECTOBJECT, {1})     // an empty slot: ignored
        .Record(META_DELETEOBJECT, {9000}); // beyond the table: ignored
    // Slot 0 holds the font and slot 1 was freed. The regions fill slot 1 and then new slots up to
    // 150, so the handle 149 below names a live region.
    for (int i = 0; i < 150; ++i)
        wmf.Record(META_CREATEREGION, {});
    wmf.Record(META_SELECTOBJECT, {149});
    wxXMetaFile meta;
    ASSERT_TRUE(meta.ReadBytes(wmf.Bytes()));
    const wxMetaRecord* font = Find(meta, META_SELECTOBJECT, 0);
    ASSERT_TRUE(font);
    // The font sits in slot 0 but is object 2, the third created.
    EXPECT_EQ(font->param2, 2);
    const wxMetaRecord* region = Find(meta, META_SELECTOBJECT, 1);
    ASSERT_TRUE(region) << "the table grows past 100 live objects";
    EXPECT_EQ(region->param1, 149);
    // Only two selections are kept. The selects of slot 7 and of the freed slot 1 add no record.
    EXPECT_EQ(Find(meta, META_SELECTOBJECT, 2), nullptr);
}

TEST(MetaFileTest, DamagedFilesFailCleanly)
{
    // A minimal valid file that the cases below cut or alter.
    const std::string good = WmfBuilder().Record(META_LINETO, {1, 2}).Bytes();
    WmfBuilder shortFont;
    // The arguments are a size in words, the function and the raw body. A font record this short
    // must make the whole file unreadable.
    shortFont.Raw(9, META_CREATEFONTINDIRECT, std::string(12, '\0'));
    WmfBuilder tinyRecord;
    tinyRecord.Raw(2, META_LINETO, "");
    WmfBuilder zeroRecord;
    zeroRecord.Raw(0, META_LINETO, "");
    WmfBuilder polygonOverrun;
    // The polygon claims 60000 points but its record holds only two numbers after the count.
    polygonOverrun.Record(META_POLYGON, {60000, 1, 2});
    WmfBuilder textOverrun;
    textOverrun.Record(META_TEXTOUT, {200, 'a', 1, 1});
    WmfBuilder lineMissingY;
    lineMissingY.Record(META_LINETO, {1});

    struct Case
    {
        const char* name;
        std::string bytes;
        bool readable;
        size_t records;
    } cases[] = {
        {"empty", "", false, 0},
        {"placeable key only", std::string("\xD7\xCD\xC6\x9A", 4), false, 0},
        {"header cut", good.substr(0, 10), false, 0},
        {"wrong type", std::string("\x03\0", 2) + good.substr(2), false, 0},
        {"wrong version", good.substr(0, 4) + std::string("\x00\x02", 2) + good.substr(6), false, 0},
        {"font record too small", shortFont.Bytes(), false, 0},
        {"record of 2 words", tinyRecord.Bytes(), false, 0},
        {"record of 0 words", zeroRecord.Bytes(), false, 0},
        {"polygon count past its record", polygonOverrun.Bytes(), false, 0},
        {"text past its record", textOverrun.Bytes(), false, 0},
        {"line without y", lineMissingY.Bytes(), false, 0},
        {"record cut by the end", good.substr(0, good.size() - 8), true, 0},
        {"no end record", WmfBuilder().Record(META_LINETO, {1, 2}).BytesWithoutEnd(), true, 1},
        {"huge size", WmfBuilder().Raw(0xFFFFFFFF, META_LINETO, "abcd").Bytes(), true, 0},
    };
    // Ok() must agree with ReadBytes, and unreadable input must leave no records. A record cut off
    // by the end, or a huge size, still reads as a file, with only the complete records before it.
    for (const Case& c : cases)
    {
        wxXMetaFile meta;
        EXPECT_EQ(meta.ReadBytes(c.bytes), c.readable) << c.name;
        EXPECT_EQ(meta.Ok(), c.readable) << c.name;
        EXPECT_EQ(meta.metaRecords.size(), c.records) << c.name;
    }
    // A path that cannot be opened leaves the file not Ok.
    wxXMetaFile missing("/nonexistent/file.wmf");
    EXPECT_FALSE(missing.Ok());
}

TEST(MetaFileTest, PlaybackMovesThePositionOnEachLine)
{
    WmfBuilder wmf;
    // Each LINETO ends at a new current position, so the second line runs from (30, 2) to (30,
    // 30).
    wmf.Record(META_MOVETO, {2, 2}) // y, x
        .Record(META_LINETO, {2, 30})
        .Record(META_LINETO, {30, 30}) // continues from (30, 2), not from (2, 2)
        .Record(META_RECTANGLE, {30, 20, 20, 10});
    wxXMetaFile meta;
    ASSERT_TRUE(meta.ReadBytes(wmf.Bytes()));

    wxBitmap bitmap(40, 40);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        EXPECT_TRUE(meta.Play(dc));
    }
    const wxImage image = bitmap.ConvertToImage();
    auto dark = [&](int x, int y) { return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128; };
    // (15, 2) lies on the first line and (30, 15) on the second.
    EXPECT_TRUE(dark(15, 2));
    EXPECT_TRUE(dark(30, 15));
    EXPECT_FALSE(dark(16, 16)) << "a fan from the first point would cross here";
    // (15, 25) is inside the rectangle, so it shows the DC's red brush.
    EXPECT_EQ(image.GetRed(15, 25), 255);
    EXPECT_EQ(image.GetGreen(15, 25), 0);
}

TEST(MetaFileTest, RandomDamageNeverBreaksTheReader)
{
    WmfBuilder wmf(0, 0, 100, 100);
    Pen(wmf, 0, 1, 0);
    Font(wmf, 12, 400, false, 0);
    wmf.Record(META_SELECTOBJECT, {0})
        .Record(META_POLYLINE, {3, 0, 0, 10, 10, 20, 0})
        .Record(META_TEXTOUT, {2, 'h' | ('i' << 8), 5, 5})
        .Record(META_DELETEOBJECT, {1})
        .Record(META_ROUNDRECT, {1, 2, 3, 4, 5, 6});
    const std::string seed = wmf.Bytes();
    // A fixed seed makes every run damage the bytes the same way.
    std::mt19937 random(7);
    // A fixed number of rounds, so every run checks the same damaged files.
    for (int round = 0; round < 20000; ++round)
    {
        std::string bytes = seed;
        // Overwrites 1 to 8 bytes. One round in four also cuts the file short.
        const int changes = 1 + random() % 8;
        for (int i = 0; i < changes; ++i)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        wxXMetaFile meta;
        // Whenever a damaged file still reads, each object's param2 index must be less than the
        // number of objects.
        if (meta.ReadBytes(bytes))
        {
            for (const auto* rec : meta.gdiObjects)
                EXPECT_LT(rec->param2, static_cast<long>(meta.gdiObjects.size()));
        }
    }
}
