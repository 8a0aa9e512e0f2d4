// The clause keys of shapes: exact keys and region lists written for default
// and changed shapes, round trips of every basic shape, old and damaged files.
#include "ShapelibTestSupport.h"

#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/EllipseShape.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/basic/TextShape.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/OglCreation.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/OglIds.h"

#include "model/clause/ExprDatabase.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>
#include <functional>

namespace
{
// A fresh clause with functor "shape", filled by the shape's own writer.
std::unique_ptr<wxExpr> Written(wxShape& shape)
{
    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    shape.WriteAttributes(clause.get());
    return clause;
}

// The clause text as the file holds it.
std::string Text(std::unique_ptr<wxExpr> clause)
{
    wxExprDatabase database;
    // The database takes the clause and writes it out just as a file would hold it.
    database.Append(std::move(clause));
    return database.WriteToString();
}

// The first clause of a file's text.
std::unique_ptr<wxExpr> Parse(const std::string& text)
{
    wxExprDatabase database;
    EXPECT_TRUE(database.ReadFromString(text)) << text;
    // The clause is copied because the database owns its items and is destroyed on return; text
    // with no clause gives null.
    return database.GetCount() ? database.Item(0)->Copy() : nullptr;
}

std::unique_ptr<wxShape> ReadAs(const wxString& className, wxExpr& clause)
{
    // Null when no creatable class has that name; the clause is read only into a shape that was
    // made.
    std::unique_ptr<wxShape> shape(oglCreateByClassName<wxShape>(className, CLASSINFO(wxShape)));
    if (shape)
        shape->ReadAttributes(&clause);
    return shape;
}

// The keys for branch layout, which line shapes must not write.
const std::vector<wxString> BranchKeys = {"neck_length", "stem_length", "branch_spacing", "branch_style"};
} // namespace

TEST(ShapeKeys, DefaultRectangleWritesOnlyTheAlwaysKeys)
{
    wxRectangleShape shape(100, 50);
    shape.SetId(7);
    shape.SetX(10);
    shape.SetY(20);
    auto clause = Written(shape);
    const std::vector<wxString> expected = {"type",
                                            "id",
                                            "sensitivity",
                                            "centre_resize",
                                            "maintain_aspect_ratio",
                                            "neck_length",
                                            "stem_length",
                                            "branch_spacing",
                                            "branch_style",
                                            "region1",
                                            "text1",
                                            "x",
                                            "y",
                                            "width",
                                            "height"};
    // Keys come in write order. A default rectangle writes none of the pen, brush or flag keys,
    // only these.
    EXPECT_EQ(KeysOf(*clause), expected);
    EXPECT_EQ(clause->AttributeValue("type")->StringValue(), "wxRectangleShape");
    const wxExpr* region = clause->AttributeValue("region1");
    ASSERT_TRUE(region);
    // The region list has 18 entries, and the text below fixes them exactly, along with the "\r\n"
    // line break and two-space indent the writer uses.
    ASSERT_EQ(region->Number(), 18u);
    EXPECT_NE(Text(std::move(clause))
                  .find("region1 = [\"0\", \"\", 0, 0, 100, 50, 5, 5, -1, -1, 3, 10, 74, 90, "
                        "90, \"BLACK\", \"BLACK\", 100],\r\n  text1 = [],"),
              std::string::npos);
}

TEST(ShapeKeys, ChangedRectangleWritesEveryKeyAndReadsBack)
{
    wxRectangleShape shape(80, 40);
    shape.SetId(12);
    // Each of these settings is moved off its default so that its key is written; the loop at 560
    // checks for every one.
    shape.SetPen(wxThePenList->FindOrCreatePen(*wxRED, 2, wxPENSTYLE_DOT));
    shape.SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(12, 34, 56), wxBRUSHSTYLE_CROSS_HATCH));
    shape.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    shape.SetSensitivityFilter(OP_CLICK_LEFT | OP_CLICK_RIGHT);
    shape.SetSpaceAttachments(false);
    shape.SetFixedSize(true, true);
    shape.SetShadowMode(1);
    shape.SetCentreResize(false);
    shape.SetMaintainAspectRatio(true);
    shape.SetHighlight(true);
    shape.Rotate(0, 0, M_PI / 2);
    shape.SetCornerRadius(5);
    shape.GetAttachments().emplace_back(4, 1.5, -2.5);
    shape.GetRegion(0)->SetText("Name");
    auto clause = Written(shape);
    for (const char* key : {"pen_width", "pen_style", "pen_colour", "brush_colour", "brush_style", "use_attachments",
                            "sensitivity", "space_attachments", "fixed_width", "fixed_height", "shadow_mode",
                            "centre_resize", "hilite", "rotation", "user_attachments", "corner"})
        EXPECT_TRUE(clause->AttributeValue(key)) << key;
    EXPECT_EQ(clause->AttributeValue("pen_colour")->StringValue(), "RED");
    // A colour with no database name is written as hex: 12, 34 and 56 become 0C, 22 and 38.
    EXPECT_EQ(clause->AttributeValue("brush_colour")->StringValue(), "#0C2238");

    // Text takes ownership of what it writes, so it gets a copy.
    const std::string first = Text(clause->Copy());
    auto back = ReadAs("wxRectangleShape", *Parse(first));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPen()->GetColour(), *wxRED);
    EXPECT_EQ(back->GetPen()->GetWidth(), 2);
    EXPECT_EQ(back->GetBrush()->GetColour(), wxColour(12, 34, 56));
    EXPECT_EQ(back->GetSensitivityFilter(), OP_CLICK_LEFT | OP_CLICK_RIGHT);
    EXPECT_EQ(back->GetRegion(0)->GetText(), "Name");
    ASSERT_EQ(back->GetAttachments().size(), 1u);
    EXPECT_EQ(back->GetAttachments()[0].m_id, 4);
    // Saving the read-back shape must give the very same text, which catches any key that is read
    // wrongly or not read at all.
    EXPECT_EQ(Text(Written(*back)), first);
}

// A clause without colours reads as one naming the database's black pen and
// white brush.
TEST(ShapeKeys, MissingColoursReadAsTheDatabaseBlackAndWhite)
{
    auto plain = ReadAs("wxRectangleShape", *Parse("shape(x = 1)."));
    auto named = ReadAs("wxRectangleShape", *Parse("shape(x = 1, pen_colour = \"BLACK\", brush_colour = \"WHITE\")."));
    ASSERT_TRUE(plain && named);
    // The pointers are equal: a missing colour leads to the same pen and brush objects that naming
    // black and white does.
    EXPECT_EQ(plain->GetPen(), named->GetPen());
    EXPECT_EQ(plain->GetBrush(), named->GetBrush());
    EXPECT_EQ(plain->GetPen()->GetColour(), wxTheColourDatabase->Find("BLACK"));
    EXPECT_EQ(plain->GetBrush()->GetColour(), wxTheColourDatabase->Find("WHITE"));
    EXPECT_EQ(plain->GetRegion(0)->GetActualColourObject(), wxTheColourDatabase->Find("BLACK"));
}

TEST(ShapeKeys, EveryBasicShapeRoundTrips)
{
    const std::vector<std::function<wxShape*()>> makers = {
        [] { return new wxRectangleShape(30, 20); },
        [] { return new wxTextShape(60, 15); },
        [] { return new wxEllipseShape(40, 25); },
        [] { return new wxCircleShape(18); },
        [] {
            auto* polygon = new wxPolygonShape;
            polygon->Create({{0, -10}, {12, 0}, {0, 10}, {-12, 0}});
            // The points span 24 by 20, and resizing to 48 by 40 makes the current size differ
            // from the size the polygon was created at, so both have to round trip.
            polygon->SetSize(48, 40);
            return polygon;
        },
    };
    for (const auto& make : makers)
    {
        std::unique_ptr<wxShape> shape(make());
        shape->SetX(101.5);
        shape->SetY(-7);
        shape->SetId(3);
        // A second, named region with a formatted line at fractional x checks region lists beyond
        // the default one.
        shape->AddRegion(new wxShapeRegion);
        shape->SetRegionName("label", 1);
        shape->GetRegion(1)->GetFormattedText().emplace_back(1.5, 2, "line");
        const std::string first = Text(Written(*shape));
        const wxString type = shape->GetClassInfo()->GetClassName();
        auto back = ReadAs(type, *Parse(first));
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(back->GetClassInfo(), shape->GetClassInfo());
        EXPECT_EQ(back->GetNumberOfTextRegions(), 2) << type;
        EXPECT_EQ(Text(Written(*back)), first) << type;
    }
}

namespace
{
// The flags whose keys the writer may leave out.
std::vector<long> FlagsOf(wxShape& shape)
{
    // The bools are widened to long so that every flag compares in one vector.
    return {shape.GetSensitivityFilter(), shape.GetCentreResize(),        shape.GetSpaceAttachments(),
            shape.GetFixedWidth(),        shape.GetFixedHeight(),         shape.GetShadowMode(),
            shape.GetAttachmentMode(),    shape.GetMaintainAspectRatio(), shape.IsHighlighted()};
}

// Sets every such flag to a value its class does not start with.
void ChangeFlags(wxShape& shape)
{
    // Flips between the full mask and a smaller one, whichever the class does not start with.
    shape.SetSensitivityFilter(shape.GetSensitivityFilter() == OP_ALL ? OP_CLICK_LEFT | OP_DRAG_LEFT : OP_ALL);
    shape.SetCentreResize(!shape.GetCentreResize());
    shape.SetSpaceAttachments(!shape.GetSpaceAttachments());
    shape.SetFixedSize(!shape.GetFixedWidth(), !shape.GetFixedHeight());
    shape.SetShadowMode(shape.GetShadowMode() == 0 ? 1 : 0);
    // Mode 0 becomes edge mode; anything else becomes 0.
    shape.SetAttachmentMode(shape.GetAttachmentMode() == 0 ? ATTACHMENT_MODE_EDGE : 0);
    shape.SetMaintainAspectRatio(!shape.GetMaintainAspectRatio());
    shape.SetHighlight(!shape.IsHighlighted());
}
} // namespace

// Every shape class a file may name, as constructed and with every flag
// changed: save, load into a new object of the class and save again give the
// same flags and the same text.
TEST(ShapeKeys, EveryRegisteredClassSavesLoadsAndSavesTheSame)
{
    std::vector<wxString> tried;
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
    {
        // Skips other classes, abstract ones, control points and labels; every other creatable
        // shape class is saved and loaded.
        if (!info->IsKindOf(CLASSINFO(wxShape)) || !info->IsDynamic() || info->IsKindOf(CLASSINFO(wxControlPoint)) ||
            info->IsKindOf(CLASSINFO(wxLabelShape)))
            continue;
        const wxString type = info->GetClassName();
        tried.push_back(type);
        for (const bool changed : {false, true})
        {
            SCOPED_TRACE(type + (changed ? " changed" : " as constructed"));
            std::unique_ptr<wxShape> shape(oglCreateByClassName<wxShape>(type, CLASSINFO(wxShape)));
            ASSERT_TRUE(shape);
            // A line in a diagram always has its two ends.
            if (auto* line = dynamic_cast<wxLineShape*>(shape.get()))
                line->MakeLineControlPoints(2);
            if (changed)
                ChangeFlags(*shape);
            const std::string first = Text(Written(*shape));
            auto back = ReadAs(type, *Parse(first));
            ASSERT_TRUE(back);
            EXPECT_EQ(FlagsOf(*back), FlagsOf(*shape));
            EXPECT_EQ(Text(Written(*back)), first);
        }
    }
    // Each of these names must have been tried, so a class that drops out of registration fails
    // here instead of being skipped quietly.
    for (const char* type : {"wxLineShape", "wxDivisionShape", "wxCompositeShape", "wxDrawnShape", "wxTextShape"})
        EXPECT_NE(std::find(tried.begin(), tried.end(), type), tried.end()) << type;
}

TEST(ShapeKeys, LinesWriteNoBranchKeys)
{
    wxLineShape line;
    auto keys = KeysOf(*Written(line));
    for (const wxString& key : BranchKeys)
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
    // The key region6 appears exactly once, so a line writes at least six region lists.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "region6"), 1);
}

TEST(ShapeKeys, MissingKeysGiveDefaultsOrKeepValues)
{
    wxRectangleShape shape(10, 10);
    // Rotation and sensitivity are set before reading a clause that lacks their keys; they keep
    // their values, while pen and brush fall back to black, width 1, solid and white.
    shape.Rotate(0, 0, 1.0);
    shape.SetSensitivityFilter(3);
    auto clause = Parse("shape(type = \"wxRectangleShape\", id = 4).");
    shape.ReadAttributes(clause.get());
    EXPECT_EQ(shape.GetPen()->GetColour(), *wxBLACK);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 1);
    EXPECT_EQ(shape.GetPen()->GetStyle(), wxPENSTYLE_SOLID);
    EXPECT_EQ(shape.GetBrush()->GetColour(), *wxWHITE);
    EXPECT_EQ(shape.GetRotation(), 1.0);
    EXPECT_EQ(shape.GetSensitivityFilter(), 3);
    // Reading id 4 registers it, so the next new id is above it.
    EXPECT_GT(oglNewId(), 4);
}

// Flags are integers in the files: a real is truncated before the test for
// non-zero, so 0.5 reads as clear.
TEST(ShapeKeys, FlagsReadAsTruncatedIntegers)
{
    auto shape = ReadAs("wxRectangleShape", *Parse("shape(type = \"wxRectangleShape\", hilite = 0.5, "
                                                   "fixed_width = 1.5, centre_resize = -0.7)."));
    // 0.5 truncates to 0, so it is clear; 1.5 truncates to 1, so it is set; -0.7 truncates to 0,
    // so it is clear.
    EXPECT_FALSE(shape->IsHighlighted());
    EXPECT_TRUE(shape->GetFixedWidth());
    EXPECT_FALSE(shape->GetCentreResize());
}

TEST(ShapeKeys, OldFilesWithoutRegionsKeepTheirText)
{
    // The old key "text" holds a plain string, a placed [x, y, string] line and a bare number,
    // with no region lists.
    auto clause = Parse("shape(type = \"wxRectangleShape\", text = [\"plain\", [1.5, 2, \"placed\"], 7]).");
    auto shape = ReadAs("wxRectangleShape", *clause);
    ASSERT_EQ(shape->GetNumberOfTextRegions(), 1);
    EXPECT_EQ(shape->GetRegionName(0), "0");
    const auto& lines = shape->GetRegion(0)->GetFormattedText();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].GetText(), "plain");
    EXPECT_EQ(lines[1].GetX(), 1.5);
    EXPECT_EQ(lines[1].GetText(), "placed");
    // The bare number 7 still makes a line, with empty text.
    EXPECT_EQ(lines[2].GetText(), "");
    EXPECT_FALSE(shape->IsFormatted());
    // GetText is empty although region 0 holds the three lines read.
    EXPECT_TRUE(shape->GetText().empty());

    // No region "0" for a line: its own reader makes the older five regions.
    auto line = ReadAs("wxLineShape", *clause);
    EXPECT_EQ(line->GetRegionName(0), "Middle");
}

TEST(ShapeKeys, DamagedRegionListsGetDefaults)
{
    // region1 is cut short, text1 holds a number and a short list, region2 is not a list, and
    // region4 follows a missing region3.
    auto clause = Parse("shape(type = \"wxRectangleShape\", region1 = [\"short\", \"t\", 3], "
                        "text1 = [7, [1, 2]], region2 = 5, region4 = [\"skipped\"]).");
    auto shape = ReadAs("wxRectangleShape", *clause);
    // region2 still makes a region, with an empty name, while region4 is not read because region3
    // is missing.
    ASSERT_EQ(shape->GetNumberOfTextRegions(), 2);
    const wxShapeRegion* first = shape->GetRegion(0);
    EXPECT_EQ(first->GetName(), "short");
    // The third entry gives x; the missing y defaults to 0.
    EXPECT_EQ(first->GetX(), 3);
    EXPECT_EQ(first->GetY(), 0);
    double w = 0, h = 0;
    first->GetMinSize(&w, &h);
    // Entries missing from the list take defaults: min width 5, colour "BLACK" and the default
    // font numbers.
    EXPECT_EQ(w, 5.0);
    EXPECT_EQ(first->GetColour(), "BLACK");
    ASSERT_EQ(first->GetFormattedText().size(), 2u);
    EXPECT_EQ(first->GetFormattedText()[1].GetText(), "");
    EXPECT_EQ(oglGetFontNumbers(*first->GetFont()).family, 74);
    EXPECT_EQ(shape->GetRegionName(1), "");
}

TEST(ShapeKeys, PolygonPointsFromFiles)
{
    auto diamond = ReadAs("wxPolygonShape", *Parse("shape(type = \"wxPolygonShape\")."));
    auto* polygon = static_cast<wxPolygonShape*>(diamond.get());
    // With no points key the polygon gets a default outline of five points and original width 100.
    ASSERT_EQ(polygon->GetPoints().size(), 5u);
    EXPECT_EQ(polygon->GetOriginalWidth(), 100);

    auto read = ReadAs("wxPolygonShape",
                       *Parse("shape(type = \"wxPolygonShape\", points = [[10.7, 0], 3, [0, 20], [-10, -20]])."));
    polygon = static_cast<wxPolygonShape*>(read.get());
    ASSERT_EQ(polygon->GetPoints().size(), 3u);
    EXPECT_EQ(polygon->GetPoints()[0].x, 10);
    // Without base vertices the points read are the base: a resize keeps the outline.
    polygon->SetSize(40, 80);
    EXPECT_EQ(polygon->GetPoints()[2].x, -20);
    EXPECT_EQ(polygon->GetPoints()[2].y, -40);
}

// Reading fills the regions a shape already has: nothing of what they held
// before may show through, and regions the file does not name go.
TEST(ShapeKeys, RegionsReadIntoAChangedShapeAreAsReadIntoANewOne)
{
    auto damaged = Parse("shape(type = \"wxRectangleShape\", region1 = [\"short\", \"t\", 3], "
                         "text1 = [7, [1, 2]], region2 = 5).");
    // A line with text in its second region gives a full clause, checked alongside the damaged one
    // for both classes.
    wxLineShape written;
    written.GetRegion(1)->SetText("second");
    auto full = Written(written);
    struct Case
    {
        wxString className;
        wxExpr* clause;
    };
    for (const Case& c : {Case{"wxRectangleShape", damaged.get()}, Case{"wxLineShape", damaged.get()},
                          Case{"wxLineShape", full.get()}, Case{"wxRectangleShape", full.get()}})
    {
        std::unique_ptr<wxShape> changed(oglCreateByClassName<wxShape>(c.className, CLASSINFO(wxShape)));
        ASSERT_TRUE(changed);
        // Seven extra regions are added, more than either clause names, so those not named must be
        // removed.
        for (int i = 0; i < 7; ++i)
            changed->AddRegion(new wxShapeRegion);
        // Every field of every region is set away from its default, so any value that survives
        // reading shows up in the written text.
        for (const auto& region : changed->GetRegions())
        {
            region->SetName("old");
            region->SetText("old text");
            region->GetFormattedText().emplace_back(1.0, 2.0, "old line");
            region->SetMinSize(1, 2);
            region->SetProportions(0.5, 0.5);
            region->SetFormatMode(0);
            region->SetColour("RED");
            region->SetPenColour("BLUE");
            region->SetPenStyle(wxPENSTYLE_DOT);
            region->SetColourObject(*wxRED);
        }
        changed->ReadAttributes(c.clause);
        auto fresh = ReadAs(c.className, *c.clause);
        ASSERT_EQ(changed->GetNumberOfTextRegions(), fresh->GetNumberOfTextRegions()) << c.className;
        EXPECT_EQ(Text(Written(*changed)), Text(Written(*fresh))) << c.className;
        for (int i = 0; i < fresh->GetNumberOfTextRegions(); ++i)
            EXPECT_EQ(changed->GetRegion(i)->GetActualColourObject(), fresh->GetRegion(i)->GetActualColourObject());
    }
}
