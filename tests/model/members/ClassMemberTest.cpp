// Class members: attribute, operation and template-parameter texts, spacing, flags, signatures.
#include "model/members/Attribute.h"
#include "model/members/MemberText.h"
#include "model/members/Operation.h"
#include "model/members/TemplateParam.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// From the rows, visibility reads 0 with no sign, 1 for '+', 2 for '#' and 3 for '-'. Flags are
// AX_Mod bits.
struct AttributeCase
{
    const char* text;
    bool isStatic;
    const char* name;
    const char* type;
    const char* value;
    int visibility;
    int flags;
};

TEST(ClassMember, ParsesAttributeTexts)
{
    // '$' after the sign marks static, but a sign after '$' becomes part of the name ("+total").
    // The static argument alone sets AX_ModStatic ("-x"). Blanks inside a name are dropped ("int
    // x" gives "intx"). A text with no name gets "__noName". Values pass through token spacing
    // ("new Foo( )", "a ==b"). Braces and quotes inside a value stay in it, a "//" comment is
    // dropped, and "native" sets AX_ModExtern.
    const std::vector<AttributeCase> cases = {
        {"+ count : int = 0 {frozen}", false, "count", "int", "0", 1, AX_ModFrozen},
        {"#$total : long", false, "total", "long", "", 2, AX_ModStatic},
        {"$ +total", false, "+total", "", "", 0, AX_ModStatic},
        {"-x", true, "x", "", "", 3, AX_ModStatic},
        {"<<get>> name : String", false, "name", "String", "", 0, 0},
        {"int x", false, "intx", "", "", 0, 0},
        {"x : Map<K, V> = {}", false, "x", "Map<K, V>", "{}", 0, 0},
        {"x : int[] = {1, {2}} {leaf}", false, "x", "int[]", "{1, {2}}", 0, AX_ModLeaf},
        {"{static}", false, "__noName", "", "", 0, AX_ModStatic},
        {"y {nonvirtual}", false, "y", "", "", 0, 0}, // modifier words count only whole
        {"  z:Foo=new Foo()  ", false, "z", "Foo", "new Foo( )", 0, 0},
        {"s : String = \"http://x {a=b}\" {native, new}", false, "s", "String", "\"http://x {a=b}\"", 0,
         AX_ModExtern | AX_ModNew},
        {"c : char = '\\\\' {frozen}", false, "c", "char", "'\\\\'", 0, AX_ModFrozen},
        {"b : bool = a==b && c<=d", false, "b", "bool", "a ==b && c<=d", 0, 0},
        {"n : int = 1 // one", false, "n", "int", "1", 0, 0},
        {"gr\xC3\xB6\xC3\x9F"
         "e : \xC3\xA9t\xC3\xA9",
         false,
         "gr\xC3\xB6\xC3\x9F"
         "e",
         "\xC3\xA9t\xC3\xA9", "", 0, 0},
    };
    for (const auto& c : cases)
    {
        AX_Attribute attribute;
        // Texts are converted from UTF-8 so the non-ASCII rows compare as characters, not bytes.
        ASSERT_TRUE(attribute.Parse(wxString::FromUTF8(c.text), c.isStatic)) << c.text;
        EXPECT_EQ(attribute.name, wxString::FromUTF8(c.name)) << c.text;
        EXPECT_EQ(attribute.type, wxString::FromUTF8(c.type)) << c.text;
        EXPECT_EQ(attribute.initialValue, wxString::FromUTF8(c.value)) << c.text;
        EXPECT_EQ(attribute.visibility, c.visibility) << c.text;
        EXPECT_EQ(attribute.modifierFlags, c.flags) << c.text;
    }
}

TEST(ClassMember, BlankTextIsRefusedAndFlagsAccumulate)
{
    AX_Attribute attribute;
    attribute.name = "kept";
    attribute.modifierFlags = AX_ModVirtual;
    // A text of only blanks is refused and leaves the name and the flags as they were.
    EXPECT_FALSE(attribute.Parse(" \t ", true));
    EXPECT_EQ(attribute.name, "kept");
    EXPECT_EQ(attribute.modifierFlags, AX_ModVirtual);
    ASSERT_TRUE(attribute.Parse("a {inline}", false));
    // Parse ORs new flags into modifierFlags without clearing them, so a reused attribute keeps
    // the flags it had before.
    EXPECT_EQ(attribute.modifierFlags, AX_ModVirtual | AX_ModInline);

    AX_Operation operation;
    // An empty operation text is refused, and the name stays empty.
    EXPECT_FALSE(operation.Parse("", "Shop", false));
    EXPECT_TRUE(operation.name.empty());
}

struct ArgumentCase
{
    const char* type;
    const char* name;
    const char* defaultValue;
};

struct OperationCase
{
    const char* text;
    const char* name;
    const char* returnType;
    int visibility;
    int flags;
    int kind; // 1 constructor, 2 destructor
    std::vector<ArgumentCase> arguments;
    // A null signature means the row does not pin the exact value. The loop still checks that
    // GetSignature matches the stored field.
    const char* signature;
    const char* spelled = nullptr; // the name as C++ spells it, when it is not the name
};

TEST(ClassMember, ParsesOperationTexts)
{
    // The number before '-' in a signature is the argument count. "f()" and "h" both give "0-0",
    // so a text without parentheses is an operation with no arguments. Rows with one int argument
    // share "1-37883" whatever the names are. A constructor is a name equal to the class name
    // given to Parse, matched case-sensitively ("shop" is not one), and "~Shop" keeps its tilde as
    // the destructor. An argument without ':' keeps its text, blanks removed, as the type. An
    // unclosed list still parses.
    const std::vector<OperationCase> cases = {
        {"- find(key : String, all : bool = false) : Item {virtual, abstract}",
         "find",
         "Item",
         3,
         AX_ModVirtual | AX_ModAbstract,
         0,
         {{"String", "key", ""}, {"bool", "all", "false"}},
         "2-17364"},
        {"f(x : int)", "f", "", 0, 0, 0, {{"int", "x", ""}}, "1-37883"},
        {"f(x : int, y : char*)", "f", "", 0, 0, 0, {{"int", "x", ""}, {"char*", "y", ""}}, "2-1823"},
        {"f(x : abc)", "f", "", 0, 0, 0, {{"abc", "x", ""}}, "1-7908"},
        {"f(s : 123456789)", "f", "", 0, 0, 0, {{"123456789", "s", ""}}, "1-48879"},
        {"f(g : Gr\xC3\xB6\xC3\x9F"
         "e)",
         "f",
         "",
         0,
         0,
         0,
         {{"Gr\xC3\xB6\xC3\x9F"
           "e",
           "g", ""}},
         "1-25831"},
        {"f()", "f", "", 0, 0, 0, {}, "0-0"},
        {"h", "h", "", 0, 0, 0, {}, "0-0"},
        {"+$Shop(n : int)", "Shop", "", 1, AX_ModStatic, 1, {{"int", "n", ""}}, "1-37883"},
        {"~Shop()", "~Shop", "", 0, 0, 2, {}, "0-0"},
        {"shop()", "shop", "", 0, 0, 0, {}, "0-0"},
        {"operator()(x : int) : bool", "operator()", "bool", 0, 0, 0, {{"int", "x", ""}}, "1-37883"},
        {"operator==(o : Shop) : bool", "operator==", "bool", 0, 0, 0, {{"Shop", "o", ""}}, nullptr},
        {"+Shop(o : const Shop&) {default}", "Shop", "", 1, AX_ModDefault, 1, {{"const Shop&", "o", ""}}, nullptr},
        {"+operator=(o : const Shop&) : Shop& {delete}",
         "operator=",
         "Shop&",
         1,
         AX_ModDelete,
         0,
         {{"const Shop&", "o", ""}},
         nullptr},
        // An operator name keeps the blanks C++ needs in its spelled form;
        // the name joins its words as every other name does, so user blocks
        // keep their keys.
        {"+operator bool() {explicit frozen}",
         "operatorbool",
         "",
         1,
         AX_ModExplicit | AX_ModFrozen,
         0,
         {},
         "0-0",
         "operator bool"},
        {"operator const char *() {frozen}",
         "operatorconstchar*",
         "",
         0,
         AX_ModFrozen,
         0,
         {},
         "0-0",
         "operator const char*"},
        {"operator std::string()", "operatorstd::string", "", 0, 0, 0, {}, "0-0", "operator std::string"},
        {"operator new[](n : size_t) : void*",
         "operatornew[]",
         "void*",
         0,
         0,
         0,
         {{"size_t", "n", ""}},
         nullptr,
         "operator new[]"},
        {"operator/=(i : int) : V&", "operator/=", "V&", 0, 0, 0, {{"int", "i", ""}}, nullptr},
        {"implicit operator decimal(m : Money) : decimal",
         "implicitoperatordecimal",
         "decimal",
         0,
         0,
         0,
         {{"Money", "m", ""}},
         nullptr},
        {"<<create>> make() : Shop*", "make", "Shop*", 0, 0, 0, {}, "0-0"},
        {"f(map<int, int> m, g(a, b) h)", "f", "", 0, 0, 0, {{"map<int,int>m", "", ""}, {"g(a,b)h", "", ""}}, nullptr},
        {"f(= 5)", "f", "", 0, 0, 0, {{"__noName", "", "5"}}, nullptr},
        {"f(int, char* p)", "f", "", 0, 0, 0, {{"int", "", ""}, {"char*p", "", ""}}, "2-28567"},
        {"f(u : String = \"a, b\", v : Foo = new Foo(1, 2))",
         "f",
         "",
         0,
         0,
         0,
         {{"String", "u", "\"a, b\""}, {"Foo", "v", "new Foo(1,2)"}},
         nullptr},
        // A default value ends at the comma outside brackets: its "<" and
        // ">" are shifts and comparisons, unless a "<" follows a name (so a
        // comparison "x < y" there is taken for type arguments).
        {"f(a : int = 1 << 3, b : int = 2, c : bool = 2 > 1, d : int = 8 >> 1, g : int = p->q)",
         "f",
         "",
         0,
         0,
         0,
         {{"int", "a", "1<<3"}, {"int", "b", "2"}, {"bool", "c", "2>1"}, {"int", "d", "8>>1"}, {"int", "g", "p->q"}},
         nullptr},
        {"f(m : map<int, int> = map<int, int>(), n : int = 1)",
         "f",
         "",
         0,
         0,
         0,
         {{"map<int,int>", "m", "map<int,int>()"}, {"int", "n", "1"}},
         nullptr},
        // Braces hold commas too.
        {"f(v : vector<int> = {1, 2}, n : int = 3)",
         "f",
         "",
         0,
         0,
         0,
         {{"vector<int>", "v", "{1,2}"}, {"int", "n", "3"}},
         nullptr},
        {"f(format : const char*, ...)", "f", "", 0, 0, 0, {{"const char*", "format", ""}, {"...", "", ""}}, nullptr},
        {"(x : int)", "__noName", "", 0, 0, 0, {{"int", "x", ""}}, nullptr},
        {"g(x : int", "g", "", 0, 0, 0, {{"int", "x", ""}}, nullptr},
    };
    for (const auto& c : cases)
    {
        AX_Operation operation;
        // "Shop" is the class name that Parse compares names against to mark constructors and
        // destructors.
        ASSERT_TRUE(operation.Parse(wxString::FromUTF8(c.text), "Shop", false)) << c.text;
        EXPECT_EQ(operation.name, c.name) << c.text;
        // When a row has no spelled form, the spelled name must equal the name.
        EXPECT_EQ(operation.spelledName, c.spelled ? c.spelled : c.name) << c.text;
        EXPECT_EQ(operation.returnType, c.returnType) << c.text;
        EXPECT_EQ(operation.visibility, c.visibility) << c.text;
        EXPECT_EQ(operation.modifierFlags, c.flags) << c.text;
        EXPECT_EQ(operation.isConstructor, c.kind == 1) << c.text;
        EXPECT_EQ(operation.isDestructor, c.kind == 2) << c.text;
        ASSERT_EQ(operation.arguments.size(), c.arguments.size()) << c.text;
        for (size_t i = 0; i < c.arguments.size(); ++i)
        {
            EXPECT_EQ(operation.arguments[i].type, wxString::FromUTF8(c.arguments[i].type)) << c.text;
            EXPECT_EQ(operation.arguments[i].name, c.arguments[i].name) << c.text;
            EXPECT_EQ(operation.arguments[i].defaultValue, c.arguments[i].defaultValue) << c.text;
        }
        if (c.signature != nullptr)
        {
            // Only rows that give a signature pin its value. Every row checks that GetSignature
            // reproduces the stored field.
            EXPECT_EQ(operation.signature, c.signature) << c.text;
        }
        wxString signature;
        operation.GetSignature(signature);
        EXPECT_EQ(signature, operation.signature) << c.text;
    }
}

TEST(ClassMember, AddArgumentTakesOwnershipAndIgnoresNull)
{
    AX_Operation operation;
    // A null argument is ignored, so the signature counts just the one argument added next.
    operation.AddArgument(nullptr);
    operation.AddArgument(std::make_unique<AX_OperationArg>(AX_OperationArg{"abc", "x", ""}));
    wxString signature;
    operation.GetSignature(signature);
    // The result matches the table row "f(x : abc)", so AddArgument updates the signature just as
    // Parse does.
    EXPECT_EQ(signature, "1-7908");
}

TEST(ClassMember, SpacesOutTokens)
{
    // A blank goes before ':' (not inside "::" or at the end), before '=' (including the first '='
    // of "=="), before ')' and before '{'. There is none before the '=' of "operator=", or inside
    // "!=", "<=" and ">=". Quoted and character literals stay untouched, including escaped quotes,
    // and an unclosed quote protects the rest of the text.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a:b", "a :b"},
        {"a::b:c", "a::b :c"},
        {"x:", "x:"},
        {"f(x)=0{y}", "f(x ) =0 {y}"},
        {"a==b!=c<=d>=e", "a ==b!=c<=d>=e"},
        {"a=b", "a =b"},
        {"s=\"http://x(a)=b\"{c}", "s =\"http://x(a)=b\" {c}"},
        {"c='\\\\':d", "c ='\\\\' :d"},
        {"c=\"\\\"a:b\"", "c =\"\\\"a:b\""},
        {"x=\"open:(", "x =\"open:("},
        {"operator=(x)", "operator=(x )"},
        {"operator()(x)", "operator( )(x )"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
    {
        wxString text = in;
        AX_SpaceOutTokens(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(ClassMember, StereotypesAndModifiers)
{
    wxString text = "a <<get>> b";
    wxString stereotype = "old";
    // The stereotype goes into its argument, and the text keeps only what follows the closing
    // ">>". The text before "<<" is dropped too.
    AX_ExtractStereotype(text, stereotype);
    EXPECT_EQ(text, " b");
    EXPECT_EQ(stereotype, "get");
    // Without a "<<" that is later closed by ">>", neither the text nor the old stereotype
    // changes.
    for (const char* unchanged : {"a <<get b", "a >>x<< b"})
    {
        text = unchanged;
        stereotype = "old";
        AX_ExtractStereotype(text, stereotype);
        EXPECT_EQ(text, unchanged);
        EXPECT_EQ(stereotype, "old");
    }

    EXPECT_EQ(AX_ParseModifiers("static virtual abstract inline frozen synchronized override event "
                                "internal friend volatile extern leaf new"),
              0x7FFE);
    // "native" sets the same flag as "extern".
    EXPECT_EQ(AX_ParseModifiers("native"), AX_ModExtern);
    EXPECT_EQ(AX_ParseModifiers(""), 0);
}

// A modifier word counts only whole: a word that holds one ("nodelete",
// "renewed") sets nothing, while any character that cannot stand in a name
// separates words, as texts written by hand and by imports have them.
TEST(ClassMember, MatchesModifierWordsWhole)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"nodelete", 0},
        {"undefaulted", 0},
        {"Static, renewed", 0},
        {"non_virtual explicitly", 0},
        {"static2 abstracts", 0},
        {"virtual,abstract", AX_ModVirtual | AX_ModAbstract},
        {"frozen;static/inline", AX_ModFrozen | AX_ModStatic | AX_ModInline},
        {" default ", AX_ModDefault},
        {"(delete)", AX_ModDelete},
        {"leaf-new", AX_ModLeaf | AX_ModNew},
        {"public static final", AX_ModStatic},
        {"explicit frozen", AX_ModExplicit | AX_ModFrozen},
        {"\xC3\xA9virtual virtual\xC3\xA9", 0},
    };
    // Texts are converted from UTF-8 so 'é' counts as a name character and keeps "évirtual" one
    // word.
    for (const auto& [text, flags] : cases)
        EXPECT_EQ(AX_ParseModifiers(wxString::FromUTF8(text)), flags) << text;
    AX_Operation operation;
    // Parse applies the same whole-word rule to the modifiers in braces.
    ASSERT_TRUE(operation.Parse("+f() {nodelete}", "Shop", false));
    EXPECT_EQ(operation.modifierFlags, 0);
}

// {default} on a member that C++ can default (a constructor, the destructor,
// an assignment or a comparison) asks for "= default"; on any other
// operation it marks a default method, one with a body.
TEST(ClassMember, TellsDefaultedMembersFromDefaultMethods)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"+Shop(o : const Shop&) {default}", true},
        {"+Shop() {default}", true},
        {"~Shop() {virtual default}", true},
        {"+operator=(o : Shop&&) : Shop& {default}", true},
        {"+operator==(o : const Shop&) : bool {frozen default}", true},
        {"+operator<=>(o : const Shop&) : auto {frozen default}", true},
        {"+area() : double {default}", false},
        {"+operator+=(o : const Shop&) : Shop& {default}", false},
        {"+operator bool() {default}", false},
        {"+Shop(o : const Shop&)", false},
        {"+operator=(o : const Shop&) : Shop& {delete}", false},
    };
    // "operator+=" and "operator bool" cannot be defaulted, so {default} marks them as default
    // methods. Without {default}, or with {delete}, nothing is defaulted.
    for (const auto& [text, defaulted] : cases)
    {
        AX_Operation operation;
        ASSERT_TRUE(operation.Parse(text, "Shop", false)) << text;
        EXPECT_EQ(operation.IsDefaulted(), defaulted) << text;
    }
}

// A parameter is "name : type = default": texts typed in the parameters
// field, those Import code writes (a value, a template, a pack, a default
// holding "=", "::", commas or type arguments) and those of older imports
// ("Tag = void" now has a default; "int N" stays a name as before).
TEST(ClassMember, ParsesTemplateParameters)
{
    const struct
    {
        const char* text;
        const char* name;
        const char* type;
        const char* defaultValue;
        bool typeParameter;
    } rows[] = {
        {"T : class", "T", "class", "", true},
        {"Size", "Size", "", "", true},
        {": int", "T", "int", "", false},
        {"N:int;x", "N", "int", "", false},
        {"A;B", "A", "", "", true},
        {"K : a::b", "K", "a::b", "", false},
        {"N : int = 4", "N", "int", "4", false},
        {"Tag = void", "Tag", "", "void", true},
        {"Alloc = std::allocator<T>", "Alloc", "", "std::allocator<T>", true},
        {"B : bool = (1 > 2) == true", "B", "bool", "(1 > 2) == true", false},
        {"F : std::enable_if_t<N == 1, int> = 0", "F", "std::enable_if_t<N == 1, int>", "0", false},
        {"S : const char* = \"a=b\"", "S", "const char*", "\"a=b\"", false},
        {"H : template <class, class> class", "H", "template <class, class> class", "", false},
        {"Ts : class...", "Ts", "class...", "", false},
        {"U : typename = int", "U", "typename", "int", true},
        {"int N = 10", "int N", "", "10", true},
    };
    for (const auto& row : rows)
    {
        AX_TemplateParam parameter;
        ASSERT_TRUE(AX_ParseTemplateParam(parameter, row.text)) << row.text;
        EXPECT_EQ(parameter.name, row.name) << row.text;
        EXPECT_EQ(parameter.type, row.type) << row.text;
        EXPECT_EQ(parameter.defaultValue, row.defaultValue) << row.text;
        EXPECT_EQ(parameter.IsTypeParameter(), row.typeParameter) << row.text;
    }
    AX_TemplateParam parameter{"kept", "kept", "kept"};
    // A blank text is refused and leaves the parameter untouched.
    EXPECT_FALSE(AX_ParseTemplateParam(parameter, "  "));
    EXPECT_EQ(parameter.name, "kept");
}

// The parameters field splits at line ends and at the commas outside quotes,
// brackets and type arguments; a "<" of a shift or comparison opens none.
TEST(ClassMember, SplitsTemplateParametersAtTopLevelCommas)
{
    const struct
    {
        const char* text;
        std::vector<const char*> parts;
    } rows[] = {
        {"T, N : int", {"T", " N : int"}},
        {"M = std::map<int, std::pair<int, long>>, N", {"M = std::map<int, std::pair<int, long>>", " N"}},
        {"H : template <class, class> class,T", {"H : template <class, class> class", "T"}},
        {"N : int = 1 << 3, B : bool = 1 < 2, C : int = f(1, 2)",
         {"N : int = 1 << 3", " B : bool = 1 < 2", " C : int = f(1, 2)"}},
        {"S : const char* = \"a,b\", T", {"S : const char* = \"a,b\"", " T"}},
        {"A<\nB, C", {"A<", "B", " C"}},
        {"T,, ,\r\n", {"T", "", " ", "", "", ""}},
    };
    for (const auto& row : rows)
    {
        const std::vector<wxString> parts = AX_SplitTemplateParams(row.text);
        EXPECT_EQ(parts, std::vector<wxString>(row.parts.begin(), row.parts.end())) << row.text;
    }
}

// Odd texts (biased towards the characters the parsers act on, with invalid
// UTF-8 taken as Latin-1) always give a member with a name.
TEST(ClassMember, RandomTextsGiveNamedMembers)
{
    // The fixed seed makes every run, and any failure, repeat.
    std::mt19937 random(77);
    const std::string special = "+#-$:=(){}<>,;\"'\\/* operator~Shop";
    for (int round = 0; round < 2000; ++round)
    {
        // Each text has 1 to 30 bytes. About three in four come from the special set, and the rest
        // can be any byte.
        std::string bytes(1 + random() % 30, ' ');
        for (auto& c : bytes)
            c = random() % 4 ? special[random() % special.size()] : static_cast<char>(random() % 256);
        // Latin-1 maps every byte to one character, so invalid UTF-8 still gives a text of the
        // same length.
        const wxString text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        AX_Attribute attribute;
        AX_Operation operation;
        const bool blank = wxString(text).Trim(true).Trim(false).empty();
        // Both parsers must refuse exactly the texts that are blank after trimming, and accept
        // every other text.
        EXPECT_EQ(attribute.Parse(text, false), !blank);
        EXPECT_EQ(operation.Parse(text, "Shop", false), !blank);
        if (!blank)
        {
            EXPECT_FALSE(attribute.name.empty());
            EXPECT_FALSE(operation.name.empty());
            // The signature's count before '-' must match the parsed argument list for any
            // accepted text.
            EXPECT_EQ(operation.signature.BeforeFirst('-'), wxString::Format("%zu", operation.arguments.size()));
        }
    }
}

} // namespace
