// Texts and equality of the analysis model of parsed classes.
#include "reverse/analysis/Class.h"

#include <gtest/gtest.h>

namespace
{
// Returned on the heap because AddArgument takes a unique_ptr; an empty value means no default, so
// no " = " appears.
std::unique_ptr<AN_Argument> Arg(const std::string& name, const std::string& type, const std::string& value = "")
{
    auto argument = std::make_unique<AN_Argument>();
    argument->SetName(name);
    argument->SetType(type);
    argument->SetDefault(value);
    return argument;
}

// Modifiers are added in the order given; the cases below show the first of private, protected or
// public turning into -, # or +.
AN_Variable Var(const std::string& name, const std::string& type, const std::string& value,
                std::initializer_list<const char*> modifiers)
{
    AN_Variable variable;
    variable.SetName(name);
    variable.SetType(type);
    variable.SetValue(value);
    for (const char* word : modifiers)
        variable.AddModifier(word);
    return variable;
}
} // namespace

TEST(AnalysisModel, VariableTexts)
{
    const std::string longValue(150, 'x');
    const std::string braced = "{ " + std::string(120, '1') + " }";
    struct Case
    {
        AN_Variable variable;
        std::string text;
    } cases[] = {
        {Var("count", "int", "", {"private"}), "-count : int"},
        {Var("max", "const int", "10", {"private", "static"}), "-max : const int = 10 {static}"},
        {Var("p", "", "", {"protected"}), "#p"},
        {Var("g", "int", "", {"public", "static", "volatile"}), "+g : int {static volatile}"},
        {Var("x", "int", "", {}), "x : int"},
        // Values stay whole: the shape keeps this text and generated code repeats it.
        {Var("v", "T", longValue, {"public"}), "+v : T = " + longValue},
        {Var("b", "int[]", braced, {}), "b : int[] = " + braced},
    };
    // Across the cases, a visibility modifier becomes the sign, an empty type drops ": type", no
    // visibility leaves no sign, and the other modifiers follow in braces in their order.
    for (const Case& c : cases)
        EXPECT_EQ(c.variable.GetUmlText(), c.text);
}

TEST(AnalysisModel, MethodTexts)
{
    AN_Method draw;
    draw.SetName("draw");
    draw.SetReturnType("void");
    // Modifiers after the visibility appear in braces after the return type; the unknown word
    // "frozen" is kept as written.
    for (const char* word : {"public", "virtual", "frozen"})
        draw.AddModifier(word);
    draw.AddArgument(Arg("x", "int"));
    draw.AddArgument(Arg("y", "int", "0"));
    EXPECT_EQ(draw.GetUmlText(), "+draw(x : int, y : int = 0) : void {virtual frozen}");

    // A constructor with no return type ends at the closing parenthesis.
    AN_Method ctor;
    ctor.SetName("Foo");
    ctor.SetConstructor();
    ctor.AddModifier("public");
    ctor.AddArgument(Arg("name", "const char*"));
    EXPECT_EQ(ctor.GetUmlText(), "+Foo(name : const char*)");

    // No name modifiers and no return type; an argument with an empty type prints only its name,
    // and the 42-character default stays whole.
    AN_Method bare;
    bare.SetName("f");
    bare.AddArgument(Arg("n", ""));
    const std::string longDefault = "{" + std::string(40, 'a') + "}";
    bare.AddArgument(Arg("d", "int", longDefault));
    EXPECT_EQ(bare.GetUmlText(), "f(n, d : int = " + longDefault + ")");
}

// Each step changes one field so the pair differs in exactly that: constructor flag, then
// modifier, then argument count, then a default.
TEST(AnalysisModel, EqualityComparesEveryField)
{
    AN_Method a;
    AN_Method b;
    for (AN_Method* m : {&a, &b})
    {
        m->SetName("f");
        m->AddArgument(Arg("x", "int"));
    }
    EXPECT_TRUE(a == b);
    b.SetConstructor();
    EXPECT_TRUE(a != b);
    a.SetConstructor();
    a.AddModifier("public");
    EXPECT_FALSE(a == b);
    b.AddModifier("public");
    b.AddArgument(Arg("y", "int"));
    EXPECT_FALSE(a == b);
    // Both now have two arguments with equal names and types, differing only in the default "1".
    a.AddArgument(Arg("y", "int", "1"));
    EXPECT_FALSE(a == b);

    EXPECT_EQ(Var("v", "int", "1", {"public"}), Var("v", "int", "1", {"public"}));
    EXPECT_NE(Var("v", "int", "1", {"public"}), Var("v", "int", "1", {"private"}));
    EXPECT_NE(Var("v", "int", "1", {}), Var("v", "int", "2", {}));
}

TEST(AnalysisModel, AssignAndArgumentTypeByName)
{
    // Assign replaces every field, so the old name and private modifier are gone.
    AN_Variable copy = Var("old", "", "", {"private"});
    copy.Assign(Var("n", "int", "3", {"public", "static"}));
    EXPECT_EQ(copy.GetUmlText(), "+n : int = 3 {static}");

    AN_Method m;
    // Two arguments share the name "a"; only the first one gets the new type, and an unknown name
    // changes nothing.
    m.AddArgument(Arg("a", "a"));
    m.AddArgument(Arg("a", "a"));
    m.SetArgumentType("char*", "a");
    m.SetArgumentType("int", "missing");
    EXPECT_EQ(m.GetUmlText(), "(a : char*, a : a)");

    AN_Class c;
    // A null pointer is returned as null and nothing is stored.
    EXPECT_EQ(c.AddMethod(nullptr), nullptr);
    EXPECT_EQ(c.AddVariable(nullptr), nullptr);
    EXPECT_TRUE(c.GetOperations().empty());
}

// Bases name their classes without qualifier and type arguments.
TEST(AnalysisModel, BaseClassNames)
{
    // Qualifiers up to the last "::" or "." and trailing template arguments are dropped, even when
    // the arguments themselves hold "::" or commas; empty stays empty.
    const struct
    {
        const char* written;
        const char* name;
    } cases[] = {
        {"Base", "Base"},
        {"ns::Base", "Base"},
        {"::Base", "Base"},
        {"wxNavigationEnabled<wxBookCtrlBase>", "wxNavigationEnabled"},
        {"std::map<int, ns::C>", "map"},
        {"java.util.AbstractMap<K, V>", "AbstractMap"},
        {"Outer<T>::Inner", "Inner"},
        {"Map.Entry<K, V>", "Entry"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AN_BaseClassName(c.written), c.name) << c.written;
}
