// The Java parser: the top-level type, its members, errors and hostile input.
#include "ParseHelpers.h"

#include "reverse/java/JavaParse.h"
#include "reverse/java/JavaScan.h"

#include <gtest/gtest.h>

TEST(JavaParse, ClassesAndMembers)
{
    ExpectClasses<AX_JavaScan, AX_JavaParse>({
        {"package a.b; import java.util.*; import x.Y;", ""},
        // Annotations are passed over wherever a modifier may stand.
        {"@Entity public class A {}", "class A [public]\n"},
        {"@a.b.Table(name = \"t)\", n = (1)) @Deprecated\npublic class A { @Override public void run() {}"
         " @Inject @Named(\"x\") private int y; void f(@NonNull String s) {} }",
         "class A [public]\n  a -y : int\n  o +run() : void\n  o f(s : String) : void\n"},
        {"enum E { A, B }", ""},
        // Java joins no lines: a line comment ends at its line end, a
        // backslash before it or not.
        {"class A { // under C:\\shelves\\\n int x; }", "class A\n  a x : int\n"},
        {"public final class A { static final int X = 1; public final void f() {} }",
         "class A [public leaf]\n  a X : int = 1 {static frozen}\n  o +f() : void {leaf}\n"},
        {"class A extends p.q.B implements I, java.io.Serializable { }", "class A : p.q.B | I, java.io.Serializable\n"},
        {"interface I extends A, B { void f(); int g(int x, String s); }",
         "interface I : A, B\n  o f() : void\n  o g(x : int, s : String) : int\n"},
        {"class A { void f() throws java.io.IOException, E {} abstract void g(); }",
         "class A\n  o f() : void\n  o g() : void {abstract}\n"},
        {"class A { static { x = \"}\"; } { if (a) { b('}'); } /* } */ } int y; }", "class A\n  a y : int\n"},
        {"class A { int a, b = 2, c[]; int[] d; String args[]; }",
         "class A\n  a a : int\n  a b : int = 2\n  a c[] : int\n  a d : int[]\n  a args[] : String\n"},
        {"class A { Runnable r = new Runnable() { public void run() {} }; }",
         "class A\n  a r : Runnable = new Runnable() { public void run() {} }\n"},
        // A type whose "<" is open takes the tokens up to its ">", commas too.
        {"class A { Map<String, Integer> m; Map<String, List<Map<K, V>>> n, o; }",
         "class A\n  a m : Map<String, Integer>\n  a n : Map<String, List<Map<K, V>>>\n"
         "  a o : Map<String, List<Map<K, V>>>\n"},
        {"class A { public static <K, V> Map<K, V> of(Map<K, V> m, int n) { } }",
         "class A\n  o +of(m : Map<K, V>, n : int) : <K, V> Map<K, V> {static}\n"},
        {"public abstract class AbstractMap<K, V> extends Base<K, V> implements Map<K, V>, Cloneable { }",
         "class AbstractMap [public abstract] : Base<K, V> | Map<K, V>, Cloneable <K, V>\n"},
        {"class A { public A(int x, final String s) { } private A() throws E { } }",
         "class A\n  c +A(x : int, s : final String)\n  c -A()\n"},
        {"class A { class B { int x; } int y; } class C {}", "class A\n  a y : int\n"},
        {"class A { int y; class B { int x; } }", "class A\n  a y : int\n"},
        {"class Box<T> { public <T> T get() { return null; } @Override public String toString() { } }",
         "class Box <T>\n  o +get() : <T> T\n  o +toString() : String\n"},
        {"class A { void set(int) ; }", "class A\n  o set(_n1 : int) : void\n"},
    });
}

// A base list splits only at commas outside type arguments, qualified or not.
TEST(JavaParse, QualifiedBasesKeepTheirTypeArguments)
{
    using List = std::vector<std::string>;
    EXPECT_EQ((ReadBaseList<AX_JavaScan, AX_JavaParse>(
                  "public abstract class Ledger<K, V> extends java.util.AbstractMap<K, V>"
                  " implements java.util.Map<K, V>, Cloneable, java.util.function.BiFunction<K, V, Map<K, V>> { }")),
              (List{"java.util.AbstractMap<K, V>", "|", "java.util.Map<K, V>", "Cloneable",
                    "java.util.function.BiFunction<K, V, Map<K, V>>"}));
    EXPECT_EQ((ReadBaseList<AX_JavaScan, AX_JavaParse>("interface I extends java.util.Map<K, V>, Base<K, V> { }")),
              (List{"java.util.Map<K, V>", "Base<K, V>", "|"}));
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
    ExpectFileClasses<AX_JavaScan, AX_JavaParse>(
        "Catalog.java",
        "class Catalog [public abstract] : AbstractStore<String> | Iterable<V>, java.io.Serializable <V>\n"
        "  a -serialVersionUID : long = 1L {static frozen}\n"
        "  a -items : Map<String, V> = new HashMap<>()\n"
        "  a #listeners : List<Listener<? super V>> = new ArrayList<>() {frozen}\n"
        // The class is named without its parameters, as its constructor is.
        "  c +Catalog(name : String, capacity : int)\n"
        "  o +get(key : String) : V {synchronized}\n"
        "  o +put(key : String, value : V) : void\n"
        "  o #load(in : java.io.InputStream) : void {abstract}\n"
        "  o +iterator() : Iterator<V>\n");
    // A comma between type arguments stays inside the class head.
    ExpectFileClasses<AX_JavaScan, AX_JavaParse>(
        "Repository.java",
        "class Repository [public abstract] : AbstractStore<K> | Iterable<V>, java.io.Serializable <K, V>\n"
        "  a -serialVersionUID : long = 1L {static frozen}\n"
        "  a -items : Map<K, V> = new HashMap<>()\n"
        "  a #listeners : List<Listener<? super V>> = new ArrayList<>() {frozen}\n"
        "  c +Repository(name : String, capacity : int)\n"
        "  o +get(key : K) : V {synchronized}\n"
        "  o +put(key : K, value : V) : void\n"
        "  o #load(in : java.io.InputStream) : void {abstract}\n"
        "  o +iterator() : Iterator<V>\n");
}

TEST(JavaParse, NestedEnumsAndGenericClassNames)
{
    // A nested enum, with constants, a constructor and fields, is passed over
    // like a nested class; the members after it stay.
    ExpectFileClasses<AX_JavaScan, AX_JavaParse>("Locale.java",
                                                 "class Locale [public leaf] | Cloneable, Serializable\n"
                                                 "  a +ENGLISH : Locale = createConstant(\"en\") {static frozen}\n"
                                                 "  a -hashCodeValue : int {transient volatile}\n"
                                                 "  o +getDefault(category : Locale.Category) : Locale {static}\n"
                                                 "  o +getLanguage() : String\n");
    // The name stops at "<", as the file and the constructors are named; the
    // type parameters keep their blanks. Bases and interfaces stay as
    // written, type arguments and all, as the class head needs them.
    ExpectFileClasses<AX_JavaScan, AX_JavaParse>(
        "EnumMap.java", "class EnumMap [public] : AbstractMap<K, V> | java.io.Serializable, Cloneable "
                        "<K extends Enum<K>, V>\n"
                        "  a -keyType : Class<K> {frozen}\n"
                        "  o +get(key : Object) : V\n");
    ExpectClasses<AX_JavaScan, AX_JavaParse>({
        {"public enum E { A, B; void f() { } }", ""},
        {"class A { enum E { X } }", "class A\n"},
    });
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

// Lines of java.util that read as a success but garbled their members; each
// source is cut from the file named.
TEST(JavaParse, RealJdkLines)
{
    ExpectClasses<AX_JavaScan, AX_JavaParse>({
        // Map.java: "default" opens a method with a body; static methods keep theirs.
        {"public interface Map<K, V> {\n    int size();\n"
         "    default V getOrDefault(Object key, V defaultValue) {\n        V v;\n        return v;\n    }\n"
         "    static <K, V> Map<K, V> of() {\n        return null;\n    }\n}\n",
         "interface Map [public] <K, V>\n  o size() : int\n  o getOrDefault(key : Object, defaultValue : V) : V "
         "{default}\n"
         "  o of() : <K, V> Map<K, V> {static}\n"},
        // UUID.java: an interface keeps its type arguments.
        {"public final class UUID implements java.io.Serializable, Comparable<UUID> {\n}\n",
         "class UUID [public leaf] | java.io.Serializable, Comparable<UUID>\n"},
        // EnumSet.java: no blank between a parameter's type and its name.
        {"public abstract class EnumSet<E extends Enum<E>> {\n"
         "    EnumSet(Class<E>elementType, Enum<?>[] universe) {\n    }\n}\n",
         "class EnumSet [public abstract] <E extends Enum<E>>\n  c EnumSet(elementType : Class<E>, universe : "
         "Enum<?>[])\n"},
    });
}
