// The Java and C# generators: expected files, compiling output, regeneration with user blocks.
#include "codegen/csharp/GeneModuleCSharp.h"
#include "codegen/java/GeneModuleJava.h"
#include "model/kinds/ElementKinds.h"

#include "GeneFixture.h"
#include "support/HaveProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One generator target under test: the folder of its expected files below the test data, the
// extension added to each class name, and a function that builds the compiler command line for a
// temp directory.
struct Language
{
    const char* folder;
    const char* extension;
    // The files argument arrives already quoted and space-led, as in " 'dir/Shape.java'
    // 'dir/Group.java'", and the returned string is run through std::system.
    std::string (*compileCommand)(const TempDir& dir, const std::string& files);
};

// The list types of many-valued members come from the user: a user block in
// Java, a file of the project in C#.
std::string JavaCommand(const TempDir& dir, const std::string& files)
{
    // Classes go to a "classes" folder inside the temp directory; files is appended as it is,
    // since callers quote each path themselves.
    return "javac -nowarn -d '" + dir.File("classes") + "' " + files;
}

std::string CSharpCommand(const TempDir& dir, const std::string& files)
{
    // Each call rewrites Lists.cs with empty classes for the two list types, so the generated
    // members that name them resolve under mcs.
    WriteFileBytes(dir.File("Lists.cs"),
                   "public class Vector_m_theGroupList {}\npublic class Vector_m_theShapeList {}\n");
    // Building a library means the generated classes need no entry point; Lists.cs is compiled
    // together with the generated files.
    return "mcs -nologo -target:library -out:'" + dir.File("out.dll") + "' '" + dir.File("Lists.cs") + "' " + files;
}

// Tests tell the languages apart by comparing GetParam() with these addresses, not by reading
// fields.
const Language kJava{"java", ".java", JavaCommand};
const Language kCSharp{"csharp", ".cs", CSharpCommand};

// Each test gets a fresh temp directory, a config set up for it, and the generator that matches
// the parameter.
struct ManagedFixture : testing::TestWithParam<const Language*>
{
    TempDir dir;
    AX_ConfigHandler config;
    std::unique_ptr<AX_GeneModuleManaged> generator;

    void SetUp() override
    {
        SetUpConfig(config, dir.Path());
        // Any parameter other than &kJava gets the C# generator.
        if (GetParam() == &kJava)
            generator = std::make_unique<AX_GeneModuleJava>(config);
        else
            generator = std::make_unique<AX_GeneModuleCSharp>(config);
        // A fixed generation time keeps the output byte-comparable with the stored expected files
        // from run to run.
        generator->SetGenerationTime(kFixtureTime);
    }
    std::string FileOf(const AX_GeneClass& cls) const
    {
        // For example, class Shape under kJava gives "Shape.java"; the name is taken as UTF-8.
        return std::string(cls.name.utf8_str()) + GetParam()->extension;
    }
};

} // namespace

TEST_P(ManagedFixture, GeneratedFilesMatchExpectedAndCompile)
{
    const std::string expected = std::string(TESSARON_TEST_DATA) + "/codegen/" + GetParam()->folder + "/";
    // When TESSARON_REFRESH_EXPECTED is set to anything, each stored expected file is first
    // overwritten with the fresh output, so the comparison below then matches by construction.
    const bool refresh = std::getenv("TESSARON_REFRESH_EXPECTED") != nullptr;
    std::string files;
    for (const AX_GeneClass& cls : ManagedDiagram())
    {
        // ASSERT stops the test at the first class that fails to write and prints the generator's
        // error text.
        ASSERT_TRUE(generator->WriteSource(cls)) << generator->GetErrorText();
        const std::string name = FileOf(cls);
        if (refresh)
            WriteFileBytes(expected + name, ReadFileBytes(dir.File(name)));
        EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(expected + name)) << name;
        // Collects every written path, quoted and space-led, for the compile command.
        files += " '" + dir.File(name) + "'";
    }
    // The import that many-valued Java members need goes into a user block
    // and stays there.
    std::string shape = ReadFileBytes(dir.File(FileOf(ManagedDiagram().front())));
    const std::string header = GetParam() == &kJava ? "import java.util.Vector;\n" : "using System;\n";
    // A zero-length replace at the end marker puts the header text as the last line inside the
    // HEADER user block.
    shape.replace(shape.find("//#UBLK-END-HEADER\n"), 0, header);
    WriteFileBytes(dir.File(FileOf(ManagedDiagram().front())), shape);
    // Writing the first class again must keep the edited block byte for byte.
    ASSERT_TRUE(generator->WriteSource(ManagedDiagram().front()));
    EXPECT_EQ(ReadFileBytes(dir.File(FileOf(ManagedDiagram().front()))), shape);
    // Java's Group file also needs the import; in C# the list types come from Lists.cs, so only
    // the first class gets "using System;".
    if (GetParam() == &kJava)
    {
        std::string group = ReadFileBytes(dir.File("Group.java"));
        group.replace(group.find("//#UBLK-END-HEADER\n"), 0, header);
        WriteFileBytes(dir.File("Group.java"), group);
    }
    const char* compiler = GetParam() == &kJava ? "javac" : "mcs";
    // The skip comes after the byte comparisons, so those still run on machines without a
    // compiler.
    if (!HaveProgram(compiler))
        GTEST_SKIP() << compiler << " is not installed";
    const std::string command = GetParam()->compileCommand(dir, files);
    // Any nonzero result from the compiler run fails the test and prints the command.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_P(ManagedFixture, BlocksSurviveRenamesAndMarkerSwitches)
{
    // One class, Shape, with two operations; move is first, so its blocks come first in the file.
    AX_GeneClass cls = BuildDiagram({{"Shape", "", "+ move(dx : int)\n+ draw()"}}, {}).front();
    ASSERT_TRUE(generator->WriteSource(cls));
    const std::string path = dir.File(FileOf(cls));
    std::string text = ReadFileBytes(path);
    const std::string emptyBody = "   //#UBLK-BEG-METHOD 1-";
    // The first method block whose number begins with "1-" belongs to move.
    const size_t move = text.find(emptyBody);
    ASSERT_NE(move, std::string::npos);
    const size_t body = text.find("   {\n   }\n   //#UBLK-END-METHOD", move);
    // "   {\n   }\n" is 5 + 5 = 10 characters; these are swapped for a one-line body.
    text.replace(body, 10, "      step(dx);\n");
    // Searching from the "Shape::draw" key finds draw's description block, not move's.
    const size_t description = text.find("   //#UBLK-END-OPERDESC", text.find("Shape::draw"));
    text.replace(description, 0, "   // draws\n");
    WriteFileBytes(path, text);

    ASSERT_TRUE(generator->WriteSource(cls));
    EXPECT_EQ(ReadFileBytes(path), text);

    // Minimal markers plus renaming draw to paint: move's body is kept under its unchanged key,
    // while draw's description and every OPERDESC marker go.
    generator->SetFullMarkers(false);
    cls.SetMemberTexts("", "+ move(dx : int)\n+ paint()", "");
    ASSERT_TRUE(generator->WriteSource(cls));
    const std::string minimal = ReadFileBytes(path);
    EXPECT_NE(minimal.find("      step(dx);\n   //#UBLK-END-METHOD"), std::string::npos);
    EXPECT_EQ(minimal.find("draws"), std::string::npos);
    EXPECT_EQ(minimal.find("OPERDESC"), std::string::npos);

    // The file written with minimal markers had no CLASSDESC block, so going back to full markers
    // writes the not-found placeholder into it, while move's body still survives.
    generator->SetFullMarkers(true);
    ASSERT_TRUE(generator->WriteSource(cls));
    EXPECT_NE(ReadFileBytes(path).find("//#UBLK-BEG-CLASSDESC\n// userblock not found!\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(path).find("      step(dx);\n"), std::string::npos);
}

TEST_P(ManagedFixture, DamagedBlocksFailAndLeaveTheFile)
{
    const AX_GeneClass cls = BuildDiagram({{"Shape", "", "+ move(dx : int)"}}, {}).front();
    ASSERT_TRUE(generator->WriteSource(cls));
    const std::string path = dir.File(FileOf(cls));
    std::string text = ReadFileBytes(path);
    // 3 + 19 removes the indent and "//#UBLK-BEG-METHOD " (18 characters plus the space), leaving
    // an end marker with no begin marker.
    text.erase(text.find("   //#UBLK-BEG-METHOD 1-"), 3 + 19);
    WriteFileBytes(path, text);
    // The failed write must leave the damaged file exactly as it was and set an error text.
    EXPECT_FALSE(generator->WriteSource(cls));
    EXPECT_EQ(ReadFileBytes(path), text);
    EXPECT_FALSE(generator->GetErrorText().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ManagedFixture, testing::Values(&kJava, &kCSharp),
                         [](const testing::TestParamInfo<const Language*>& language) {
                             // Test names end in Java or CSharp rather than a numeric index.
                             return std::string(language.param == &kJava ? "Java" : "CSharp");
                         });

// An interface read from java.util.Map: its type parameters follow its name,
// its default and static methods get a body with their user block, its other
// methods none; javac takes it.
TEST(JavaGenerator, InterfaceDefaultAndStaticMethodsHaveBodies)
{
    TempDir dir;
    AX_ConfigHandler config;
    SetUpConfig(config, dir.Path());
    AX_GeneModuleJava generator(config);
    // Type parameters "K, V" and the interface kind come from the last two fields; operations
    // carry {default} or {static} tags.
    FixtureClass map{"Lookup", "",
                     "size() : int\ngetOrDefault(key : Object, defaultValue : V) : V {default}\n"
                     "forEach(action : Runnable) : void {default}\nof() : <K, V> Lookup<K, V> {static}\n"
                     "-check() : void",
                     "K, V", "interface"};
    const AX_GeneClass cls = BuildDiagram({map}, {}).front();
    ASSERT_TRUE(generator.WriteSource(cls)) << generator.GetErrorText();
    const std::string text = ReadFileBytes(dir.File("Lookup.java"));
    EXPECT_NE(text.find("public interface Lookup<K, V>\n{"), std::string::npos) << text;
    // Each case pairs a declaration with the text expected on the line after its method begin
    // marker: abstract gets ";", default or static methods with a result throw, void ones get
    // empty braces.
    const struct
    {
        const char* declaration;
        const char* body;
    } cases[] = {
        {"   int size()\n", "   ;\n"},
        {"   default V getOrDefault(Object key, V defaultValue)\n",
         "   {\n      throw new UnsupportedOperationException();\n   }\n"},
        {"   default void forEach(Runnable action)\n", "   {\n   }\n"},
        {"   static <K, V> Lookup<K, V> of()\n", "   {\n      throw new UnsupportedOperationException();\n   }\n"},
        {"   private void check()\n", "   {\n   }\n"},
    };
    for (const auto& c : cases)
    {
        const size_t at = text.find(c.declaration);
        ASSERT_NE(at, std::string::npos) << c.declaration << text;
        // The body starts at the line after the first METHOD begin marker that follows the
        // declaration.
        const size_t body = text.find('\n', text.find("//#UBLK-BEG-METHOD", at)) + 1;
        EXPECT_EQ(text.compare(body, std::string(c.body).size(), c.body), 0) << c.declaration << text;
    }
    if (!HaveProgram("javac"))
        GTEST_SKIP() << "javac is not installed";
    const std::string command = JavaCommand(dir, "'" + dir.File("Lookup.java") + "'");
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << text;
}

// An interface extends every interface its lines name, generalizations
// first, then realizations (an interface implements nothing); javac takes it.
TEST(JavaGenerator, InterfacesExtendEveryInterfaceTheyName)
{
    TempDir dir;
    AX_ConfigHandler config;
    SetUpConfig(config, dir.Path());
    AX_GeneModuleJava generator(config);
    // The realization sits between the two generalizations here, but the head must list both
    // generalizations first, in their given order, then the realization's text.
    const std::vector<FixtureLine> lines = {
        {AX_RelationGeneralization, "Task", "Runnable"},
        {AX_RelationRealization, "Task", "Comparable", "", "", false, "", 0, "Comparable<Task>"},
        {AX_RelationGeneralization, "Task", "AutoCloseable"},
    };
    const AX_GeneClass cls =
        BuildDiagram({{"Task", "", "", "", "interface"}, {"Runnable"}, {"Comparable"}, {"AutoCloseable"}}, lines)
            .front();
    ASSERT_TRUE(generator.WriteSource(cls)) << generator.GetErrorText();
    const std::string text = ReadFileBytes(dir.File("Task.java"));
    EXPECT_NE(text.find("public interface Task extends Runnable, AutoCloseable, Comparable<Task>\n{"),
              std::string::npos)
        << text;
    if (!HaveProgram("javac"))
        GTEST_SKIP() << "javac is not installed";
    const std::string command = JavaCommand(dir, "'" + dir.File("Task.java") + "'");
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << text;
}

// Bases keep the qualifier and type arguments their lines carry, and C#
// conversion operators (named as read, "implicit operator decimal") are
// written as conversions. Old texts without the word stay plain methods.
TEST(ManagedGenerator, HeadsWriteBaseTextsAndConversions)
{
    TempDir dir;
    AX_ConfigHandler config;
    SetUpConfig(config, dir.Path());
    // The third operation has no implicit or explicit word, so C# writes it as a plain static
    // method named "operatordecimal".
    const FixtureClass money{"Money", "",
                             "+implicit operator decimal(m : Money) : decimal {static}\n"
                             "+explicit operator Money(d : decimal) : Money {static}\n"
                             "+operator decimal(m : Money) : decimal {static}"};
    // The last field of each line carries the base text written as it stands, with its qualifier
    // and type arguments.
    const std::vector<FixtureLine> lines = {
        {AX_RelationGeneralization, "Money", "AbstractMap", "", "", false, "", 0, "java.util.AbstractMap<K, V>"},
        {AX_RelationRealization, "Money", "Comparable", "", "", false, "", 0, "Comparable<Money>"},
    };
    const AX_GeneClass cls = BuildDiagram({money, {"AbstractMap"}, {"Comparable"}}, lines).front();
    // Both generators share one config and folder; their different extensions keep the two outputs
    // apart.
    AX_GeneModuleJava java(config);
    AX_GeneModuleCSharp csharp(config);
    // Java's expectations cover only the head; the C# case also checks the three operators.
    const struct
    {
        AX_GeneModuleManaged& generator;
        const char* file;
        std::vector<std::string> written;
    } cases[] = {
        {java, "Money.java", {"class Money extends java.util.AbstractMap<K, V>\n   implements Comparable<Money>\n"}},
        {csharp,
         "Money.cs",
         {"class Money : java.util.AbstractMap<K, V>,\n   Comparable<Money>\n",
          "   public static implicit operator decimal(Money m)\n",
          "   public static explicit operator Money(decimal d)\n",
          "   public static decimal operatordecimal(Money m)\n"}},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.generator.WriteSource(cls)) << c.generator.GetErrorText();
        const std::string text = ReadFileBytes(dir.File(c.file));
        for (const std::string& written : c.written)
            EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
    }
}

// Java and C# know only parameters that stand for a type: a value, a
// template or a pack of a C++ class template is left out of the head, and a
// comment above the head names each one; defaults are not written. The file
// compiles.
TEST_P(ManagedFixture, TemplateParametersWithoutAFormAreLeftOutAndNamed)
{
    // Of the six parameters only the type parameters T and Tag are kept; Tag's default of void is
    // dropped.
    const AX_GeneClass cls =
        BuildDiagram({{"Switches", "", "+Count() : int",
                       "Switch : bool, T, N : int = 4, Tag = void, H : template <class> class, Ts : class..."}},
                     {})
            .front();
    ASSERT_TRUE(generator->WriteSource(cls)) << generator->GetErrorText();
    const std::string text = ReadFileBytes(dir.File(FileOf(cls)));
    const std::string warnings =
        "// WARNING: The template parameter \"Switch : bool\" has no form in this language and is left out.\n"
        "// WARNING: The template parameter \"N : int\" has no form in this language and is left out.\n"
        "// WARNING: The template parameter \"H : template <class> class\" has no form in this language and is left "
        "out.\n"
        "// WARNING: The template parameter \"Ts : class...\" has no form in this language and is left out.\n";
    // The four warnings, in declaration order, must come directly above the class head.
    EXPECT_NE(text.find(warnings + "public class Switches<T, Tag>\n"), std::string::npos) << text;
    if (!HaveProgram(GetParam() == &kJava ? "javac" : "mcs"))
        GTEST_SKIP() << "no compiler";
    const std::string command = GetParam()->compileCommand(dir, "'" + dir.File(FileOf(cls)) + "'");
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << text;
}
