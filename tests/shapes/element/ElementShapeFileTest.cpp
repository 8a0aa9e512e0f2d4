// Element shapes in diagram files: the keys written, their order and conditions, and the reader's defaults.
#include "ElementTestSupport.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// Collects the key of each attribute in the order written, reading element 1 of each attribute
// expression as its key word.
std::vector<wxString> KeysOf(const wxExpr& clause)
{
    std::vector<wxString> keys;
    // Counting starts at 1 because element 0 of the clause is its name ("shape" in Written), not
    // an attribute.
    for (size_t i = 1; i < clause.Number(); i++)
        keys.push_back(clause.Nth(i)->Nth(1)->WordValue());
    return keys;
}

// The element's own keys: everything from "x" on (the library writes no "x").
std::vector<wxString> ElementKeys(const wxExpr& clause)
{
    const std::vector<wxString> all = KeysOf(clause);
    // When no "x" was written, find returns end() and the result is empty, so a missing "x" fails
    // the comparisons below instead of crashing.
    auto from = std::find(all.begin(), all.end(), wxString("x"));
    return std::vector<wxString>(from, all.end());
}

// Builds a clause named "shape" that holds only what WriteAttributes adds, with no type or id; the
// caller owns it.
std::unique_ptr<wxExpr> Written(AX_ElementShape& shape)
{
    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    shape.WriteAttributes(clause.get());
    return clause;
}

// Parses the text and reads its first clause into a default-constructed element shape, so the text
// must hold at least one clause.
std::unique_ptr<AX_ElementShape> ReadBack(const std::string& text)
{
    wxExprDatabase database;
    database.ReadFromString(text);
    auto shape = std::make_unique<AX_ElementShape>();
    shape->ReadAttributes(database.Item(0));
    return shape;
}

using Keys = std::vector<wxString>;

TEST(ElementShapeFile, DefaultsWriteOnlyTheKeysAlwaysWritten)
{
    // A kind-4 shape of 60 by 40 with nothing else set: every key outside this list is expected to
    // stay unwritten at its default.
    AX_ElementShape shape(1, 60, 40);
    const auto clause = Written(shape);
    EXPECT_EQ(ElementKeys(*clause),
              (Keys{"x", "y", "width", "height", "eid", "name", "location", "symbolcode", "shared"}));
}

TEST(ElementShapeFile, EveryNonDefaultIsWrittenInOrderAndReadBack)
{
    AX_ElementShape shape(4, 60, 40);
    shape.SetCornerRadius(4);
    AX_ElementData& e = shape.Element();
    e.elementId = 17;
    e.elementName = "Order";
    e.location = "DesignView/p";
    e.stereotype = "entity";
    e.taggedValues = "v=1";
    e.attributesText = "+ a : int";
    e.operationsText = "+ f()";
    e.extraData = "extra";
    e.documentation = "doc \"quoted\"";
    e.cardinality = "1";
    e.isAbstract = e.isActive = e.isParametrized = true;
    e.parameters = "T";
    shape.SetLeaf(true);
    shape.SetShowAttributes(false);
    shape.SetShowOperations(false);
    shape.SetShowExtras(true);
    shape.SetAutoSize(false);
    shape.SetSourceFile("order.h");
    shape.SetCodeLanguage(2);
    shape.SetShared(true);
    wxExprDatabase database;
    // Append takes ownership of the written clause, so the attribute lookups and ReadAttributes
    // below run on a clause held by the database.
    wxExpr* clause = database.Append(Written(shape));
    // Every value set above differs from its default, so each key appears, and the list fixes the
    // order in which the writer emits them.
    EXPECT_EQ(
        ElementKeys(*clause),
        (Keys{"x",           "y",           "width",     "height",     "corner",       "eid",        "name",
              "location",    "stereotype",  "taggedval", "attributes", "operations",   "extradata",  "textdocum",
              "cardinality", "abstract",    "leaf",      "active",     "parametrized", "parameters", "attrvisible",
              "opervisible", "extrvisible", "autosize",  "symbolcode", "sourcefile",   "codelang",   "shared"}));
    // flag starts at -1, so reading 0 back proves the lookup really stored the written value.
    long flag = -1;
    ASSERT_TRUE(clause->GetAttributeValue("attrvisible", flag));
    EXPECT_EQ(flag, 0);
    ASSERT_TRUE(clause->GetAttributeValue("extrvisible", flag));
    EXPECT_EQ(flag, 1);

    AX_ElementShape back;
    back.ReadAttributes(clause);
    const AX_ElementData& b = back.Element();
    EXPECT_EQ(b.elementId, 17);
    // kindCode 4 was given only to the constructor, so it comes back through one of the written
    // keys.
    EXPECT_EQ(b.kindCode, 4);
    EXPECT_EQ(b.elementName, "Order");
    EXPECT_EQ(b.documentation, "doc \"quoted\"");
    EXPECT_EQ(b.parameters, "T");
    EXPECT_TRUE(b.isAbstract && b.isActive && b.isParametrized);
    EXPECT_TRUE(back.IsLeaf());
    EXPECT_FALSE(back.GetShowAttributes());
    EXPECT_FALSE(back.GetShowOperations());
    EXPECT_TRUE(back.GetShowExtras());
    EXPECT_FALSE(back.GetAutoSize());
    EXPECT_EQ(back.GetSourceFile(), "order.h");
    EXPECT_EQ(back.GetCodeLanguage(), 2);
    EXPECT_DOUBLE_EQ(back.GetCornerRadius(), 4);
    EXPECT_EQ(back.GetNumberOfTextRegions(), 8);
}

TEST(ElementShapeFile, IconModeIsWrittenAsOneSidedFlag)
{
    const auto shape = ReadBack("shape(type = \"AX_ElementShape\", symbolcode = 1, iconmode = 1).");
    EXPECT_TRUE(shape->IsIconMode());
    const auto clause = Written(*shape);
    // flag starts at 0, so the check passes only if "iconmode" is written with the value 1.
    long flag = 0;
    ASSERT_TRUE(clause->GetAttributeValue("iconmode", flag));
    EXPECT_EQ(flag, 1);
}

TEST(ElementShapeFile, MissingOrWronglyTypedKeysGiveDefaultsAndAreWrittenBackComplete)
{
    // "eid" a string, "name" a number, "attrvisible" a string: each is ignored.
    const auto shape = ReadBack("shape(type = \"AX_ElementShape\", eid = \"12\", name = 5, attrvisible = \"no\","
                                " symbolcode = 4, region0 = \"junk\").");
    EXPECT_EQ(shape->GetElementId(), 0);
    EXPECT_EQ(shape->GetElementName(), "");
    EXPECT_TRUE(shape->GetShowAttributes());
    EXPECT_TRUE(shape->IsShared()); // a class without "shared" is shared
    EXPECT_EQ(shape->GetNumberOfTextRegions(), 8);
    // None of the ignored values reaches the writer: the same nine keys as for a fresh shape are
    // written.
    EXPECT_EQ(ElementKeys(*Written(*shape)),
              (Keys{"x", "y", "width", "height", "eid", "name", "location", "symbolcode", "shared"}));

    const auto actor = ReadBack("shape(type = \"AX_ElementShape\", symbolcode = 1, sourcefile = \"a.h\").");
    // A kind-1 shape without "shared" reads as not shared, unlike the kind-4 shape above; "shared
    // = 1" turns it on.
    EXPECT_FALSE(actor->IsShared());
    const auto sharedActor = ReadBack("shape(type = \"AX_ElementShape\", symbolcode = 1, shared = 1).");
    EXPECT_TRUE(sharedActor->IsShared());
}

// The shape makes its eight regions anew after reading: of the file's region
// lists it keeps only where the last layout put each region (position, size,
// proportions), and reads and writes as with lists holding only those. Their
// text lines still count: a plain string leaves the shape unformatted, placed
// lines not.
TEST(ElementShapeFile, RegionListsOfTheFileGiveWayToTheShapesOwnRegions)
{
    const struct
    {
        // The text-line list shared by both clauses of a case; its form alone decides IsFormatted.
        const char* textLines;
        bool formatted;
    } cases[] = {{"[\"plain line\"]", false}, {"[[1, 2, \"placed line\"]]", true}};
    const std::string head = "shape(type = \"AX_ElementShape\", symbolcode = 4, name = \"A\", ";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.textLines);
        const std::string tail = std::string(", text1 = ") + c.textLines + ", text2 = []).";
        // Odd lists: region1 carries eight members past the ten of the placed form, region2 holds
        // a single word, and region3 is a bare number.
        const auto odd = ReadBack(head +
                                  "region1 = [\"odd\", \"text\", 3, 4, 500, 600, 1, 2, 0.5, 0.25, 2, 30, 75,"
                                  " 93, 92, \"RED\", \"BLUE\", 101], region2 = [\"x\"], region3 = 7" +
                                  tail);
        // Same position (3, 4), size (500, 600) and proportions as the odd clause, but 5, 5 where
        // the odd one has 1, 2.
        const auto placed = ReadBack(
            head + "region1 = [\"0\", \"X\", 3, 4, 500, 600, 5, 5, 0.5, 0.25], region2 = [], region3 = []" + tail);
        EXPECT_EQ(odd->GetNumberOfTextRegions(), 8);
        EXPECT_EQ(odd->IsFormatted(), c.formatted);
        EXPECT_EQ(placed->IsFormatted(), c.formatted);
        // File key "region1" feeds screen region 0, so its fifth member, 500, becomes region 0's
        // width.
        EXPECT_EQ(odd->GetRegion(0)->GetWidth(), 500);
        // region2 = ["x"] carries no size, so region 1 is left at width 0.
        EXPECT_EQ(odd->GetRegion(1)->GetWidth(), 0);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(odd->GetRegion(i)->GetName(), placed->GetRegion(i)->GetName());
        wxExprDatabase first, second;
        first.Append(Written(*odd));
        second.Append(Written(*placed));
        // Identical output despite 1, 2 against 5, 5 and the extra members: none of those survive
        // reading.
        EXPECT_EQ(first.WriteToString(), second.WriteToString());
    }
}

TEST(ElementShapeFile, SourceFileAndLanguageAreResetByTheReader)
{
    AX_ElementShape shape;
    shape.SetSourceFile("old.h");
    shape.SetCodeLanguage(3);
    wxExprDatabase database;
    // A clause without "sourcefile" or "codelang" still overwrites the values set before reading,
    // giving "" and 0.
    database.ReadFromString("shape(type = \"AX_ElementShape\", symbolcode = 4).");
    shape.ReadAttributes(database.Item(0));
    EXPECT_EQ(shape.GetSourceFile(), "");
    EXPECT_EQ(shape.GetCodeLanguage(), 0);
}

class ElementShapeWriteTest : public ElementCanvasTest
{};

TEST_F(ElementShapeWriteTest, WritingStoresNoGeneratedTextAndKeepsTheScreenTexts)
{
    auto* shape = Place(new AX_ElementShape(4, 60, 40));
    shape->SetElementName("Order");
    shape->Element().attributesText = "+ a : int";
    // Update lays out the texts from the element data before the clause is written.
    Update(*shape);
    const auto clause = Written(*shape);
    // The name region in the clause holds the placeholder, not the name.
    const wxExpr* region = clause->AttributeValue("region3");
    ASSERT_NE(region, nullptr);
    bool placeholder = false, name = false;
    // Only string members are checked; "X" must appear and "Order" must not.
    for (const auto& element : region->Elements())
    {
        if (element->Type() == wxExprString)
        {
            placeholder = placeholder || element->StringValue() == "X";
            name = name || element->StringValue() == "Order";
        }
    }
    EXPECT_TRUE(placeholder);
    EXPECT_FALSE(name);
    // The screen's texts are back.
    EXPECT_EQ(shape->GetRegion(2)->GetText(), "Order");
    EXPECT_EQ(shape->GetRegion(5)->GetText(), "+ a : int");
    EXPECT_FALSE(shape->GetRegion(2)->GetFormattedText().empty());
}

} // namespace
