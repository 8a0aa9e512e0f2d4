// The Java parser: the top-level type, its members, errors and hostile input.
#include "ParseHelpers.h"

#include "reverse/java/JavaParse.h"
#include "reverse/java/JavaScan.h"

#include <gtest/gtest.h>

TEST(JavaParse, ClassesAndMembers)
{
    ExpectClasses<AX_JavaScan, AX_JavaParse>({
        {"package a.b; import java.util.*; import x.Y;", ""},
        {"@Entity public class A {}", ""},
        {"enum E { A, B }", ""},
        {"public final class A { static final int X = 1; public final void f() {} }",
         "class A [public leaf]\n  a X : int = 1 {static frozen}\n  o +f() : void {leaf}\n"},
        {"class A extends p.q.B implements I, java.io.Serializable { }",
         "class A : p.q.B | I, java.io.Serializable\n"},
        {"interface I extends A, B { void f(); int g(int x, String s); }",
         "interface I : A, B\n  o f() : void\n  o g(x : int, s : String) : int\n"},
        {"class A { void f() throws java.io.IOException, E {} abstract void g(); }",
         "class A\n  o f() : void\n  o g() : void {abstract}\n"},
        {"class A { static { x = \"}\"; } { if (a) { b('}'); } /* } */ } int y; }", "class A\n  a y : int\n"},
        {"class A { int a, b = 2, c[]; int[] d; String args[]; }",
         "class A\n  a a : int\n  a b : int = 2\n  a c[] : int\n  a d : int[]\n  a args[] : String\n"},
        {"class A { Runnable r = new Runnable() { public void run() {} }; }",
         "class A\n  a r : Runnable = new Runnable() { public void run() {} }\n"},
        {"class A { Map<String, Integer> m; }", "class A\n  a Map<String\n  a Integer>m\n"},
        {"class A { public A(int x, final String s) { } private A() throws E { } }",
         "class A\n  c +A(x : int, s : final String)\n  c -A()\n"},
        {"class A { class B { int x; } int y; } class C {}", "class A\n  a y : int\n"},
        {"class A { int y; class B { int x; } }", "class A\n  a y : int\n"},
        {"class Box<T> { public <T> T get() { return null; } @Override public String toString() { } }",
         "class Box<T>\n  o +get() : <T> T\n  o toString() : @Override public String\n"},
        {"class A { void set(int) ; }", "class A\n  o set(_n1 : int) : void\n"},
    });
}

TEST(JavaParse, ErrorsNameLineAndToken)
{
    ExpectErrors<AX_JavaScan, AX_JavaParse>({
        {"class A extends B\nimplements C\n;", 3, ";"},
        {"public static void main() {}", 1, "void"},
        {"class A {\n  int x = Math.max(a, b);\n}", 2, ")"},
        {"class A {\n  A();\n}", 2, ";"},
        {"class A {\n  int a;\n  void f() {\n", 4, "<EOF>"},
        {"class A {\n  int a;\n  int b", 3, "<EOF>"},
    });
}

TEST(JavaParse, RealFiles)
{
    const std::string dir = TESSARON_TEST_DATA "/reverse/";
    ExpectFileClasses<AX_JavaScan, AX_JavaParse>("Catalog.java",
              "class Catalog<V> [public abstract] : AbstractStore<String> | Iterable<V>, java.io.Serializable\n"
              "  a -serialVersionUID : long = 1L {static frozen}\n"
              "  a -Map<String\n"
              "  a -V>items = new HashMap<>()\n"
              "  a #listeners : List<Listener<? super V>> = new ArrayList<>() {frozen}\n"
              // The class is named with its parameters, so its constructor reads as a method.
              "  o +Catalog(name : String, capacity : int)\n"
              "  o +get(key : String) : V {synchronized}\n"
              "  o put(key : String, value : V) : @Override public void\n"
              "  o #load(in : java.io.InputStream) : void {abstract}\n"
              "  o iterator() : @Override @Deprecated public Iterator<V>\n");
    // A comma between type arguments splits the class head.
    const ParseOutcome repository = RunParser<AX_JavaScan, AX_JavaParse>(dir + "Repository.java", {}, true);
    EXPECT_FALSE(repository.ok);
    EXPECT_EQ(repository.errorLine, 12);
    EXPECT_EQ(repository.token, ",");
}

TEST(JavaParse, HostileInputEnds)
{
    ExpectNestingLimit<AX_JavaScan, AX_JavaParse>("class A { ");
    const std::string source =
        "package p;\nimport java.util.List;\npublic abstract class A<T> extends B implements C, D {\n"
        "  private static final long X = 1L;\n  int a, b[] = {1, 2}, c;\n  public A(int x) throws E { super(x); }\n"
        "  static { init(\"}\"); }\n  abstract void f(List<T> l, int n);\n  class In { void g() {} }\n}\n";
    FuzzParser<AX_JavaScan, AX_JavaParse>(source, 99u, 20000);
}
