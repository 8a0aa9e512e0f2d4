// The C# parser: classes, members, errors and hostile input.
#include "ParseHelpers.h"

#include "reverse/csharp/CSharpParse.h"
#include "reverse/csharp/CSharpScan.h"

#include <gtest/gtest.h>

// Structs, enums and delegates give no entry, so the fourth case keeps only C. A nested class
// gives no entry whether it stands before or after the outer class's members, and the outer
// members stay.
TEST(CSharpParse, ClassesAndMembers)
{
    // Each pair is a source and its expected listing. Each class or interface gets a line, then
    // each member gets one: a for attributes, o for operations, c for constructors and d for
    // destructors. The signs are + public, - private, # protected, and none where no access word
    // is written. const and readonly give {frozen}, and sealed gives leaf.
    ExpectClasses<AX_CSharpScan, AX_CSharpParse>({
        {"", ""},
        {"using System; namespace N { }", ""},
        {"using System; namespace N { [Serializable] public class A : B, System.IDisposable { }"
         " public interface I { void F(); } }",
         "class A [public] : B, System.IDisposable\ninterface I [public]\n  o F() : void\n"},
        {"public struct S { int a; } enum E { A } delegate void D(int x); class C {}", "class C\n"},
        {"public sealed class S { public const int X = 5; static readonly string Y; }",
         "class S [public leaf]\n  a +X : int = 5 {frozen}\n  a Y : string {static frozen}\n"},
        {"class A { public event EventHandler Click; }", "class A\n  a +Click : EventHandler {event}\n"},
        // C# joins no lines: after a comment that ends in a backslash a
        // directive may stand.
        {"class A {\n // under C:\\shelves\\\n #region Fields\n private int m_count;\n #endregion\n}",
         "class A\n  a -m_count : int\n"},
        {"class A { public A(int x) : base(x) { } ~A() { } static A() { } }",
         "class A\n  c +A(x : int)\n  d ~A()\n  c A() {static}\n"},
        {"class A { public int this[int i] { get { return a[i]; } } int b; }", "class A\n  a b : int\n"},
        {"class A { enum Color { Red, Green } [Obsolete] public void F() {} }", "class A\n  o +F() : void\n"},
        // An enum as the last member leaves the class's "}" for the body.
        {"class A { int x; enum E { X } }\nclass B { void F() {} }", "class A\n  a x : int\nclass B\n  o F() : void\n"},
        {"class A { void F(ref int a, out string b, int c, int d = 4) {} }",
         "class A\n  o F(a : ref int, b : out string, c : int, d : int = 4) : void\n"},
        {"class A { System.IO.Stream s; int* p; int *q; int[] r; List<int> l; }",
         "class A\n  a s : System.IO.Stream\n  a p : int*\n  a q : int*\n  a r : int[]\n  a l : List<int>\n"},
        // Verbatim strings: a backslash is ordinary, "" is a quote.
        {"class A { string p = @\"C:\\\"; string q = @\"say \"\"}\"\"\", r = $@\"{p}\\\"; int y; }",
         "class A\n  a p : string = @\"C:\\\"\n  a q : string = @\"say \"\"}\"\"\"\n"
         "  a r : string = $@\"{p}\\\"\n  a y : int\n"},
        // Generic types and methods.
        {"public class Box<T> : List<T>, IComparable<Box<T>> { Dictionary<string, List<int>> d;"
         " public T Get<T>(Dictionary<string, int> map, int i) { } }",
         "class Box [public] : List<T>, IComparable<Box<T>> <T>\n  a d : Dictionary<string, List<int>>\n"
         "  o +Get(map : Dictionary<string, int>, i : int) : T\n"},
        {"class A { class B { int x; } int y; }", "class A\n  a y : int\n"},
        {"class A { int y; class B { int x; } }", "class A\n  a y : int\n"},
        {"abstract class A { protected abstract int F(); public override string ToString() { return \"}\"; } }",
         "class A [abstract]\n  o #F() : int {abstract}\n  o +ToString() : string {override}\n"},
        // Properties are skipped like indexers, so the members after them stay.
        {"class A { public int X { get { return x; } set { x = value; } } int Y { get; } = 3; private int x; }",
         "class A\n  a -x : int\n"},
    });
}

// A base list splits only at commas outside type arguments, qualified or not.
TEST(CSharpParse, QualifiedBasesKeepTheirTypeArguments)
{
    // Three bases come back, each whole. The commas in Dictionary<K, V> and Ledger<K, V> split
    // nothing, and a dotted name stays one entry. C# bases carry no access word, so none is
    // prefixed.
    EXPECT_EQ(
        (ReadBaseList<AX_CSharpScan, AX_CSharpParse>("class Ledger<K, V> : System.Collections.Generic.Dictionary<K, V>,"
                                                     " System.IComparable<Ledger<K, V>>, IDisposable { }")),
        (std::vector<std::string>{"System.Collections.Generic.Dictionary<K, V>", "System.IComparable<Ledger<K, V>>",
                                  "IDisposable", "|"}));
}

TEST(CSharpParse, ErrorsNameLineAndToken)
{
    ExpectErrors<AX_CSharpScan, AX_CSharpParse>({
        {"class A {\n  int x = Max(a, b);\n}", 2, ")"},
        {"public class A\n  B { }", 2, "B"},
        {"class A {\n  void F(int a;\n}", 2, ";"},
        {"class A {\n  int a;\n  int b", 3, "<EOF>"},
        {"class A {\n  void F() {\n", 3, "<EOF>"},
    });
}

TEST(CSharpParse, RealFile)
{
    // A literal default keeps its suffix, as 500m and 0m do, and a ref parameter's word goes into
    // its type, as in ref string.
    ExpectFileClasses<AX_CSharpScan, AX_CSharpParse>("Account.cs",
                                                     "class Account [public] : Entity, IComparable\n"
                                                     "  a -balance : decimal\n"
                                                     "  a +Changed : EventHandler {event}\n"
                                                     "  a -MaxOverdraft : decimal = 500m {static frozen}\n"
                                                     "  c +Account(owner : string, opening : decimal = 0m)\n"
                                                     "  o +Deposit(amount : decimal) : void\n"
                                                     "  o +CompareTo(other : object) : int\n"
                                                     "  d ~Account()\n"
                                                     "interface IAudited [public]\n"
                                                     "  o Audit(log : ref string) : bool\n");
}

TEST(CSharpParse, ExpressionBodiedMembers)
{
    // Properties and indexers with "=>" are passed over as "{ get; }" ones
    // are; methods and constructors with "=>" are read as such.
    ExpectFileClasses<AX_CSharpScan, AX_CSharpParse>("JContainer.cs",
                                                     "class JContainer [public abstract] : JToken, IList<JToken>\n"
                                                     "  a -_items : List<JToken> = new List<JToken>() {frozen}\n"
                                                     "  a -_name : string\n"
                                                     "  o +Name() : string\n"
                                                     "  c JContainer(name : string) {internal}\n"
                                                     "  o +Contains(item : JToken) : bool\n"
                                                     "  o +Clear() : void\n");
    // Attributes print before operations: x follows G in the source but comes first in the
    // listing. Neither the lambda's braces in F nor the ":" of G's conditional ends a member
    // early, so x is still read with its default 3.
    ExpectClasses<AX_CSharpScan, AX_CSharpParse>({
        {"class A { Func<int> F => () => { return 1; }; int G() => a > b ? 1 : 2; int x = 3; }",
         "class A\n  a x : int = 3\n  o G() : int\n"},
    });
}

TEST(CSharpParse, HostileInputEnds)
{
    ExpectNestingLimit<AX_CSharpScan, AX_CSharpParse>("class A { ");
    // Each modifier of a long run used to look ahead over the whole run.
    std::string modifiers;
    // 200000 repeats of the 7-character "public " make 1.4 million bytes. Work that grew with the
    // square of the run would take on the order of 4×10^10 steps here.
    for (int i = 0; i < 200000; ++i)
        modifiers += "public ";
    // Only success is checked: a run of modifiers with no declaration after it is no error.
    EXPECT_TRUE((RunParser<AX_CSharpScan, AX_CSharpParse>(modifiers).ok));
    // The starting text gathers one of each construct the cases above cover, so mutations reach
    // each of them. These are an attribute, a base list, a constant, an event, a constructor
    // calling base, a destructor, an indexer, a nested enum, ref and out parameters and an
    // auto-property.
    const std::string source =
        "using System;\nnamespace N {\n [Serializable] public sealed class A : B, I {\n"
        "  public const int X = 5;\n  public event EventHandler E;\n  public A(int x) : base(x) { }\n"
        "  ~A() { }\n  public int this[int i] { get { return 0; } }\n  enum C { R, G }\n"
        "  void F(ref int a, out string b) { }\n  int P { get; set; }\n }\n}\n";
    FuzzParser<AX_CSharpScan, AX_CSharpParse>(source, 7u, 20000);
}

// Attribute sections of parameters and operators, as in interop and value types.
TEST(CSharpParse, ParameterAttributesAndOperators)
{
    // Attribute sections are dropped with the commas and arguments inside their brackets, so lcid
    // keeps only its type int. An operator takes its symbol as its name. A conversion takes its
    // implicit or explicit word and its target type, which is also its return type. The struct S
    // gives no entry, and the attribute x is listed ahead of the operators.
    ExpectClasses<AX_CSharpScan, AX_CSharpParse>({
        {"interface ICultureInfo {\n    string GetDisplayName([MarshalAs(UnmanagedType.U4), In] int lcid);\n}\n",
         "interface ICultureInfo\n  o GetDisplayName(lcid : int) : string\n"},
        {"struct S { }\npublic class A {\n    public static A operator +(A a, A b) => a;\n"
         "    public static bool operator ==(A a, A b) { return true; }\n"
         "    public static implicit operator int(A a) => 0;\n    int x;\n}\n",
         "class A [public]\n  a x : int\n  o +operator+(a : A, b : A) : A {static}\n"
         "  o +operator==(a : A, b : A) : bool {static}\n  o +implicit operator int(a : A) : int {static}\n"},
        // Conversions keep their word in the name; generic bases stay as written.
        {"public class Money : System.IEquatable<Money> {\n"
         "    public static explicit operator Money(decimal d) { return new Money(); }\n}\n",
         "class Money [public] : System.IEquatable<Money>\n  o +explicit operator Money(d : decimal) : Money "
         "{static}\n"},
    });
}
