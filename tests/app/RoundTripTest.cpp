// Generated C++, Java and C# read back by the project's own parsers: classes, members and bases survive.
#include "codegen/cpp/GeneModuleCpp.h"
#include "codegen/csharp/GeneModuleCSharp.h"
#include "codegen/java/GeneModuleJava.h"

#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"
#include "reverse/csharp/CSharpParse.h"
#include "reverse/csharp/CSharpScan.h"
#include "reverse/java/JavaParse.h"
#include "reverse/java/JavaScan.h"

#include "model/kinds/ElementKinds.h"
#include "model/members/MemberText.h"
#include "model/settings/ConfigHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// Builds a class for the generators. The shape id is what relations use to find the class later;
// the attribute and operation texts, one member a line as in Model, go to SetMemberTexts with an
// empty third text.
AX_GeneClass MakeClass(long id, const wxString& name, const wxString& attributes, const wxString& operations,
                       const wxString& stereotype = wxString())
{
    AX_GeneClass cls;
    cls.shapeId = id;
    cls.name = name;
    cls.stereotype = stereotype;
    cls.SetMemberTexts(attributes, operations, wxString());
    return cls;
}

// The same line is pushed to both ends, so each class holds it; only the target end gets the role.
// For example, Relate(classes, association, 2, 0, "parent") gives both Circle and Shape a line
// from id 3 to id 1 with role "parent".
void Relate(std::vector<AX_GeneClass>& classes, int kind, size_t from, size_t to, const wxString& role = wxString())
{
    AX_GeneRelation line;
    line.kind = kind;
    line.navigable = true;
    line.from.shapeId = classes[from].shapeId;
    line.from.name = classes[from].name;
    line.to.shapeId = classes[to].shapeId;
    line.to.name = classes[to].name;
    line.to.role = role;
    classes[from].relations.push_back(line);
    classes[to].relations.push_back(line);
}

// A base class with static, initialised and abstract members and overloaded
// constructors, an interface, and a class that extends the one, realizes the
// other and refers to its base by a role.
std::vector<AX_GeneClass> Model()
{
    std::vector<AX_GeneClass> classes = {
        MakeClass(1, "Shape", "+ count : int {static}\n# origin : int\n- ratio : double = 1.5",
                  "+ Shape()\n+ Shape(x : int, y : int)\n+ area() : double\n+ move(dx : int, dy : int)\n"
                  "# grow(by : double) : int\n+ draw() {abstract}"),
        MakeClass(2, "Drawable", "", "+ paint(canvas : int) {abstract}", "interface"),
        MakeClass(3, "Circle", "- radius : double", "+ area() : double\n+ paint(canvas : int)"),
    };
    // MakeClass takes no abstract flag, so it is set here on Shape.
    classes[0].isAbstract = true;
    // Circle (index 2) extends Shape (0), realizes Drawable (1) and refers to Shape by the role
    // "parent".
    Relate(classes, AX_RelationGeneralization, 2, 0);
    Relate(classes, AX_RelationRealization, 2, 1);
    Relate(classes, AX_RelationAssociation, 2, 0, "parent");
    return classes;
}

// The parsers keep names as std::string, so the model's wxString names are turned to UTF-8 before
// each comparison.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The parsers give members back in the one-line form of the class shapes;
// read that again as the model reads it.
AX_Attribute AsAttribute(const AN_Variable& variable)
{
    AX_Attribute attribute;
    attribute.Parse(wxString::FromUTF8(variable.GetUmlText()), false);
    return attribute;
}

AX_Operation AsOperation(const AN_Method& method, const wxString& className)
{
    AX_Operation operation;
    operation.Parse(wxString::FromUTF8(method.GetUmlText()), className, false);
    return operation;
}

// The first parsed class of that name; null when the file held none, which the caller asserts
// against.
const AN_Class* FindClass(const AN_ClassList& classes, const wxString& name)
{
    for (const auto& cls : classes)
    {
        if (cls->GetName() == Utf8(name))
            return cls.get();
    }
    return nullptr;
}

// Runs over the model's attributes only, so extra parsed ones such as the member a line gives are
// not counted. Of the modifiers only the static flag is compared.
void ExpectAttributes(const AX_GeneClass& model, const AN_Class& parsed)
{
    for (const AX_Attribute& expected : model.attributes)
    {
        const auto& found = parsed.GetAttributes();
        const auto match = std::find_if(found.begin(), found.end(), [&](const auto& variable) {
            return variable->GetName() == Utf8(expected.name);
        });
        // On a miss the assertion leaves this function only; the caller's other checks still run.
        ASSERT_NE(match, found.end()) << Utf8(model.name) << "." << Utf8(expected.name);
        const AX_Attribute back = AsAttribute(**match);
        EXPECT_EQ(back.type, expected.type) << (*match)->GetUmlText();
        EXPECT_EQ(back.visibility, expected.visibility) << (*match)->GetUmlText();
        EXPECT_EQ(back.modifierFlags & AX_ModStatic, expected.modifierFlags & AX_ModStatic) << (*match)->GetUmlText();
    }
}

// The argument types tell overloads apart: Shape() and Shape(x : int, y : int) share a name, but
// give {} and {"int", "int"}.
std::vector<std::string> ArgumentTypes(const AX_Operation& operation)
{
    std::vector<std::string> types;
    for (const AX_OperationArg& argument : operation.arguments)
        types.push_back(Utf8(argument.type));
    return types;
}

// Every declared operation comes back once with its name, kind, visibility,
// return type and argument types.
void ExpectOperations(const AX_GeneClass& model, const AN_Class& parsed)
{
    std::vector<AX_Operation> back;
    for (const auto& method : parsed.GetOperations())
        back.push_back(AsOperation(*method, model.name));
    for (const AX_Operation& expected : model.operations)
    {
        const auto match = std::find_if(back.begin(), back.end(), [&](const AX_Operation& operation) {
            return operation.name == expected.name && ArgumentTypes(operation) == ArgumentTypes(expected);
        });
        ASSERT_NE(match, back.end()) << Utf8(model.name) << "::" << Utf8(expected.name);
        EXPECT_EQ(match->isConstructor, expected.isConstructor) << Utf8(expected.name);
        // For an interface the parsed visibility is compared with itself, so any visibility passes
        // there.
        EXPECT_EQ(match->visibility, model.IsInterface() ? match->visibility : expected.visibility)
            << Utf8(expected.name);
        // An operation written with no return type, such as move(dx : int, dy : int), is expected
        // back as "void"; constructors are not checked for a return type at all.
        const wxString returnType = expected.returnType.empty() ? wxString("void") : expected.returnType;
        EXPECT_TRUE(expected.isConstructor || match->returnType == returnType) << Utf8(match->returnType);
    }
}

// The names of the bases and interfaces, in one set: the C# head does not
// tell them apart.
std::set<std::string> Bases(const AN_Class& parsed)
{
    // A base named both ways is kept once, since the set drops duplicates.
    std::set<std::string> names(parsed.GetInterfaces().begin(), parsed.GetInterfaces().end());
    for (const AN_BaseClass& base : parsed.GetBaseClasses())
        names.insert(base.name);
    return names;
}

// Each model class is read from its own file, folder/name plus extension, scanned, parsed and
// found by name before its members and bases are checked.
template <class Scan, class Parse>
void ExpectRoundTrip(const std::vector<AX_GeneClass>& model, const std::string& folder, const char* extension)
{
    for (const AX_GeneClass& cls : model)
    {
        SCOPED_TRACE(Utf8(cls.name) + extension);
        Scan scanner;
        ASSERT_TRUE(scanner.ReadFile(wxString::FromUTF8(folder + "/" + Utf8(cls.name) + extension)));
        Parse parser(&scanner);
        ASSERT_TRUE(parser.Parse()) << "line " << scanner.GetErrorLine() << " at " << scanner.GetToken();
        const AN_Class* parsed = FindClass(parser.GetClasses(), cls.name);
        ASSERT_NE(parsed, nullptr);
        // Only outside C++ headers is an interface expected back as "interface"; in a .h file
        // Drawable comes back as "class".
        EXPECT_EQ(parsed->GetKind(), cls.IsInterface() && std::string(extension) != ".h" ? "interface" : "class");
        ExpectAttributes(cls, *parsed);
        ExpectOperations(cls, *parsed);
        // The expected bases are the targets of the class's generalization and realization lines;
        // for Circle that is Shape and Drawable, for the other two none.
        std::set<std::string> bases;
        for (const std::string& name :
             AX_GeneModuleBase::GetLineTargets(cls, AX_RelationGeneralization, AX_RelationRealization, false))
            bases.insert(name);
        EXPECT_EQ(Bases(*parsed), bases);
        // The member a relationship line gives the class comes back as an attribute.
        for (const AX_GeneRelation& line : cls.relations)
        {
            // Only lines that start at this class count. Shape holds Circle's association too, but
            // as its target, so only Circle must have m_parent.
            if (line.kind == AX_RelationAssociation && line.from.shapeId == cls.shapeId)
            {
                const auto& found = parsed->GetAttributes();
                EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                        [](const auto& variable) { return variable->GetName() == "m_parent"; }));
            }
        }
    }
}

// The project and source folders both point at a fresh temporary folder, so the generators write
// where ExpectRoundTrip reads.
struct RoundTrip : testing::Test
{
    TempDir dir;
    AX_ConfigHandler config;
    void SetUp() override
    {
        config.projDir = wxString::FromUTF8(dir.Path());
        config.sourceDir = config.projDir;
    }
};

} // namespace

// Only headers are written and read back for C++; Model() is built again for the check, giving the
// same classes.
TEST_F(RoundTrip, CppHeadersReadBack)
{
    AX_GeneModuleCpp generator(config);
    for (const AX_GeneClass& cls : Model())
        ASSERT_TRUE(generator.WriteHeader(cls)) << generator.GetErrorText();
    ExpectRoundTrip<AX_CppScan, AX_CppParse>(Model(), dir.Path(), ".h");
}

TEST_F(RoundTrip, JavaFilesReadBack)
{
    AX_GeneModuleJava generator(config);
    for (const AX_GeneClass& cls : Model())
        ASSERT_TRUE(generator.WriteSource(cls)) << generator.GetErrorText();
    ExpectRoundTrip<AX_JavaScan, AX_JavaParse>(Model(), dir.Path(), ".java");
}

TEST_F(RoundTrip, CSharpFilesReadBack)
{
    AX_GeneModuleCSharp generator(config);
    for (const AX_GeneClass& cls : Model())
        ASSERT_TRUE(generator.WriteSource(cls)) << generator.GetErrorText();
    ExpectRoundTrip<AX_CSharpScan, AX_CSharpParse>(Model(), dir.Path(), ".cs");
}
