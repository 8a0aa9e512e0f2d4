// The C++ generator: expected files, compiling output, regeneration with user blocks.
#include "codegen/cpp/GeneModuleCpp.h"

#include "GeneFixture.h"
#include "model/kinds/ElementKinds.h"
#include "support/HaveProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

const std::string kExpected = std::string(TESSARON_TEST_DATA) + "/codegen/cpp/";

// Stands in for the list templates that users supply in a user block.
const char kPrelude[] = "#include <string>\n"
                        "template <class T> class AX_ValListOf {};\n"
                        "template <class T> class AX_RefListOf {};\n";

struct CppFixture : testing::Test
{
    TempDir dir;
    AX_ConfigHandler config;
    AX_GeneModuleCpp generator{config};

    void SetUp() override
    {
        SetUpConfig(config, dir.Path());
        generator.SetGenerationTime(kFixtureTime);
    }
    bool Generate(const AX_GeneClass& cls) { return generator.WriteHeader(cls) && generator.WriteSource(cls); }

    // Checks that g++ compiles source with the source folder on the include path.
    void ExpectCompiles(const std::string& source)
    {
        ASSERT_TRUE(WriteFileBytes(dir.File("prelude.h"), kPrelude));
        const std::string command = "g++ -std=c++17 -fsyntax-only -Wall -I'" + dir.Path() + "' -include '" +
                                    dir.File("prelude.h") + "' '" + source + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
};

} // namespace

TEST_F(CppFixture, GeneratedFilesMatchExpectedAndCompile)
{
    const bool refresh = std::getenv("TESSARON_REFRESH_EXPECTED") != nullptr;
    for (const AX_GeneClass& cls : ShapesDiagram())
    {
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
        for (const std::string ext : {".h", ".cpp"})
        {
            const std::string name = std::string(cls.name.utf8_str()) + ext;
            if (refresh)
                WriteFileBytes(kExpected + name, ReadFileBytes(dir.File(name)));
            EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(kExpected + name)) << name;
        }
    }
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    for (const AX_GeneClass& cls : ShapesDiagram())
        ExpectCompiles(dir.File(std::string(cls.name.utf8_str()) + ".cpp"));
}

// Classes saved in "DesignView" itself and those of its packages generate
// into one tree under the source folder, so that their includes meet.
TEST_F(CppFixture, ClassesOfDesignViewAndItsPackagesIncludeEachOther)
{
    std::vector<AX_GeneClass> classes = BuildDiagram({{"Engine", "- power : int"}, {"Car", "- wheels : int"}},
                                                     {{AX_RelationAssociation, "Car", "Engine"}});
    classes[0].location = "DesignView";
    classes[1].location = "DesignView/drive";
    for (const AX_GeneClass& cls : classes)
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    EXPECT_FALSE(ReadFileBytes(dir.File("Engine.h")).empty());
    EXPECT_NE(ReadFileBytes(dir.File("drive/Car.h")).find("#include \"Engine.h\""), std::string::npos);
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ExpectCompiles(dir.File("Engine.cpp"));
    ExpectCompiles(dir.File("drive/Car.cpp"));
}

TEST_F(CppFixture, MinimumMarkersLeaveOutComments)
{
    generator.SetFullMarkers(false);
    const AX_GeneClass cls = BuildDiagram({{"Shape"}}, {}).front();
    ASSERT_TRUE(Generate(cls));
    const std::string header = ReadFileBytes(dir.File("Shape.h"));
    EXPECT_NE(header.find("//#UBLK-BEG-HEADERH\n//#UBLK-END-HEADERH\n"), std::string::npos);
    EXPECT_EQ(header.find("<<CLASS>>"), std::string::npos);
    EXPECT_EQ(header.find("OPERDESC"), std::string::npos);
    EXPECT_NE(header.find(" public:\n\n   Shape();\n   virtual ~Shape();\n\n protected:"), std::string::npos);
    EXPECT_NE(ReadFileBytes(dir.File("Shape.cpp")).find("// <<METHOD>>: Shape::~Shape\n// Destructor\n"),
              std::string::npos);
}

TEST_F(CppFixture, BodyExtensionAndSourceFileNameTheFiles)
{
    config.cppExt = "cc";
    AX_GeneClass cls = BuildDiagram({{"Shape"}}, {}).front();
    cls.sourceFile = "shapes.cpp";
    ASSERT_TRUE(Generate(cls));
    EXPECT_NE(ReadFileBytes(dir.File("shapes.cc")).find("#include \"shapes.h\"\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(dir.File("shapes.h")).find("#ifndef _SHAPE_H_"), std::string::npos);
}

// Members read from expat.h: a function-pointer field keeps the blanks of its
// parameter list, so the header compiles.
TEST_F(CppFixture, FunctionPointerMembersKeepTheirBlanks)
{
    const AX_GeneClass cls =
        BuildDiagram({{"XML_Memory_Handling_Suite", "+(*malloc_fcn)(size_t size) : void*\n"
                                                    "+(*realloc_fcn)(void *ptr, size_t size) : void*\n"
                                                    "+(*free_fcn)(void *ptr) : void"}},
                     {})
            .front();
    ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string header = ReadFileBytes(dir.File("XML_Memory_Handling_Suite.h"));
    for (const char* member :
         {"(*malloc_fcn)(size_t size);", "(*realloc_fcn)(void *ptr, size_t size);", "(*free_fcn)(void *ptr);"})
        EXPECT_NE(header.find(member), std::string::npos) << member << "\n" << header;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ExpectCompiles(dir.File("XML_Memory_Handling_Suite.cpp"));
}

// A variadic parameter is written as "..." alone: as Import code reads it
// now ("...") and as diagrams imported before keep it ("_n2 : ...").
TEST_F(CppFixture, VariadicParametersCompile)
{
    const AX_GeneClass cls = BuildDiagram({{"wxLogger", "",
                                            "+DoLog(format : const char*, ...) : void\n"
                                            "+DoLogWithNum(num : long, format : const char*, _n3 : ...) : void\n"
                                            "+Any(_n1 : ...) : int"}},
                                          {})
                                 .front();
    ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string header = ReadFileBytes(dir.File("wxLogger.h"));
    for (const char* declaration : {"void DoLog(const char* format, ...);",
                                    "void DoLogWithNum(long num, const char* format, ...);", "int Any(...);"})
        EXPECT_NE(header.find(declaration), std::string::npos) << declaration << "\n" << header;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ExpectCompiles(dir.File("wxLogger.cpp"));
}

// Function-pointer parameters as Analyze code reads them (wx/propgrid/property.h,
// wx/stream.h): the name in the declarator, or a type that holds its name
// (behind a "::" the member text keeps it there) and is written alone, or
// an unnamed one that takes its numbered name.
TEST_F(CppFixture, FunctionPointerParametersCompile)
{
    const AX_GeneClass cls =
        BuildDiagram({{"wxPGProperty", "",
                       "+SortChildren((*fCmp)(wxPGProperty**, wxPGProperty**) : int) : void\n"
                       "+SortOld(_n1 : int(*fCmp)(wxPGProperty**,wxPGProperty**)) : void\n"
                       "+CallIfCanSeek(_n1 : int(wxPGProperty::*func)(int) const, obj : const wxPGProperty*) : int\n"
                       "+Unnamed(_n1 : int(*)(int)) : void"}},
                     {})
            .front();
    ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string header = ReadFileBytes(dir.File("wxPGProperty.h"));
    for (const char* declaration : {"void SortChildren(int (*fCmp)(wxPGProperty**,wxPGProperty**));",
                                    "void SortOld(int(*fCmp)(wxPGProperty**,wxPGProperty**));",
                                    "int CallIfCanSeek(int(wxPGProperty::*func)(int)const, const wxPGProperty* obj);",
                                    "void Unnamed(int(*_n1)(int));"})
        EXPECT_NE(header.find(declaration), std::string::npos) << declaration << "\n" << header;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ExpectCompiles(dir.File("wxPGProperty.cpp"));
}

// {default} asks C++ for "= default" only on a member C++ can default; a
// Java interface's default method stays a method with a body that classes
// override. Modifier words count only whole: "{nodelete}" deletes nothing.
TEST_F(CppFixture, DefaultMethodsKeepTheirBodiesAndOnlySpecialMembersAreDefaulted)
{
    const std::vector<AX_GeneClass> classes = BuildDiagram(
        {{"Measured", "", "+area() : double\n+scaled(factor : double) : double {default}", "", "interface"},
         {"Locked", "",
          "+Locked() {default}\n+Locked(o : const Locked&) {delete}\n"
          "+operator=(o : const Locked&) : Locked& {nodelete}\n~Locked() {undefaulted}"}},
        {});
    for (const AX_GeneClass& cls : classes)
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string measured = ReadFileBytes(dir.File("Measured.h")) + ReadFileBytes(dir.File("Measured.cpp"));
    const std::string locked = ReadFileBytes(dir.File("Locked.h")) + ReadFileBytes(dir.File("Locked.cpp"));
    for (const char* text :
         {"   virtual double scaled(double factor);\n", "\ndouble Measured::scaled(double factor)\n"})
        EXPECT_NE(measured.find(text), std::string::npos) << text << "\n" << measured;
    EXPECT_EQ(measured.find("= default"), std::string::npos) << measured;
    for (const char* text :
         {"   Locked() = default;\n", "   Locked(const Locked& o) = delete;\n",
          "   Locked& operator=(const Locked& o);\n", "\nLocked& Locked::operator=(const Locked& o)\n",
          "   ~Locked();\n", "\nLocked::~Locked()\n"})
        EXPECT_NE(locked.find(text), std::string::npos) << text << "\n" << locked;
    EXPECT_EQ(locked.find("Locked::Locked("), std::string::npos) << locked;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ExpectCompiles(dir.File("Measured.cpp"));
    ExpectCompiles(dir.File("Locked.cpp"));
}

// The class head writes each template parameter as its kind needs: a type,
// a value with its type, a template, a pack, each with its default; the
// definitions in the body file repeat no default and expand a pack. Texts as
// typed in the parameters field, as Import code writes them, and as older
// imports left them ("Tag = void").
TEST_F(CppFixture, TemplateHeadsWriteEveryKindOfParameter)
{
    const struct
    {
        const char* name;
        const char* parameters;
        const char* head;      // in the header, before "class <name>"
        const char* arguments; // in the body: "template <...>\nint <name><arguments>::Count() const"
    } rows[] = {
        {"Sized", "T, N : int = 4", "template <class T, int N = 4>", "template <class T, int N>\nint Sized<T, N>"},
        {"Tagged", "Tag = void", "template <class Tag = void>", "template <class Tag>\nint Tagged<Tag>"},
        {"Allocated", "T : class, Alloc = std::allocator<T>", "template <class T, class Alloc = std::allocator<T>>",
         "template <class T, class Alloc>\nint Allocated<T, Alloc>"},
        {"Holding", "H : template <class, class> class, Ts : typename...",
         "template <template <class, class> class H, typename... Ts>",
         "template <template <class, class> class H, typename... Ts>\nint Holding<H, Ts...>"},
        {"Switched", "B : bool = (1 > 2), M : std::size_t = sizeof(long), U : typename = int",
         "template <bool B = (1 > 2), std::size_t M = sizeof(long), typename U = int>",
         "template <bool B, std::size_t M, typename U>\nint Switched<B, M, U>"},
    };
    for (const auto& row : rows)
    {
        const AX_GeneClass cls =
            BuildDiagram({{row.name, "+$s_made : int", "+Count() : int {frozen}", row.parameters}}, {}).front();
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
        const std::string header = ReadFileBytes(dir.File(std::string(row.name) + ".h"));
        const std::string body = ReadFileBytes(dir.File(std::string(row.name) + ".cpp"));
        EXPECT_NE(header.find(std::string(row.head) + "\nclass " + row.name + "\n"), std::string::npos) << header;
        EXPECT_NE(body.find(std::string(row.arguments) + "::Count() const\n"), std::string::npos) << body;
        EXPECT_NE(body.find(std::string(row.arguments) + "::s_made = 0;\n"), std::string::npos) << body;
    }
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    for (const auto& row : rows)
        ExpectCompiles(dir.File(std::string(row.name) + ".cpp"));
}

// In the body file a class template's own name before the qualified name
// gets the class's arguments wherever it is a type of its own: alone, with
// "*", "&" or "const", inside type arguments, and in a static member's type.
// Other names that hold it, qualified ones and those with arguments stay;
// the header and the parameters stay as written.
TEST_F(CppFixture, BodiesOfAClassTemplateNameItWithItsArguments)
{
    const AX_GeneClass cls = BuildDiagram({{"Vec", "+$s_zero : const Vec",
                                            "+add(other : const Vec&) : Vec {frozen}\n+self() : Vec*\n"
                                            "+same() : const Vec &\n+parts() : std::vector<Vec>\n"
                                            "+pair() : std::pair<Vec,Vec>\n+view() : VecView\n+sized() : Vec<T, N>\n"
                                            "+foreign() : other::Vec\n+global() : ::Vec<T, N>\n+_Vec2() : Vec2",
                                            "T, N : int"}},
                                          {})
                                 .front();
    ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string header = ReadFileBytes(dir.File("Vec.h"));
    const std::string body = ReadFileBytes(dir.File("Vec.cpp"));
    for (const char* text : {"   Vec add(const Vec& other) const;", "   static const Vec s_zero;"})
        EXPECT_NE(header.find(text), std::string::npos) << text << "\n" << header;
    for (const char* line :
         {"Vec<T, N> Vec<T, N>::add(const Vec& other) const", "Vec<T, N>* Vec<T, N>::self()",
          "const Vec<T, N> & Vec<T, N>::same()", "std::vector<Vec<T, N>> Vec<T, N>::parts()",
          "std::pair<Vec<T, N>,Vec<T, N>> Vec<T, N>::pair()", "VecView Vec<T, N>::view()",
          "Vec<T, N> Vec<T, N>::sized()", "other::Vec Vec<T, N>::foreign()", "::Vec<T, N> Vec<T, N>::global()",
          "Vec2 Vec<T, N>::_Vec2()", "const Vec<T, N> Vec<T, N>::s_zero{};"})
        EXPECT_NE(body.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n" << body;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ASSERT_TRUE(WriteFileBytes(dir.File("names.h"), "#include <utility>\n#include <vector>\nclass Vec2 {};\n"
                                                    "class VecView {};\nnamespace other { class Vec {}; }\n"));
    const std::string command =
        "g++ -std=c++17 -fsyntax-only -include '" + dir.File("names.h") + "' '" + dir.File("Vec.cpp") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << body;
}

// A static member without an initial value is defined in the body file
// "= 0" where zero converts to its type (a built-in number, in any spelling
// and with const, or a pointer) and with "{}" for any other type: a class
// of the diagram or of the library, a const that needs a value, a template
// parameter. A given value is written as it stands.
TEST_F(CppFixture, StaticMembersWithoutAValueAreDefinedAsTheirTypeAllows)
{
    const struct
    {
        const char* attribute;
        const char* definition; // in the body file, after "Tally::" or "Slot<T>::"
    } rows[] = {
        {"+$count : int", "int Tally::count = 0;"},
        {"+$total : unsigned long", "unsigned long Tally::total = 0;"},
        {"+$wide : long unsigned int const", "long unsigned int const Tally::wide = 0;"},
        {"+$ratio : long double", "long double Tally::ratio = 0;"},
        {"+$letter : wchar_t", "wchar_t Tally::letter = 0;"},
        {"+$last : double*", "double* Tally::last = 0;"},
        {"+$name : const char*", "const char* Tally::name = 0;"},
        {"+$limit : int {frozen}", "const int Tally::limit = 0;"},
        {"+$floor : const int", "const int Tally::floor = 0;"},
        {"+$capacity : std::size_t {frozen}", "const std::size_t Tally::capacity{};"},
        {"+$widest : std::intmax_t", "std::intmax_t Tally::widest{};"},
        {"+$title : std::string", "std::string Tally::title{};"},
        {"+$history : std::vector<int>", "std::vector<int> Tally::history{};"},
        {"+$zero : Money", "Money Tally::zero{};"},
        {"+$label : std::string = \"none\"", "std::string Tally::label = \"none\";"},
        {"+$start : int = 5", "int Tally::start = 5;"},
    };
    std::string attributes;
    for (const auto& row : rows)
        attributes += std::string(row.attribute) + "\n";
    const std::vector<AX_GeneClass> classes = BuildDiagram(
        {{"Money", "+$zero : Money\n+cents : long"}, {"Tally", attributes}, {"Slot", "+$s_value : T", "", "T"}}, {});
    for (const AX_GeneClass& cls : classes)
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string tally = ReadFileBytes(dir.File("Tally.cpp"));
    for (const auto& row : rows)
        EXPECT_NE(tally.find(std::string("\n") + row.definition + "\n"), std::string::npos) << row.attribute << "\n"
                                                                                            << tally;
    EXPECT_NE(ReadFileBytes(dir.File("Money.cpp")).find("\nMoney Money::zero{};\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(dir.File("Slot.cpp")).find("\ntemplate <class T>\nT Slot<T>::s_value{};\n"),
              std::string::npos);
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ASSERT_TRUE(WriteFileBytes(dir.File("names.h"), "#include <cstddef>\n#include <cstdint>\n#include <string>\n"
                                                    "#include <vector>\n#include \"Money.h\"\n"));
    for (const char* source : {"Money.cpp", "Tally.cpp"})
    {
        const std::string command = "g++ -std=c++17 -fsyntax-only -I'" + dir.Path() + "' -include '" +
                                    dir.File("names.h") + "' '" + dir.File(source) + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// Where a member's type hands the class template's own name to a parameter
// of a class template of the diagram that takes a template, the body file
// keeps the name bare: there it names the class template, and with its
// arguments it would be a type ("type/value mismatch"). A type of its own,
// and the name handed to a parameter that takes a type or to a template
// outside the diagram, get the class's arguments as before.
TEST_F(CppFixture, BodiesKeepTheBareNameWhereATemplateOfTheDiagramTakesATemplate)
{
    const std::vector<AX_GeneClass> classes =
        BuildDiagram({{"Wrapper", "", "", "C : template <typename> class"},
                      {"Twin", "", "", "A, B : template <class> class"},
                      {"Many", "", "", "Cs : template <class> class..."},
                      {"Box", "",
                       "+wrap() : Wrapper<Box> {frozen}\n+wraps() : std::vector<Wrapper<Box>>\n"
                       "+twin() : Twin<Box, Box>\n+many() : Many<Box,Box>\n+boxed() : lib::Wrapper<Box>\n"
                       "+held() : Wrapper<Box>*\n+list() : std::vector<Box>\n+self() : Box*",
                       "T"}},
                     {});
    for (const AX_GeneClass& cls : classes)
        ASSERT_TRUE(Generate(cls)) << generator.GetErrorText();
    const std::string header = ReadFileBytes(dir.File("Box.h"));
    const std::string body = ReadFileBytes(dir.File("Box.cpp"));
    EXPECT_NE(header.find("   Wrapper<Box> wrap() const;"), std::string::npos) << header;
    for (const char* line :
         {"Wrapper<Box> Box<T>::wrap() const", "std::vector<Wrapper<Box>> Box<T>::wraps()",
          "Twin<Box<T>, Box> Box<T>::twin()", "Many<Box,Box> Box<T>::many()", "lib::Wrapper<Box> Box<T>::boxed()",
          "Wrapper<Box>* Box<T>::held()", "std::vector<Box<T>> Box<T>::list()", "Box<T>* Box<T>::self()"})
        EXPECT_NE(body.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n" << body;
    if (!HaveProgram("g++"))
        GTEST_SKIP() << "g++ is not installed";
    ASSERT_TRUE(WriteFileBytes(dir.File("names.h"), "#include <vector>\n#include \"Wrapper.h\"\n#include \"Twin.h\"\n"
                                                    "#include \"Many.h\"\nnamespace lib { using ::Wrapper; }\n"));
    const std::string command = "g++ -std=c++17 -fsyntax-only -I'" + dir.Path() + "' -include '" + dir.File("names.h") +
                                "' '" + dir.File("Box.cpp") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << body;
}
