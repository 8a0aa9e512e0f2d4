// Shared generation rules: output paths, hostile names, relationship members, added structors.
#include "codegen/cpp/GeneModuleCpp.h"

#include "GeneFixture.h"
#include "model/kinds/ElementKinds.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace
{

// Each test gets a fresh temporary folder. config is declared before generator, so it is
// constructed first and already exists when the generator is built from it.
struct BaseFixture : testing::Test
{
    TempDir dir;
    AX_ConfigHandler config;
    AX_GeneModuleCpp generator{config};
    void SetUp() override { SetUpConfig(config, dir.Path()); }
};

} // namespace

// A location below "DesignView" becomes a subfolder of the project folder, here geo. A source file
// with a folder keeps that folder, with its backslash turned into a slash. A source file without a
// folder keeps its name, and only its last extension is replaced: shapes.x.cpp becomes shapes.x.h.
TEST_F(BaseFixture, OutputPathsFollowLocationAndSourceFile)
{
    AX_GeneClass cls;
    cls.name = "Shape";
    cls.location = "DesignView/geo";
    wxString path;
    ASSERT_TRUE(generator.MakeOutputPath(cls, ".h", path));
    EXPECT_EQ(path, wxString::FromUTF8(dir.Path()) + "/geo/Shape.h");
    cls.sourceFile = "/tmp/src\\shapes.cpp";
    ASSERT_TRUE(generator.MakeOutputPath(cls, ".cpp", path));
    EXPECT_EQ(path, "/tmp/src/shapes.cpp");
    cls.sourceFile = "shapes.x.cpp"; // no folder: the package's source folder
    ASSERT_TRUE(generator.MakeOutputPath(cls, ".h", path));
    EXPECT_EQ(path, wxString::FromUTF8(dir.Path()) + "/geo/shapes.x.h");
}

// Each case is a name, location or source file that has to be refused. These include an empty
// name, parent steps, separators, a blank, a drive prefix and a foreign absolute path. Every
// refusal must leave an error text and a failure message with the fixed prefix.
TEST_F(BaseFixture, HostileNamesAreRefusedWithAMessage)
{
    const struct
    {
        const char* name;
        const char* location;
        const char* sourceFile;
    } cases[] = {{"../x", "", ""},       {"a/b", "", ""},
                 {"a b", "", ""},        {"a\\b", "", ""},
                 {"c:x", "", ""},        {"", "", ""},
                 {"..", "", ""},         {"x", "../up", ""},
                 {"x", "a/../../b", ""}, {"x", "", "D:\\src\\shapes.cpp"}};
    config.sourceDir = wxString::FromUTF8(dir.File("src"));
    for (const auto& c : cases)
    {
        AX_GeneClass cls;
        cls.name = c.name;
        cls.location = c.location;
        cls.sourceFile = c.sourceFile;
        EXPECT_FALSE(generator.WriteHeader(cls)) << c.name << " " << c.location;
        EXPECT_FALSE(generator.GetErrorText().empty());
        EXPECT_TRUE(generator.GetFailureMessage().StartsWith("Code generation failed!\n"));
    }
    // No case may leave a file behind, even the ones whose name would reduce to x.
    EXPECT_FALSE(wxFileName::FileExists(dir.File("x.h")));
    wxString path;
    AX_GeneClass spaced;
    spaced.name = "a b";
    // MakeOutputPath on its own sets the exact error text for a name containing a blank.
    generator.MakeOutputPath(spaced, ".h", path);
    EXPECT_EQ(generator.GetErrorText(), "The class name \"a b\" cannot be used as a file name.");
}

// Each multiplicity goes on the far end of a single association from C to Part with no role. An
// open upper bound gives AX_GeneMany and a name ending in "List". A numeric upper bound gives that
// number: 1..5 gives 5, and both "5" and "0..1" give 1. The cases "1..n" and "1..-4" give 0 and 1.
TEST_F(BaseFixture, MultiplicitiesAndRolesNameTheMembers)
{
    const struct
    {
        const char* multiplicity;
        long count;
        const char* name;
    } cases[] = {{"*", AX_GeneMany, "m_thePartList"},
                 {"0..*", AX_GeneMany, "m_thePartList"},
                 {"1..*", AX_GeneMany, "m_thePartList"},
                 {"0..1", 1, "m_thePart"},
                 {"1..5", 5, "m_thePart"},
                 {"5", 1, "m_thePart"},
                 {"1..n", 0, "m_thePart"},
                 {"", 1, "m_thePart"},
                 {"1..-4", 1, "m_thePart"}};
    for (const auto& c : cases)
    {
        const auto members = generator.GetRelationMembers(
            BuildDiagram({{"C"}, {"Part"}}, {{AX_RelationAssociation, "C", "Part", c.multiplicity}}).front(), 0);
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0].count, c.count) << c.multiplicity;
        EXPECT_EQ(members[0].name, c.name) << c.multiplicity;
    }
}

// C's four lines produce three members, in line order: the navigable association, the
// non-navigable composition with role part, and the self association. The dependency produces no
// member.
TEST_F(BaseFixture, NavigabilityDecidesWhichEndGetsAMember)
{
    const auto diagram = BuildDiagram({{"C"}, {"D"}}, {{AX_RelationAssociation, "C", "D", "", "", true},
                                                       {AX_RelationComposition, "C", "D", "", "part", false},
                                                       {AX_RelationAssociation, "C", "C", "", "self", true},
                                                       {AX_RelationDependency, "C", "D"}});
    const auto ofC = generator.GetRelationMembers(diagram[0], 0);
    ASSERT_EQ(ofC.size(), 3u);
    EXPECT_EQ(ofC[1].name, "m_part");
    EXPECT_TRUE(ofC[1].byValue);
    EXPECT_EQ(ofC[2].type, "C");
    // D is the far end: only the line that is not navigable gives it a
    // member, and that member points back at C, not at D itself.
    const auto ofD = generator.GetRelationMembers(diagram[1], 0);
    ASSERT_EQ(ofD.size(), 1u);
    EXPECT_EQ(ofD[0].type, "C");
    EXPECT_EQ(ofD[0].name, "m_theC");
    EXPECT_FALSE(ofD[0].byValue);
}

TEST_F(BaseFixture, StructorsAreAddedOnlyWhenMissingAndNotForInterfaces)
{
    const auto diagram = BuildDiagram({{"A", "", "+ A(x : int)"}, {"I", "", "+ f() {abstract}", "", "interface"}}, {});
    EXPECT_EQ(AX_GeneModuleBase::GetStructors(diagram[0], false, "A").size(), 1u);
    EXPECT_EQ(AX_GeneModuleBase::GetStructors(diagram[0], false, "A").front().arguments.size(), 1u);
    const auto destructors = AX_GeneModuleBase::GetStructors(diagram[0], true, "~A {virtual}");
    ASSERT_EQ(destructors.size(), 1u);
    EXPECT_TRUE(destructors[0].isDestructor);
    EXPECT_TRUE(AX_GeneModuleBase::GetStructors(diagram[1], false, "I").empty());
    EXPECT_TRUE(AX_GeneModuleBase::GetStructors(diagram[1], true, "~I").empty());
}

// The prefix goes before every line after the first, including the empty line after the final
// newline. It is not added before the first line. An empty type defaults to int for an attribute
// and void for a return, and a given return type is kept as written.
TEST_F(BaseFixture, PrefixLinesAndDefaultTypes)
{
    std::string text = "a\nb\n";
    generator.PrefixLines(text, "//   ");
    EXPECT_EQ(text, "a\n//   b\n//   ");
    EXPECT_EQ(generator.GetAttributeType(""), "int");
    EXPECT_EQ(generator.GetReturnType(""), "void");
    EXPECT_EQ(generator.GetReturnType("T*"), "T*");
}
