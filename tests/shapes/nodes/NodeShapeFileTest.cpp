// Node shapes in diagram files: every class written, read back by class name and written again unchanged.
#include "NodeTestSupport.h"
#include "ShapeClauses.h"

#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/ComponentShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/SystemBoundaryShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/nodes/UseCaseShape.h"

#include "shapelib/shape/OglCreation.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// The clause text without the library's region entries, whose sizes the next
// layout recomputes (a new shape has none yet; a read one has its box size).
std::string KeysAndValues(wxShape& shape)
{
    // Reads the clause text line by line and keeps each line that does not start with the
    // two-space "  region" or "  text" prefix. Every kept line gets a "\n", so a last line without
    // one still compares equal on both sides.
    std::string kept, line;
    std::istringstream lines(ClauseText(shape));
    while (std::getline(lines, line))
    {
        // rfind with a start position of 0 only looks at position 0, so this is a starts-with
        // check. A key that merely contains "region" further along the line is kept.
        if (line.rfind("  region", 0) != 0 && line.rfind("  text", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

template <class T>
T& As(wxShape& shape)
{
    // The reference form of dynamic_cast throws std::bad_cast when the shape is of another class.
    // A row whose read-back class is wrong then fails with an exception instead of reading a wrong
    // object.
    return dynamic_cast<T&>(shape);
}

// One row per shape: className labels each failure and is also compared with the runtime class
// name of the shape that ReadShape builds.
struct RoundTrip
{
    const char* className;
    // Produces a new heap shape; the loop takes ownership through a unique_ptr.
    std::function<wxShape*()> make;       // with values off their defaults
    std::function<void(wxShape&)> expect; // what the read-back shape holds
};

// Moves the fields shared by element shapes off their defaults: X is fractional, Y is negative and
// the documentation holds double quotes. The written text must carry all of these through a read
// unchanged.
void SetElementValues(AX_ElementShape& shape, const wxString& name)
{
    shape.SetX(120.5);
    shape.SetY(-40);
    shape.SetElementName(name);
    shape.Element().elementId = 9;
    shape.SetLocation("DesignView/p");
    shape.Element().taggedValues = "author=me";
    shape.Element().documentation = "why \"it\" is";
}

// A class appears twice when its constructor arguments or type change the written keys. The two
// class rows differ in stereotype case and icon flag, and the two state rows differ in state type.
const RoundTrip kRoundTrips[] = {
    {"AX_ClassShape",
     [] {
         // Stereotype "control" with the icon flag set; the read-back shape reports kind code 4.
         auto* shape = new AX_ClassShape("control", true);
         SetElementValues(*shape, "Order");
         shape->SetShared(true);
         shape->Element().attributesText = "+ id : int\n- name : String";
         shape->Element().operationsText = "+ total() : double";
         shape->Element().isActive = true;
         shape->Element().isParametrized = true;
         shape->Element().parameters = "T : class";
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_ClassShape>(s);
         EXPECT_EQ(shape.GetStereotype(), "control");
         EXPECT_TRUE(shape.IsIconMode());
         EXPECT_EQ(shape.GetKindCode(), 4);
         EXPECT_TRUE(shape.IsShared());
         EXPECT_EQ(shape.Element().parameters, "T : class");
     }},
    {"AX_ClassShape",
     [] {
         // Stereotype "Interface", capitalised and in box mode, reads back as kind 5. The layout
         // tests show that lowercase "interface" gives 4, so the case of the stereotype picks the
         // kind.
         auto* shape = new AX_ClassShape("Interface", false);
         SetElementValues(*shape, "IStream");
         return shape;
     },
     [](wxShape& s) { EXPECT_EQ(As<AX_ClassShape>(s).GetKindCode(), 5); }},
    {"AX_ActorShape",
     [] {
         // No stereotype is set here, yet the read-back shape expects "actor", so the
         // constructor's stereotype survives the round trip.
         auto* shape = new AX_ActorShape;
         SetElementValues(*shape, "Clerk");
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_ActorShape>(s);
         EXPECT_TRUE(shape.IsIconMode());
         EXPECT_EQ(shape.GetStereotype(), "actor");
         EXPECT_EQ(shape.GetElementName(), "Clerk");
     }},
    {"AX_UseCaseShape",
     [] {
         auto* shape = new AX_UseCaseShape;
         SetElementValues(*shape, "Pay the bill");
         // Neither icon mode nor the inside label is set, yet the read-back use case reports both,
         // and icon mode cannot be switched.
         shape->SetStereotype("business");
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_UseCaseShape>(s);
         EXPECT_TRUE(shape.IsIconMode());
         EXPECT_TRUE(shape.IsLabelInside());
         EXPECT_FALSE(shape.IsIconModeSwitchable());
     }},
    {"AX_SystemBoundaryShape",
     [] {
         auto* shape = new AX_SystemBoundaryShape;
         SetElementValues(*shape, "Shop");
         // An explicit size must come back exactly, and autosize reads back off.
         shape->SetSize(400, 300);
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_SystemBoundaryShape>(s);
         EXPECT_EQ(shape.GetWidth(), 400);
         EXPECT_EQ(shape.GetHeight(), 300);
         EXPECT_FALSE(shape.GetAutoSize());
         EXPECT_TRUE(shape.IsIconMode());
     }},
    {"AX_PackageShape",
     [] {
         auto* shape = new AX_PackageShape;
         SetElementValues(*shape, "billing");
         shape->SetGlobal(true);
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_PackageShape>(s);
         EXPECT_TRUE(shape.IsGlobal());
         EXPECT_TRUE(shape.IsIconMode());
         EXPECT_EQ(shape.GetKindCode(), 7);
     }},
    {"AX_ComponentShape",
     [] {
         auto* shape = new AX_ComponentShape;
         SetElementValues(*shape, "Billing.dll");
         // Only the stereotype is added. The read-back component is still not shared and has kind
         // 12, the same as a newly built one.
         shape->SetStereotype("library");
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_ComponentShape>(s);
         EXPECT_EQ(shape.GetStereotype(), "library");
         EXPECT_FALSE(shape.IsShared());
         EXPECT_EQ(shape.GetKindCode(), 12);
     }},
    {"AX_StateShape",
     [] {
         auto* shape = new AX_StateShape;
         SetElementValues(*shape, "Waiting");
         // The actions hold a line break, which must survive writing and reading as a single
         // value.
         shape->SetStateActions("entry / start timer\nexit / stop timer");
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_StateShape>(s);
         EXPECT_EQ(shape.GetStateType(), 2);
         EXPECT_EQ(shape.GetStateActions(), "entry / start timer\nexit / stop timer");
         EXPECT_FALSE(shape.IsIconMode());
     }},
    {"AX_StateShape",
     [] {
         auto* shape = new AX_StateShape;
         // The state type is set before the common values. History reads back as type 4 with kind
         // 10 and icon mode on, matching the type 4 row of the layout table.
         shape->SetStateType(AX_StateShape::History);
         SetElementValues(*shape, "H");
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_StateShape>(s);
         EXPECT_EQ(shape.GetStateType(), 4);
         EXPECT_EQ(shape.GetKindCode(), 10);
         EXPECT_TRUE(shape.IsIconMode());
     }},
    {"AX_TextShape",
     [] {
         // A text shape gets only a position and its text, since SetElementValues takes an element
         // shape.
         auto* shape = new AX_TextShape;
         shape->SetX(10);
         shape->SetText("{ordered}");
         return shape;
     },
     [](wxShape& s) { EXPECT_EQ(As<AX_TextShape>(s).GetText(), "{ordered}"); }},
    {"AX_NoteShape",
     [] {
         auto* shape = new AX_NoteShape;
         shape->SetText("Prices include\nthe tax");
         // Autosize is turned on because a new note writes "autosize = 0", so the read-back value
         // can only come from the key.
         shape->SetAutoSize(true);
         return shape;
     },
     [](wxShape& s) {
         auto& shape = As<AX_NoteShape>(s);
         EXPECT_EQ(shape.GetText(), "Prices include\nthe tax");
         EXPECT_TRUE(shape.GetAutoSize());
     }},
};

TEST(NodeShapeFile, EveryClassReadsBackWhatItWrote)
{
    for (const RoundTrip& trip : kRoundTrips)
    {
        // Ownership passes to the unique_ptr, so each shape is freed before the next row is built.
        std::unique_ptr<wxShape> original(trip.make());
        // The expected text is taken from the original before anything is read. The read below
        // parses the full clause text, region lines included; only the comparison leaves those
        // lines out.
        const std::string written = KeysAndValues(*original);
        std::unique_ptr<wxShape> read = ReadShape(ClauseText(*original));
        ASSERT_TRUE(read) << trip.className;
        // The read must build the class named in the clause, not a base class.
        EXPECT_EQ(wxString(read->GetClassInfo()->GetClassName()), trip.className);
        // The read-back shape must have a handler installed that is a separate object from the
        // shape itself.
        EXPECT_NE(read->GetEventHandler(), read.get()) << trip.className << ": no event handler";
        EXPECT_EQ(KeysAndValues(*read), written) << trip.className;
        trip.expect(*read);
    }
}

TEST(NodeShapeFile, OwnKeysAndTheirConditions)
{
    AX_PackageShape package;
    // npos means the key is absent: "global" is written only when it is set.
    EXPECT_EQ(ClauseText(package).find("global"), std::string::npos);
    package.SetGlobal(true);
    EXPECT_NE(ClauseText(package).find("global = 1"), std::string::npos);

    AX_StateShape state;
    // A state built with no arguments writes its default type 2.
    EXPECT_NE(ClauseText(state).find("statetype = 2"), std::string::npos);

    AX_NoteShape note;
    const std::string noteText = ClauseText(note);
    // A new note writes its text key even when the text is empty, together with autosize 0 and
    // readlast 1.
    EXPECT_NE(noteText.find("notetext = \"\""), std::string::npos);
    EXPECT_NE(noteText.find("autosize = 0"), std::string::npos);
    EXPECT_NE(noteText.find("readlast = 1"), std::string::npos);

    AX_TextShape text;
    text.SetText("{}");
    EXPECT_NE(ClauseText(text).find("cntext = \"{}\""), std::string::npos);

    // Packages and components are written in icon mode: no stereotype line.
    AX_ComponentShape component;
    EXPECT_NE(ClauseText(component).find("iconmode = 1"), std::string::npos);
}

// Clauses with missing or wrongly typed keys: each shape keeps its defaults.
TEST(NodeShapeFile, MalformedClausesGiveDefaults)
{
    // Each case pairs a literal clause with checks on the shape read from it.
    struct Case
    {
        const char* clause;
        std::function<void(wxShape&)> expect;
    };
    // The bad values are strings where numbers belong, numbers where strings belong, and lists.
    // Each bad value is expected to leave the constructor's value in place.
    const Case cases[] = {
        {"shape(type = \"AX_PackageShape\", global = \"yes\", iconmode = 0, width = \"wide\").",
         [](wxShape& s) {
             auto& shape = As<AX_PackageShape>(s);
             EXPECT_FALSE(shape.IsGlobal());
             EXPECT_TRUE(shape.IsIconMode()); // kept on whatever the file says
             // The file cannot make a package switchable either.
             EXPECT_FALSE(shape.IsIconModeSwitchable());
         }},
        {"shape(type = \"AX_StateShape\", statetype = \"final\", shared = 1).",
         [](wxShape& s) {
             auto& shape = As<AX_StateShape>(s);
             // The string "final" is not a number, so the default type 2 (kind 11) stays. "shared
             // = 1" is also ignored, because a state reads back as not shared.
             EXPECT_EQ(shape.GetStateType(), 2);
             EXPECT_EQ(shape.GetKindCode(), 11);
             EXPECT_FALSE(shape.IsShared());
         }},
        {"shape(type = \"AX_StateShape\", statetype = 3).",
         [](wxShape& s) {
             auto& shape = As<AX_StateShape>(s);
             EXPECT_EQ(shape.GetKindCode(), 9);
             EXPECT_TRUE(shape.IsIconMode());
         }},
        {"shape(type = \"AX_ComponentShape\", shared = 1, iconmode = 0).",
         [](wxShape& s) {
             auto& shape = As<AX_ComponentShape>(s);
             EXPECT_FALSE(shape.IsShared());
             EXPECT_TRUE(shape.IsIconMode());
         }},
        {"shape(type = \"AX_ActorShape\", name = 7).",
         [](wxShape& s) {
             auto& shape = As<AX_ActorShape>(s);
             EXPECT_FALSE(shape.IsIconMode()); // a box unless the file says "iconmode"
             EXPECT_EQ(shape.GetElementName(), "NewActor");
         }},
        {"shape(type = \"AX_ClassShape\", stereotype = 4, attributes = [1, 2]).",
         [](wxShape& s) {
             auto& shape = As<AX_ClassShape>(s);
             EXPECT_TRUE(shape.GetStereotype().empty());
             EXPECT_TRUE(shape.Element().attributesText.empty());
             EXPECT_TRUE(shape.IsShared()); // a class without "shared" is shared
         }},
        {"shape(type = \"AX_NoteShape\", notetext = 12, autosize = \"on\").",
         [](wxShape& s) {
             auto& shape = As<AX_NoteShape>(s);
             EXPECT_TRUE(shape.GetText().empty());
             EXPECT_FALSE(shape.GetAutoSize());
         }},
        {"shape(type = \"AX_TextShape\", cntext = [1]).",
         [](wxShape& s) { EXPECT_TRUE(As<AX_TextShape>(s).GetText().empty()); }},
        {"shape(type = \"AX_UseCaseShape\", iconmode = 0).",
         [](wxShape& s) {
             auto& shape = As<AX_UseCaseShape>(s);
             EXPECT_TRUE(shape.IsIconMode());
             EXPECT_TRUE(shape.IsLabelInside());
         }},
        {"shape(type = \"AX_SystemBoundaryShape\", iconmode = 0, height = \"x\").",
         [](wxShape& s) {
             auto& shape = As<AX_SystemBoundaryShape>(s);
             EXPECT_TRUE(shape.IsIconMode());
             EXPECT_EQ(shape.GetHeight(), 200);
         }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<wxShape> shape = ReadShape(c.clause);
        // ASSERT returns from the whole test function, so a null read skips all the cases after
        // it.
        ASSERT_TRUE(shape) << c.clause;
        c.expect(*shape);
        // Whatever was read, the shape is written back complete and reads the same.
        const std::string written = KeysAndValues(*shape);
        // The second read starts from the shape's own output, not from the malformed clause. This
        // checks that the defaults it fell back to are written in full.
        std::unique_ptr<wxShape> again = ReadShape(ClauseText(*shape));
        ASSERT_TRUE(again) << c.clause;
        EXPECT_EQ(KeysAndValues(*again), written) << c.clause;
    }
}

// Every flag key missing from a clause: each node class reads the value the
// writer leaves out (attributes and operations shown, extras hidden, autosize
// on, the others off), whatever its constructor set; only the classes that
// always show icons force icon mode on afterwards.
TEST(NodeShapeFile, MissingFlagKeysMeanWhatTheWriterLeavesOut)
{
    // absent is the value a flag takes when its key is missing. The clause built below writes the
    // opposite value, which is the one the writer would put out.
    struct Flag
    {
        const char* key;
        std::function<bool(const AX_ElementShape&)> get;
        bool absent;
    };
    const Flag flags[] = {
        {"abstract", [](const AX_ElementShape& s) { return s.Element().isAbstract; }, false},
        {"leaf", [](const AX_ElementShape& s) { return s.IsLeaf(); }, false},
        {"active", [](const AX_ElementShape& s) { return s.Element().isActive; }, false},
        {"parametrized", [](const AX_ElementShape& s) { return s.Element().isParametrized; }, false},
        {"attrvisible", [](const AX_ElementShape& s) { return s.GetShowAttributes(); }, true},
        {"opervisible", [](const AX_ElementShape& s) { return s.GetShowOperations(); }, true},
        {"extrvisible", [](const AX_ElementShape& s) { return s.GetShowExtras(); }, false},
        {"autosize", [](const AX_ElementShape& s) { return s.GetAutoSize(); }, true},
        {"iconmode", [](const AX_ElementShape& s) { return s.IsIconMode(); }, false},
    };
    // Icon mode as the class forces it after reading: -1 not forced; a plain
    // state (the default state type) is never in icon mode.
    struct Class
    {
        const char* name;
        int iconMode;
    };
    // Only element-shape classes are listed, since each read is cast to AX_ElementShape. An
    // iconMode of 0 or 1 is what the class forces, whatever the clause says.
    const Class classes[] = {{"AX_ClassShape", -1},         {"AX_ActorShape", -1},  {"AX_UseCaseShape", 1},
                             {"AX_SystemBoundaryShape", 1}, {"AX_PackageShape", 1}, {"AX_StateShape", 0},
                             {"AX_ComponentShape", 1}};
    for (const Class& c : classes)
    {
        // The clause carries only the type and a name, so every flag comes from the reader's
        // handling of missing keys.
        const std::string clause = std::string("shape(type = \"") + c.name + "\", name = \"N\").";
        std::unique_ptr<wxShape> read = ReadShape(clause);
        ASSERT_TRUE(read) << c.name;
        const auto& shape = As<AX_ElementShape>(*read);
        for (const Flag& flag : flags)
        {
            const bool forced = std::string(flag.key) == "iconmode" && c.iconMode >= 0;
            // For example, AX_UseCaseShape (1) expects iconmode true even though its absent value
            // is false. AX_StateShape (0) expects false, and AX_ClassShape (-1) falls back to
            // absent, which is false.
            const bool expected = forced ? c.iconMode == 1 : flag.absent;
            EXPECT_EQ(flag.get(shape), expected) << c.name << " without " << flag.key;
        }
        EXPECT_TRUE(shape.GetStereotype().empty()) << c.name << ": a missing stereotype is none";
        // Each flag present with the value the writer writes reads as written.
        for (const Flag& flag : flags)
        {
            // For example, "attrvisible" has absent true, so the clause holds "attrvisible = 0"
            // and must read back false.
            const std::string withKey =
                std::string("shape(type = \"") + c.name + "\", " + flag.key + " = " + (flag.absent ? "0" : "1") + ").";
            std::unique_ptr<wxShape> again = ReadShape(withKey);
            ASSERT_TRUE(again) << withKey;
            // Forced classes are skipped for iconmode, because the forced value wins over the key.
            if (std::string(flag.key) != "iconmode" || c.iconMode < 0)
            {
                EXPECT_EQ(flag.get(As<AX_ElementShape>(*again)), !flag.absent) << withKey;
            }
        }
    }
}

} // namespace
