// The C++ parser: classes, members, markers, errors and hostile input.
#include "ParseHelpers.h"

#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace
{
ParseOutcome ParseCpp(const std::string& text, const std::vector<std::string>& macros = {})
{
    return RunParser<AX_CppScan, AX_CppParse>(text, macros);
}
} // namespace

TEST(CppParse, ClassesAndMembers)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"struct S { int a; };", ""},
        {"class A; class A {};", "class A [public]\n"},
        {"class A { class B { int x; }; int y; };", "class A [public]\n  a -y : int\n"},
        {"template <class T> struct P { T v; };", "class P [public] <T>\n  a -v : T\n"},
        {"template <class T, int N = 10> class Q {};", "class Q [public] <T, N : int = 10>\n"},
        {"class D : public virtual B, private std::map<int,C> {};",
         "class D [public] : public virtual B, private std::map<int,C>\n"},
        {"class D : B {};", "class D [public] : B\n"},
        // A line that ends in a backslash joins the next one, as g++ reads
        // it: a line comment goes on over it, a word across the line end.
        {"class A { int x; // C:\\temp\\\n#define L 1\n int y; unsig\\\nned n; long \\ \n m; };",
         "class A [public]\n  a -x : int\n  a -y : int\n  a -n : unsigned\n  a -m : long\n"},
        {"class A { public: int a; private: int b; protected: int c; };",
         "class A [public]\n  a +a : int\n  a -b : int\n  a #c : int\n"},
        {"class A { enum E { X, Y }; typedef int T; Base::g; friend class F; int z; };",
         "class A [public]\n  a -z : int\n"},
        {"class A {\n private:\n  int count;\n  static const int max; //= 10\n  int x; //= 5 ;\n};",
         "class A [public]\n  a -count : int\n  a -max : const int = 10 {static}\n  a -x : int = 5\n"},
        {"class A { public: virtual void draw(int x, int y = 0) const; A(const char* name);"
         " virtual int size() = 0; };",
         "class A [public]\n  o +draw(x : int, y : int = 0) : void {virtual frozen}\n"
         "  c +A(name : const char*)\n  o +size() : int {virtual abstract}\n"},
        {"class A { public: virtual void draw() const = 0; void f(); //@ inline\n void g(); };",
         "class A [public]\n  o +draw() : void {virtual frozen abstract}\n  o +f() : void {inline}\n"
         "  o +g() : void\n"},
        {"class Foo { Foo(int a, int b = f(1, 2)); ~Foo(); virtual ~Foo() {} void set(int); };",
         // One destructor: a second of the same signature is dropped.
         "class Foo [public]\n  c -Foo(a : int, b : int = f(1, 2))\n  d -~Foo()\n  o -set(_n1 : int) : void\n"},
        {"class X { public: bool operator==(const X& o) const; X& operator+=(const X& o);"
         " int operator()(int i); };",
         "class X [public]\n  o +operator==(o : const X&) : bool {frozen}\n"
         "  o +operator+=(o : const X&) : X&\n  o +operator()(i : int) : int\n"},
        {"class Foo { void Foo::bar(); explicit Foo(int); inline Foo(); };",
         "class Foo [public]\n  o -bar() : void\n  c -Foo(_n1 : int) {explicit}\n  o -Foo() : void {inline}\n"},
        {"class A { int a, *b, c[3], d; double *m_cache[4]; void (*handler)(int); };",
         "class A [public]\n  a -a : int\n  a -b : int*\n  a -c[3] : int\n  a -d : int\n"
         "  a -m_cache[4] : double*\n  a -(*handler)(int) : void\n"},
        {"class A { void f(const char*, void (*cb)(int), int g(int), char s[8]); };",
         "class A [public]\n  o -f(_n1 : const char*, (*cb)(int) : void, g : int, s[8] : char) : void\n"},
        // wx/propgrid/property.h: a function pointer keeps its name, as an attribute does.
        {"class wxPGProperty { public: void SortChildren(int (*fCmp)(wxPGProperty**, wxPGProperty**)); };",
         "class wxPGProperty [public]\n  o +SortChildren((*fCmp)(wxPGProperty**, wxPGProperty**) : int) : void\n"},
        // wx/choicebk.h, wx/stdstream.h: bases as written, arguments and qualifier kept.
        {"class WXDLLIMPEXP_CORE wxChoicebook : public wxNavigationEnabled<wxBookCtrlBase> {};\n"
         "class wxStdInputStream : public std::istream {};",
         "class wxChoicebook [public] : public wxNavigationEnabled<wxBookCtrlBase>\n"
         "class wxStdInputStream [public] : public std::istream\n"},
        {"class A { int f() { if (x) { return '}'; } return \"}\"; } static { } int y; };",
         "class A [public]\n  a -y : int\n  o -f() : int\n"},
        {"class A { A() : b(1), c(2) { } A(int) throw() ; A(const A&) = delete; };",
         "class A [public]\n  c -A()\n  c -A(_n1 : int)\n  c -A(_n1 : const A&) {delete}\n"},
        // A directive after the head ends the declaration; the body is a block.
        {"class A {\n void f()\n#if 1\n {}\n#endif\n int y;\n};", "class A [public]\n  a -y : int\n  o -f() : void\n"},
        {"namespace n { struct S { class In {}; }; int f(); }\nclass B {};", "class In [public]\nclass B [public]\n"},
        {"template <class T> void f(T t) { g(t); }\nclass C { };", "class C [public]\n"},
        {"class A { public: int x; };\nclass B : public A { };",
         "class A [public]\n  a +x : int\nclass B [public] : public A\n"},
        {"class A<int> : B {};", "class A [public] : B\n"},
        // Commas and parameter lists inside type arguments split nothing.
        {"template <class K, class V> class Ledger : public std::map<K, std::vector<V>>, public B {\n"
         " void on(std::function<void(const std::string&)> handler, int n); };",
         "class Ledger [public] : public std::map<K,std::vector<V>>, public B <K, V>\n"
         "  o -on(handler : std::function<void(const std::string&)>, n : int) : void\n"},
    });
}

// Each parameter of a class template keeps its kind, its type and its
// default, as the member text of a template parameter: a type is its name,
// a value "name : type", a template or a pack "name : kind".
TEST(CppParse, TemplateParametersKeepTheirKinds)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"template <bool Switch, int N, typename Tag = void> class Switches {};",
         "class Switches [public] <Switch : bool, N : int, Tag = void>\n"},
        {"template <int> class U {}; template <class, typename = int> class B {};",
         "class U [public] <_n1 : int>\nclass B [public] <_n1, _n2 = int>\n"},
        {"template <template <class, class> class Holder, class T, std::size_t Size = sizeof(T) * 4,"
         " class... Rest> class Pool {};",
         "class Pool [public] <Holder : template <class, class> class, T, Size : std::size_t = sizeof(T)*4,"
         " Rest : class...>\n"},
        // A value of a dependent type, a default with type arguments, a pack
        // glued to its keyword and to its name.
        {"template <typename T, typename T::size_type N = T::npos, class A = std::map<int, T>, typename...Ts>"
         " class V {}; template <class ...Ts> class P {};",
         "class V [public] <T, N : typename T::size_type = T::npos, A = std::map<int,T>, Ts : typename...>\n"
         "class P [public] <Ts : class...>\n"},
        {"template <const char* Name, auto V = 'x', class C = A<B<int>, 2>, int... Ns> class W {};",
         "class W [public] <Name : const char*, V : auto = 'x', C = A<B<int>,2>, Ns : int...>\n"},
    });
}

// A parameter without a name whose type holds type arguments ends at the ","
// after its ">", as one whose type is a word does: it keeps its type and a
// numbered name, and the next parameter stays its own.
TEST(CppParse, UnnamedParametersOfTemplateTypesStayApart)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"class A { public: void Fill(Arr<int>, int); int Copy(Arr<int>, int count) const;"
         " A(std::map<int, long>, Arr<Arr<int>>*); void Pass(const Arr<int>&, std::function<void(int)>, char);"
         " void Last(int, Arr<int>); void Call(Arr<int> (*make)(int), Arr<int>); };",
         "class A [public]\n"
         "  o +Fill(_n1 : Arr<int>, _n2 : int) : void\n  o +Copy(_n1 : Arr<int>, count : int) : int {frozen}\n"
         "  c +A(_n1 : std::map<int,long>, _n2 : Arr<Arr<int>>*)\n"
         "  o +Pass(_n1 : const Arr<int>&, _n2 : std::function<void(int)>, _n3 : char) : void\n"
         "  o +Last(_n1 : int, _n2 : Arr<int>) : void\n  o +Call((*make)(int) : Arr<int>, _n2 : Arr<int>) : void\n"},
        // libstdc++ 12: bits/stl_pair.h, bits/hashtable_policy.h.
        {"template <typename _T1, typename _T2> class pair { public:"
         " template <typename... _Args1, std::size_t... _Indexes1, typename... _Args2, std::size_t... _Indexes2>"
         " pair(tuple<_Args1...>&, tuple<_Args2...>&, _Index_tuple<_Indexes1...>, _Index_tuple<_Indexes2...>);"
         " bool _M_store_code(_Hash_node_code_cache<false>&, __hash_code) const; };",
         "class pair [public] <_T1, _T2>\n"
         "  c +pair(_n1 : tuple<_Args1...>&, _n2 : tuple<_Args2...>&, _n3 : _Index_tuple<_Indexes1...>,"
         " _n4 : _Index_tuple<_Indexes2...>)\n"
         "  o +_M_store_code(_n1 : _Hash_node_code_cache<false>&, _n2 : __hash_code) : bool {frozen}\n"},
    });
}

// A base list splits only at commas outside type arguments.
TEST(CppParse, QualifiedBasesKeepTheirTypeArguments)
{
    EXPECT_EQ((ReadBaseList<AX_CppScan, AX_CppParse>(
                  "template <class K, class V> class Ledger : public std::map<K, std::vector<V>>, public B,"
                  " protected virtual ns::Pair<K, V> {};")),
              (std::vector<std::string>{"public std::map<K,std::vector<V>>", "public B",
                                        "protected virtual ns::Pair<K,V>", "|"}));
    // A ">" inside parentheses closes no type arguments.
    EXPECT_EQ((ReadBaseList<AX_CppScan, AX_CppParse>("class D : public B<(1 > 2)>, C {};")),
              (std::vector<std::string>{"public B<(1>2)>", "C", "|"}));
}

TEST(CppParse, IgnoredMacros)
{
    const std::vector<std::string> macros = {"EXPORT", "DECLARE_DYNAMIC()"};
    const ParseOutcome outcome =
        ParseCpp("class EXPORT Foo : public Bar {\n DECLARE_DYNAMIC(Foo)\npublic:\n Foo();\n};", macros);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.classes, "class Foo [public] : public Bar\n  c +Foo()\n");
    // Without the macro setting, the call before an access label is what an
    // unknown macro left: passed over. Before a member it is taken for a
    // constructor, and the member after it fails.
    const ParseOutcome unnamed = ParseCpp("class Foo {\n DECLARE_DYNAMIC(Foo)\npublic:\n Foo();\n};");
    EXPECT_TRUE(unnamed.ok);
    EXPECT_EQ(unnamed.classes, "class Foo [public]\n  c +Foo()\n");
    EXPECT_FALSE(ParseCpp("class Foo {\n DECLARE_DYNAMIC(Foo)\n Foo();\n};").ok);
    // A ";" right after a macro's argument list ends the declaration the
    // macro stands in; after a macro statement it is an empty declaration.
    const ParseOutcome ending = ParseCpp("class A {\npublic:\n virtual void err(const char *) const THROWS(E);\n"
                                         " DECLARE(A);\n int n;\nprivate: DECLARE(A);\n};",
                                         {"THROWS()", "DECLARE()"});
    EXPECT_TRUE(ending.ok) << ending.errorLine << " at " << ending.token;
    EXPECT_EQ(ending.classes, "class A [public]\n  a +n : int\n  o +err(_n1 : const char*) : void {virtual frozen}\n");
}

TEST(CppParse, RealCodeMends)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        // Conversion operators are named with their type.
        {"class A { public: operator bool() const; explicit operator const char*() const;"
         " void* operator new(size_t n); };",
         "class A [public]\n  o +operator bool() {frozen}\n  o +operator const char*() {explicit frozen}\n"
         "  o +operator new(n : size_t) : void*\n"},
        // A nested forward declaration is no attribute.
        {"class A { class Impl; struct Data; union U; Impl* m_impl; class Impl* m_other; };",
         "class A [public]\n  a -m_impl : Impl*\n  a -m_other : class Impl*\n"},
        {"class A { unsigned m_ready : 1; int m_n; };", "class A [public]\n  a -m_ready : unsigned\n  a -m_n : int\n"},
    });
    // The ";" after an ignored macro without arguments ends the member.
    const ParseOutcome outcome =
        ParseCpp("class WXDLLIMPEXP_CORE wxButton : public wxControl\n{\npublic:\n"
                 "    virtual wxSize DoGetBestClientSize() const wxOVERRIDE;\n    bool m_flag;\n"
                 "    wxDECLARE_DYNAMIC_CLASS(wxButton);\n    wxDECLARE_NO_COPY_CLASS(wxButton);\n};\n",
                 {"WXDLLIMPEXP_CORE", "wxOVERRIDE", "wxDECLARE_DYNAMIC_CLASS()", "wxDECLARE_NO_COPY_CLASS()"});
    EXPECT_TRUE(outcome.ok) << outcome.errorLine << " " << outcome.token;
    EXPECT_EQ(outcome.classes, "class wxButton [public] : public wxControl\n  a +m_flag : bool\n"
                               "  o +DoGetBestClientSize() : wxSize {virtual frozen}\n");
}

// Every operator C++ lets a class overload reads with its symbol as the name,
// beside a member after it that shows the declaration ended where it should.
TEST(CppParse, EveryOverloadableOperator)
{
    const std::vector<std::pair<std::string, std::string>> operators = {
        {"V operator+(const V& v) const;", "o +operator+(v : const V&) : V {frozen}"},
        {"V operator-() const;", "o +operator-() : V {frozen}"},
        {"V operator*(int i) const;", "o +operator*(i : int) : V {frozen}"},
        {"V operator/(int i) const;", "o +operator/(i : int) : V {frozen}"},
        {"V operator%(int i) const;", "o +operator%(i : int) : V {frozen}"},
        {"V operator^(const V& v) const;", "o +operator^(v : const V&) : V {frozen}"},
        {"V operator&(const V& v) const;", "o +operator&(v : const V&) : V {frozen}"},
        {"V operator|(const V& v) const;", "o +operator|(v : const V&) : V {frozen}"},
        {"V operator~() const;", "o +operator~() : V {frozen}"},
        {"bool operator!() const;", "o +operator!() : bool {frozen}"},
        {"V& operator=(const V& v);", "o +operator=(v : const V&) : V&"},
        {"bool operator<(const V& v) const;", "o +operator<(v : const V&) : bool {frozen}"},
        {"bool operator>(const V& v) const;", "o +operator>(v : const V&) : bool {frozen}"},
        {"V& operator+=(int i);", "o +operator+=(i : int) : V&"},
        {"V& operator-=(int i);", "o +operator-=(i : int) : V&"},
        {"V& operator*=(int i);", "o +operator*=(i : int) : V&"},
        {"V& operator/=(int i);", "o +operator/=(i : int) : V&"},
        {"V& operator%=(int i);", "o +operator%=(i : int) : V&"},
        {"V& operator^=(int i);", "o +operator^=(i : int) : V&"},
        {"V& operator&=(int i);", "o +operator&=(i : int) : V&"},
        {"V& operator|=(int i);", "o +operator|=(i : int) : V&"},
        {"V operator<<(int i) const;", "o +operator<<(i : int) : V {frozen}"},
        {"V operator>>(int i) const;", "o +operator>>(i : int) : V {frozen}"},
        {"V& operator<<=(int i);", "o +operator<<=(i : int) : V&"},
        {"V& operator>>=(int i);", "o +operator>>=(i : int) : V&"},
        {"bool operator==(const V& v) const;", "o +operator==(v : const V&) : bool {frozen}"},
        {"bool operator!=(const V& v) const;", "o +operator!=(v : const V&) : bool {frozen}"},
        {"bool operator<=(const V& v) const;", "o +operator<=(v : const V&) : bool {frozen}"},
        {"bool operator>=(const V& v) const;", "o +operator>=(v : const V&) : bool {frozen}"},
        {"auto operator<=>(const V& v) const;", "o +operator<=>(v : const V&) : auto {frozen}"},
        {"bool operator&&(const V& v) const;", "o +operator&&(v : const V&) : bool {frozen}"},
        {"bool operator||(const V& v) const;", "o +operator||(v : const V&) : bool {frozen}"},
        {"V& operator++();", "o +operator++() : V&"},
        {"V operator++(int);", "o +operator++(_n1 : int) : V"},
        {"V& operator--();", "o +operator--() : V&"},
        {"V operator--(int);", "o +operator--(_n1 : int) : V"},
        {"V& operator,(V& v);", "o +operator,(v : V&) : V&"},
        {"int& operator->*(int i) const;", "o +operator->*(i : int) : int& {frozen}"},
        {"V* operator->() const;", "o +operator->() : V* {frozen}"},
        {"int operator()(int a, int b) const;", "o +operator()(a : int, b : int) : int {frozen}"},
        {"int& operator[](int i);", "o +operator[](i : int) : int&"},
        {"void* operator new(size_t n);", "o +operator new(n : size_t) : void*"},
        {"void* operator new[](size_t n);", "o +operator new[](n : size_t) : void*"},
        {"void operator delete(void* p);", "o +operator delete(p : void*) : void"},
        {"void operator delete[](void* p);", "o +operator delete[](p : void*) : void"},
        {"operator bool() const;", "o +operator bool() {frozen}"},
        {"operator char**() const;", "o +operator char**() {frozen}"},
        {"operator const char *() const;", "o +operator const char *() {frozen}"},
        {"explicit operator int() const;", "o +operator int() {explicit frozen}"},
    };
    std::vector<std::string> texts;
    for (const auto& [declaration, member] : operators)
    {
        texts.push_back("class V {\npublic:\n    " + declaration + "\n    int after;\n};\n");
        texts.push_back("class V [public]\n  a +after : int\n  " + member + "\n");
    }
    std::vector<ClassCase> cases;
    for (size_t i = 0; i < texts.size(); i += 2)
        cases.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    ExpectClasses<AX_CppScan, AX_CppParse>(cases);
}

// "= default" and "= delete" stay with their members, as "= 0" does.
TEST(CppParse, DefaultedAndDeletedMembers)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"class D { public: D() = default; D(const D&) = delete; D& operator=(const D&) = delete;"
         " virtual ~D() = default; void f() const = delete; int n; };",
         "class D [public]\n  a +n : int\n  c +D() {default}\n  c +D(_n1 : const D&) {delete}\n"
         "  o +operator=(_n1 : const D&) : D& {delete}\n  d +~D() {virtual default}\n"
         "  o +f() : void {frozen delete}\n"},
    });
}

// Members of C++ written since 2011 read whole, and so does every member after them.
TEST(CppParse, ModernMembers)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        // An unconditional exception specification is kept, a condition dropped.
        {"class N { public: N(N&& o) noexcept; ~N() noexcept(true); void f() const noexcept;"
         " void g() noexcept(false); void h() noexcept(noexcept(1 + 1)) = delete;"
         " virtual int i() const noexcept = 0; int n; };",
         "class N [public]\n  a +n : int\n  c +N(o : N&&) {noexcept}\n  d +~N() {noexcept}\n"
         "  o +f() : void {frozen noexcept}\n  o +g() : void\n  o +h() : void {delete}\n"
         "  o +i() : int {virtual frozen noexcept abstract}\n"},
        // ... also before an initializer list.
        {"class N { public: N(int v) noexcept : m_v(v) {} int m_v; };",
         "class N [public]\n  a +m_v : int\n  c +N(v : int) {noexcept}\n"},
        // A parameter list inside type arguments makes no method.
        {"class F { std::function<void(int)> m_cb; std::function<int(const char*, int)> Get(int i) const;"
         " std::map<int, std::function<void()>> m_map; int m_n; };",
         "class F [public]\n  a -m_cb : std::function<void(int)>\n  a -m_map : std::map<int,std::function<void()>>\n"
         "  a -m_n : int\n  o -Get(i : int) : std::function<int(const char*,int)> {frozen}\n"},
        // A friend function defined in the class goes whole, body and all.
        {"class R { public: R(); friend bool operator==(const R& a, const R& b) { return a.x == b.x; }"
         " R(int x); friend void swap(R& a, R& b) noexcept { int t = a.x; a.x = b.x; b.x = t; }"
         " friend class Q; friend R make(R r = R{}); int x; };",
         "class R [public]\n  a +x : int\n  c +R()\n  c +R(x : int)\n"},
        // A variadic parameter is "..." alone.
        {"class V { void log(const char* format, ...); void any(...); };",
         "class V [public]\n  o -log(format : const char*, ...) : void\n  o -any(...) : void\n"},
        // A default value ends at the comma outside brackets, shifts and all.
        {"class D { int f(int a = 1 << 3, int b = 2); int g(bool a = 2 > 1, int b = 8 >> 1, bool c = 1 < 2); };",
         "class D [public]\n  o -f(a : int = 1 << 3, b : int = 2) : int\n"
         "  o -g(a : bool = 2 > 1, b : int = 8 >> 1, c : bool = 1 < 2) : int\n"},
        // "constexpr" and "explicit" before a constructor, a method or a
        // conversion are its words, in any order, beside the modifier keywords.
        {"class C { public: constexpr explicit C(int n) : m(n) {} explicit constexpr C(double d); constexpr C();"
         " constexpr int size() const; int m; };",
         "class C [public]\n  a +m : int\n  c +C(n : int) {constexpr explicit}\n"
         "  c +C(d : double) {explicit constexpr}\n  c +C() {constexpr}\n  o +size() : int {constexpr frozen}\n"},
        {"class F { public: constexpr explicit operator bool() const noexcept { return on; }"
         " explicit constexpr operator int() const; static constexpr F Off() noexcept;"
         " constexpr static int* Count(); virtual constexpr int Get() const = 0; bool on; };",
         "class F [public]\n  a +on : bool\n  o +operator bool() {constexpr explicit frozen noexcept}\n"
         "  o +operator int() {explicit constexpr frozen}\n  o +Off() : F {static constexpr noexcept}\n"
         "  o +Count() : int* {constexpr static}\n  o +Get() : int {virtual constexpr frozen abstract}\n"},
        // An exception specification after a function pointer's parameters
        // keeps it an attribute.
        {"class P { int (*m_cmp)(const void*, const void*) noexcept; void (*m_done)(int) noexcept(true);"
         " void (*m_old)() throw(); void f() noexcept(noexcept(1)); };",
         "class P [public]\n  a -(*m_cmp)(const void*, const void*) noexcept : int\n"
         "  a -(*m_done)(int) noexcept(true) : void\n  a -(*m_old)() throw() : void\n  o -f() : void\n"},
        // A default value holds commas inside type arguments and brackets.
        {"class D { void Put(std::pair<int, long> p = std::pair<int, long>(1, 2), int n = 0);"
         " void Fill(std::vector<int> v = {1, 2}, bool b = 1 < 2, int n = 3); };",
         "class D [public]\n  o -Put(p : std::pair<int,long> = std::pair<int, long>(1, 2), n : int = 0) : void\n"
         "  o -Fill(v : std::vector<int> = {1, 2}, b : bool = 1 < 2, n : int = 3) : void\n"},
    });
}

// Specialisations of a class are no part of it: the class of their name
// stays alone (its primary template, wherever it stands among them).
TEST(CppParse, SpecialisationsStayApartFromTheirClass)
{
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"template <class T> class Box { T m_v; };\ntemplate <> class Box<bool> { unsigned m_bits; };\n"
         "template <class T> class Box<T*> { T* m_p; };",
         "class Box [public] <T>\n  a -m_v : T\n"},
        {"template <class T> class Box;\ntemplate <> class Box<bool> { unsigned m_bits; };\n"
         "template <class T> class Box { T m_v; };",
         "class Box [public] <T>\n  a -m_v : T\n"},
        {"template <class T> class Box;\ntemplate <> class Box<int> { int m_i; };\n"
         "template <> class Box<bool> { bool m_b; };",
         "class Box [public]\n  a -m_i : int\n"},
    });
}

TEST(CppParse, LeftoversBeforeLabelsAndWrappedMembers)
{
    // An unknown macro before "protected:" is no bit-field named "protected",
    // and a wrapped declaration goes with its ignored macro whole.
    ExpectFileClasses<AX_CppScan, AX_CppParse>("leftovers.h",
                                               "class wxFontPicker [public] : public wxPickerBase\n"
                                               "  a #m_dialog : Dialog*\n"
                                               "  a #m_flags : int\n"
                                               "  a -m_ready : bool\n"
                                               "  c +wxFontPicker()\n"
                                               "  o +Lookup(name : const wxString&) : bool {frozen}\n"
                                               "  o +SetSize(w : int, h : int) : void\n",
                                               {"WXDLLIMPEXP_CORE", "wxDEPRECATED()", "wxDEPRECATED_MSG()"});
    ExpectClasses<AX_CppScan, AX_CppParse>({
        {"class A { LEFT(x, (y)) MORE\nprivate: int a; };", "class A [public]\n  a -a : int\n"},
        // Only words and groups are leftovers: a declaration before a label stays one.
        {"class A { int b : 2; public: int c; };", "class A [public]\n  a -b : int\n  a +c : int\n"},
    });
    // Other leftovers cannot be told from a declaration: refused at the
    // label, never a member named after it.
    ExpectErrors<AX_CppScan, AX_CppParse>({
        {"class A {\n static LEFT\nprotected:\n Dialog *d;\n};", 3, "protected"},
        {"class A {\n LEFT<T>\nprivate:\n int n;\n};", 3, "private"},
        // A constructor is named after its class; anything else in its shape
        // is a macro the list does not name (wx/generic/textdlgg.h).
        {"class wxTextEntryDialog\n{\npublic:\n    void ForceUpper();\n"
         "    wxDEPRECATED( void SetTextValidator( long style ) );\n};\n",
         5, "wxDEPRECATED"},
        {"class A {\n int n;\n NO_COPY(A)\n};", 3, "NO_COPY"},
        {"class A {\n ~B();\n};", 2, "B"},
    });
}

TEST(CppParse, ErrorsNameLineAndToken)
{
    ExpectErrors<AX_CppScan, AX_CppParse>({
        {"class A {\n  static const int N = 10;\n};", 2, "="},
        {"class A {\n  int a;\n  int b;", 3, "<EOF>"},
        {"class A {\n public\n int x; };", 3, "int"},
        {"class __declspec(dllexport) Foo {\n};", 1, "("},
        {"template <class T {> class C {};", 1, "{"},
        {"class A {\n void f(int a; b) {}\n};", 2, ";"},
        {"class A {\n void f() int;\n};", 2, "int"},
        // Type arguments of a base that do not close.
        {"class D : B<<X\n{\n};", 2, "{"},
        {"class D : public B<int>>, C\n{\n};", 2, "{"},
        {"class D : B<(1 > 2)\n{\n};", 2, "{"},
        // Lines joined at a backslash keep their numbers.
        {"class A {\\\n int \\\n x; \\\n\n static const int N = 10;\n};", 5, "="},
    });
}

TEST(CppParse, HostileInputEnds)
{
    ExpectNestingLimit<AX_CppScan, AX_CppParse>("class A { ");
    // Endless heads that never open a body must not make the tests quadratic.
    std::string heads;
    for (int i = 0; i < 200000; ++i)
        heads += "class template < ";
    const ParseOutcome endless = ParseCpp(heads);
    EXPECT_TRUE(endless.ok); // heads without a body declare nothing, and that is no error
    EXPECT_EQ(endless.classes, "");
    const std::string literal = "class A { const char* s; //= \"" + std::string(1 << 20, 'x') + "\"\n};";
    EXPECT_TRUE(ParseCpp(literal).ok);
}

TEST(CppParse, SurvivesMutatedSources)
{
    const std::string source =
        "template <class T> class EXPORT Box : public Base<T>, private virtual Other {\n"
        "public:\n  Box(int a = f(1, 2));\n  virtual ~Box();\n  T& operator[](int i) const;\n"
        "  static const int max; //= 10\n  void (*cb)(int);\n  int a, *b, c[3];\n"
        "protected:\n  enum E { X };\n  struct S { int z; };\n  void g() { if (a) { b(); } }\n};\n";
    FuzzParser<AX_CppScan, AX_CppParse>(source, 1234u, 20000);
}

TEST(CppParse, LibraryHeaders)
{
    const std::string dir = TESSARON_TEST_DATA "/reverse/";
    const std::vector<std::string> macros = {"SHAPES_EXPORT", "DECLARE_DYNAMIC_CLASS()"};
    ExpectFileClasses<AX_CppScan, AX_CppParse>(
        "circle.h",
        "class Shape [public]\n"
        "  a #m_name : wxString\n"
        "  a #ms_count : int = 0 {static}\n"
        "  c +Shape()\n"
        "  d +~Shape() {virtual}\n"
        "  o +Draw(dc : Canvas&) : void {virtual frozen abstract}\n"
        "  o +HitTest(x : double, y : double, tolerance : double = 0.5) : bool {virtual frozen}\n"
        "  o +GetName() : const wxString& {frozen}\n"
        "  o +SetName(name : const wxString&) : void\n"
        "class Polygon [public] : public Shape, private Storage<T,N> <T, N : int = 4>\n"
        "  a -m_points[N] : T\n"
        "  a -m_cache[4] : double*\n"
        "  a -(*m_callback)(Polygon* self, int event) : void\n"
        "  c +Polygon(points : const T* = NULL) {explicit}\n"
        "  o +operator[](index : int) : T&\n"
        "  o +Draw(dc : Canvas&) : void {frozen inline}\n",
        macros);

    const ParseOutcome buffer = RunParser<AX_CppScan, AX_CppParse>(dir + "buffer.h", {}, true);
    EXPECT_FALSE(buffer.ok);
    EXPECT_EQ(buffer.errorLine, 12);
    EXPECT_EQ(buffer.token, "=");
}

TEST(CppParse, InstalledWxHeaders)
{
    const std::string root = "/usr/include/wx-3.2/wx/";
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "no wxWidgets headers under " << root;
    // The macro list a user would enter for wxWidgets.
    std::vector<std::string> macros;
    std::ifstream list(TESSARON_TEST_DATA "/reverse/wx-macros.txt");
    for (std::string line; std::getline(list, line);)
        macros.push_back(line);
    ASSERT_GT(macros.size(), 50u);
    for (const char* name :
         {"button.h", "panel.h", "frame.h", "listctrl.h", "textctrl.h", "control.h", "toplevel.h", "bitmap.h"})
    {
        const std::string path = root + name;
        if (!std::filesystem::exists(path))
            continue;
        const ParseOutcome outcome = RunParser<AX_CppScan, AX_CppParse>(path, macros, true);
        EXPECT_TRUE(outcome.ok) << path << ":" << outcome.errorLine << " at " << outcome.token;
        EXPECT_NE(outcome.classes.find("class wx"), std::string::npos) << path;
        if (std::string(name) == "button.h")
        {
            // "wxOVERRIDE;" and "wxDECLARE_NO_COPY_CLASS(wxButtonBase);" leave every member whole.
            EXPECT_EQ(outcome.classes, "class wxButtonBase [public] : public wxAnyButton\n  c +wxButtonBase()\n"
                                       "  o +SetAuthNeeded(show : bool = true) : void\n"
                                       "  o +GetAuthNeeded() : bool {frozen}\n  o +SetDefault() : wxWindow* {virtual}\n"
                                       "  o +GetDefaultSize(win : wxWindow* = NULL) : wxSize {static}\n");
        }
    }
}

TEST(CppParse, InstalledWxHeadersKeepMembersWhole)
{
    const std::string root = "/usr/include/wx-3.2/wx/";
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "no wxWidgets headers under " << root;
    auto macros = std::make_shared<AX_IgnoredMacros>();
    std::set<std::string> macroNames;
    std::ifstream list(TESSARON_TEST_DATA "/reverse/wx-macros.txt");
    for (std::string line; std::getline(list, line);)
    {
        macros->Add(line);
        macroNames.insert(
            line.size() > 2 && line.compare(line.size() - 2, 2, "()") == 0 ? line.substr(0, line.size() - 2) : line);
    }
    // A header read as a success holds no attribute named after an access
    // label and no operation named after an ignored macro.
    const std::set<std::string> accessWords = {"public", "protected", "private"};
    size_t parsed = 0;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (entry.path().extension() != ".h")
            continue;
        ++files;
        AX_CppScan scanner;
        scanner.SetIgnoredMacros(macros);
        ASSERT_TRUE(scanner.ReadFile(wxString::FromUTF8(entry.path().string())));
        AX_CppParse parser(&scanner);
        if (!parser.Parse())
            continue;
        ++parsed;
        for (const auto& cls : parser.GetClasses())
        {
            for (const auto& attribute : cls->GetAttributes())
                EXPECT_EQ(accessWords.count(attribute->GetName()), 0u)
                    << entry.path() << ": " << cls->GetName() << "::" << attribute->GetName();
            for (const auto& operation : cls->GetOperations())
                EXPECT_EQ(macroNames.count(operation->GetName()), 0u)
                    << entry.path() << ": " << cls->GetName() << "::" << operation->GetName();
        }
    }
    // The share that parses only grows: 664 of the 728 headers of wx 3.2.2
    // (638 before macro argument lists were read with their brackets).
    EXPECT_GE(parsed * 100, files * 91) << parsed << " of " << files;
}

// Lines of the installed wx 3.2 headers that read as a success but lost or
// garbled members; each source is cut from the header named.
TEST(CppParse, RealHeaderLinesGiveOneMemberPerSignature)
{
    const std::vector<std::string> macros = {"WXDLLIMPEXP_CORE", "WXDLLIMPEXP_BASE", "WXUNUSED()"};
    const ClassCase cases[] = {
        // wx/caret.h: a class in both branches of an #if is one class with
        // the members of both; the constructors differ only in a name.
        {"#ifdef wxHAS_CARET_USING_OVERLAYS\nclass WXDLLIMPEXP_CORE wxCaretSuspend\n{\npublic:\n"
         "    wxCaretSuspend(wxWindow *WXUNUSED(win)) {}\n};\n#else\n"
         "class WXDLLIMPEXP_CORE wxCaretSuspend\n{\npublic:\n    wxCaretSuspend(wxWindow *win)\n"
         "    {\n        m_caret = win->GetCaret();\n    }\n    ~wxCaretSuspend() { }\nprivate:\n"
         "    wxCaret *m_caret;\n    bool m_show;\n};\n#endif\n",
         "class wxCaretSuspend [public]\n  a -m_caret : wxCaret*\n  a -m_show : bool\n"
         "  c +wxCaretSuspend(_n1 : wxWindow*)\n  d +~wxCaretSuspend()\n"},
        // wx/window.h: a member declared in both branches, beside overloads.
        {"class wxWindowBase\n{\npublic:\n#ifdef wxHAS_DPI_INDEPENDENT_PIXELS\n"
         "    static wxSize FromDIP(const wxSize& sz, const wxWindowBase* WXUNUSED(w))\n    {\n        return sz;\n"
         "    }\n#else\n    static wxSize FromDIP(const wxSize& sz, const wxWindowBase* w);\n#endif\n"
         "    static int FromDIP(int d, const wxWindowBase* w)\n    {\n        return d;\n    }\n"
         "    wxSize FromDIP(const wxSize& sz) const { return FromDIP(sz, this); }\n};\n",
         "class wxWindowBase [public]\n  o +FromDIP(sz : const wxSize&, _n2 : const wxWindowBase*) : wxSize {static}\n"
         "  o +FromDIP(d : int, w : const wxWindowBase*) : int {static}\n"
         "  o +FromDIP(sz : const wxSize&) : wxSize {frozen}\n"},
        // wx/window.h: using-declarations and aliases are no attributes.
        {"class wxWindowBase : public wxEvtHandler\n{\npublic:\n    using wxEvtHandler::ProcessEvent;\n"
         "    using wxEvtHandler::QueueEvent;\n    using Base = wxEvtHandler;\n    bool m_shown;\n};\n",
         "class wxWindowBase [public] : public wxEvtHandler\n  a +m_shown : bool\n"},
        // wx/window.h: "= 0" in one branch of an #ifdef ends one operation.
        {"class wxWindowBase\n{\npublic:\n    virtual void DragAcceptFiles(bool accept)\n#ifdef __WXMSW__\n"
         "    = 0\n#endif // __WXMSW__\n    ;\n    int m_n;\n};\n",
         "class wxWindowBase [public]\n  a +m_n : int\n  o +DragAcceptFiles(accept : bool) : void {virtual}\n"},
        // wx/stream.h: an explicit constructor with an initializer list.
        {"class wxInputStreamPeeker\n{\npublic:\n    explicit wxInputStreamPeeker(wxInputStream& stream)\n"
         "        : m_stream(stream),\n          m_ofsOrig(stream.IsSeekable() ? stream.TellI() : wxInvalidOffset)\n"
         "    {\n    }\n};\n",
         "class wxInputStreamPeeker [public]\n  c +wxInputStreamPeeker(stream : wxInputStream&) {explicit}\n"},
        // wx/stream.h: member templates; the overload for const methods keeps its "const".
        {"class wxInputStreamPeeker\n{\npublic:\n    template <typename R, typename T>\n"
         "    R CallIfCanSeek(R (T::*func)(wxInputStream&), T* obj)\n    {\n        return R(0);\n    }\n"
         "    template <typename R, typename T>\n    R CallIfCanSeek(R (T::*func)(wxInputStream&) const, const T* "
         "obj)\n"
         "    {\n        return R(0);\n    }\n};\n",
         "class wxInputStreamPeeker [public]\n  o +CallIfCanSeek(_n1 : R(T::*func)(wxInputStream&), obj : T*) : R\n"
         "  o +CallIfCanSeek(_n1 : R(T::*func)(wxInputStream&) const, obj : const T*) : R\n"},
    };
    for (const ClassCase& c : cases)
    {
        const ParseOutcome outcome = ParseCpp(c.source, macros);
        EXPECT_TRUE(outcome.ok) << c.source << "\nline " << outcome.errorLine << " at " << outcome.token;
        EXPECT_EQ(outcome.classes, c.classes) << c.source;
    }
    // wx/artprov.h: a macro the list does not name that wraps a whole
    // declaration is refused at the macro's name; in a parameter list, a
    // declaration is refused where it starts.
    ExpectErrors<AX_CppScan, AX_CppParse>({
        {"class wxArtProvider\n{\npublic:\n    wxDEPRECATED( static void Insert(wxArtProvider *provider) );\n};\n", 4,
         "wxDEPRECATED"},
        {"class wxArtProvider\n{\npublic:\n    void Insert(static wxArtProvider *provider);\n};\n", 4, "static"},
    });
}
