// The plain C parser: globals, structs, functions, errors and hostile input.
#include "ParseHelpers.h"

#include "reverse/c/LegacyCParse.h"
#include "reverse/c/LegacyCScan.h"

#include <gtest/gtest.h>

TEST(LegacyCParse, GlobalsAndStructs)
{
    ExpectClasses<AX_LegacyCScan, AX_LegacyCParse>({
        {"", "class LGlobal [public]\n"},
        {"/* only */\n#include <stdio.h>\n// comments\n", "class LGlobal [public]\n"},
        {"static int count = 0;", "class LGlobal [public]\n  a +count : int = 0 {static}\n"},
        // A line that ends in a backslash joins the next one, as C reads it.
        {"unsig\\\nned n; // C:\\temp\\\nint lost;\nlong \\ \n m;",
         "class LGlobal [public]\n  a +n : unsigned\n  a +m : long\n"},
        {"extern \"C\" { int f(void); }", "class LGlobal [public]\n  o +f() : int\n"},
        // A linkage specification on one declaration is neither type nor storage class.
        {"extern \"C++\" char *strchr(char *s, int c);\nextern \"C\" int g;\nextern int h;",
         "class LGlobal [public]\n  a +g : int\n  a +h : int {extern}\n  o +strchr(s : char*, c : int) : char*\n"},
        {"int printf(const char *format, ...);",
         "class LGlobal [public]\n  o +printf(format : const char*, ...) : int\n"},
        {"typedef struct { int x; int y; } Point;",
         "class LGlobal [public]\nclass Point [public]\n  a +x : int\n  a +y : int\n"},
        {"typedef struct tag { int x; } Alias;", "class LGlobal [public]\nclass tag [public]\n  a +x : int\n"},
        {"struct point { int x; };\nint p;",
         "class LGlobal [public]\n  a +p : int\nclass point [public]\n  a +x : int\n"},
        // A typedef of a struct that is defined elsewhere is no variable.
        {"typedef struct list list_t;\nstruct list { int v; };",
         "class LGlobal [public]\nclass list [public]\n  a +v : int\n"},
        {"typedef unsigned int UINT; typedef void (*fp_t)(int); enum color { RED, GREEN } c;",
         "class LGlobal [public]\n"},
        {"int (*handler)(int);", "class LGlobal [public]\n  o +(*handler)(_n1 : int) : int\n"},
        {"int f(a, b) int a; char *b; { return a; }", "class LGlobal [public]\n  o +f(a : int, b : char*) : int\n"},
        {"int f(void)\n#ifdef X\n{ return 1; }\n#endif\nint g;",
         "class LGlobal [public]\n  a +g : int\n  o +f() : int\n"},
        {"int a, *b, c[3]; const char *s; char buf[80];",
         "class LGlobal [public]\n  a +a : int\n  a +b : int*\n  a +c[3] : int\n  a +s : const char*\n"
         "  a +buf[80] : char\n"},
        {"void qsort(void *base, unsigned long n, int (*cmp)(const void *, const void *));",
         "class LGlobal [public]\n  o +qsort(base : void*, n : unsigned long, "
         "(*cmp)(const void *, const void *) : int) : void\n"},
        {"static void f(int x[]) { }", "class LGlobal [public]\n  o +f(x[] : int) : void {static}\n"},
        {"int f(unsigned long);", "class LGlobal [public]\n  o +f(long : unsigned) : int\n"},
        {"struct ops { int (*open)(const char *path); void (*close)(void); };",
         "class LGlobal [public]\nclass ops [public]\n  a +(*open)(const char *path) : int\n"
         "  a +(*close)(void) : void\n"},
        {"struct node { struct node *next; double value; };",
         "class LGlobal [public]\nclass node [public]\n  a +next : struct node*\n  a +value : double\n"},
        // The first declarator names a struct without a tag.
        {"typedef struct { int x; } A, *PA;", "class LGlobal [public]\nclass A [public]\n  a +x : int\n"},
        {"typedef struct { int x; } *PB, B;", "class LGlobal [public]\nclass PB [public]\n  a +x : int\n"},
        // A bit-field is named by its name, its width dropped.
        {"struct flags { unsigned int ready : 1; int a : 2, b : (1 + 2); char c; };",
         "class LGlobal [public]\nclass flags [public]\n  a +ready : unsigned int\n  a +a : int\n  a +b : int\n"
         "  a +c : char\n"},
        // A comment that starts on a directive line ends the directive at its end.
        {"#define MODE 8 /* can be OR'ed with\n   MODE_X */\nint mode;", "class LGlobal [public]\n  a +mode : int\n"},
        // One word before "(" names the function (C's missing type is int).
        {"f(x) int x; { return x; }", "class LGlobal [public]\n  o +f(x : int) : int\n"},
    });
}

TEST(LegacyCParse, IgnoredMacros)
{
    const ParseOutcome outcome = RunParser<AX_LegacyCScan, AX_LegacyCParse>(
        "API(int) open_file(const char *name);\nAPI(void) close_file(int fd) DEPRECATED;\n", {"API()", "DEPRECATED"});
    EXPECT_TRUE(outcome.ok) << outcome.errorLine << " " << outcome.token;
    // The macro hid the return types: unknown, not C's missing int.
    EXPECT_EQ(outcome.classes, "class LGlobal [public]\n  o +open_file(name : const char*)\n"
                               "  o +close_file(fd : int)\n");
    // string.h: the ";" after a macro's argument list ends the declaration;
    // a macro statement leaves an empty one; C++ overloads stand in a block
    // of their own.
    const ParseOutcome strings = RunParser<AX_LegacyCScan, AX_LegacyCParse>(
        "extern void *memcpy (void *__dest, const void *__src,\n\t\t     size_t __n) __THROW __nonnull ((1, 2));\n"
        "DECLARE(x);\nextern \"C++\"\n{\nextern void *memmove (void *__dest, const void *__src, size_t __n)\n"
        "     __THROW __nonnull ((1, 2));\n}\n",
        {"__THROW", "__nonnull()", "DECLARE()"});
    EXPECT_TRUE(strings.ok) << strings.errorLine << " " << strings.token;
    EXPECT_EQ(
        strings.classes,
        "class LGlobal [public]\n  o +memcpy(__dest : void*, __src : const void*, __n : size_t) : void* {extern}\n"
        "  o +memmove(__dest : void*, __src : const void*, __n : size_t) : void* {extern}\n");
}

TEST(LegacyCParse, ReturnTypesHiddenByMacros)
{
    // Unknown (empty), never int, also behind several macros in a row; the
    // struct typedef declares no class.
    ExpectFileClasses<AX_LegacyCScan, AX_LegacyCParse>("xmlparse.h",
                                                       "class LGlobal [public]\n"
                                                       "  o +XML_ParserCreate(encoding : const XML_Char*)\n"
                                                       "  o +XML_SetUserData(parser : XML_Parser, userData : void*)\n"
                                                       "  o +XML_GetErrorCode(parser : XML_Parser)\n"
                                                       "  o +XML_ErrorString(code : int)\n"
                                                       "  o +XML_MemMalloc(parser : XML_Parser, size : size_t)\n",
                                                       {"XMLPARSEAPI()", "XML_ATTR_MALLOC", "XML_ATTR_ALLOC_SIZE()"});
    const ParseOutcome outcome = RunParser<AX_LegacyCScan, AX_LegacyCParse>(
        "API(char) *name_of(int id);\nDEPRECATED long size(void);\n*first(int n);\n", {"API()", "DEPRECATED"});
    EXPECT_TRUE(outcome.ok) << outcome.errorLine << " " << outcome.token;
    // A star after the macro points to the unknown type; a type written out
    // after a macro stays; without a macro the missing type is int.
    EXPECT_EQ(outcome.classes, "class LGlobal [public]\n  o +name_of(id : int)\n"
                               "  o +size() : long\n  o +first(n : int) : int*\n");
}

TEST(LegacyCParse, ErrorsNameLineAndToken)
{
    ExpectErrors<AX_LegacyCScan, AX_LegacyCParse>({
        {"int a;\nint b; } int c;", 2, "}"},
        {"union u {\n int a; };", 1, "{"},
        {"struct s *make(void) { return 0; }", 1, "*"},
        {"struct a {\n struct b { int x; } y;\n};", 2, "{"},
        {"int x = max(a, b);", 1, ")"},
        {"struct s {\n int a;\n int b;", 3, "<EOF>"},
        {"extern \"C\" {\n int f(void);\n", 3, "<EOF>"},
    });
}

TEST(LegacyCParse, RealFile)
{
    ExpectFileClasses<AX_LegacyCScan, AX_LegacyCParse>(
        "queue.c", "class LGlobal [public]\n"
                   "  a +queue_count : int = 0 {static}\n"
                   "  a +queue_names : const char* = { \"first\", \"second,third\" }\n"
                   "  o +queue_create(capacity : size_t) : queue*\n"
                   "  o +queue_push(q : queue*, job : const job_t*) : int\n"
                   "  o +queue_drain(q : queue*, (*visit)(void *ctx, job_t *job) : int, ctx : void*) : void {static}\n"
                   // The tag names the class, not the alias.
                   "class job [public]\n"
                   "  a +id : int\n"
                   "  a +name[32] : char\n"
                   "  a +(*run)(void *ctx) : void\n"
                   "class queue [public]\n"
                   "  a +jobs : job_t*\n"
                   "  a +head : size_t\n"
                   "  a +tail : size_t\n");
}

TEST(LegacyCParse, HostileInputEnds)
{
    ExpectNestingLimit<AX_LegacyCScan, AX_LegacyCParse>("extern \"C\" { ");
    const std::string source =
        "#include <stdio.h>\nextern \"C\" {\nstatic int count = 0;\ntypedef struct { int x; } P;\n"
        "struct s { char *name; int v[4]; };\nint f(a, b) int a; char *b; { return 0; }\n"
        "void g(int (*cb)(int), ...);\nenum e { A, B };\n}\n";
    FuzzParser<AX_LegacyCScan, AX_LegacyCParse>(source, 5u, 20000);
}

// Lines of expat.h (read with its export macros listed) that were garbled.
TEST(LegacyCParse, RealHeaderLines)
{
    const std::vector<std::string> macros = {"XMLPARSEAPI()", "XMLCALL"};
    const ClassCase cases[] = {
        // A declaration of a struct tag only declares no variable.
        {"struct XML_ParserStruct;\ntypedef struct XML_ParserStruct *XML_Parser;\n", "class LGlobal [public]\n"},
        // A sole "void" declares no parameter.
        {"int XML_ExpatVersionNumber(void);\nXMLPARSEAPI(void)\nXML_ParserFree(XML_Parser parser);\n",
         "class LGlobal [public]\n  o +XML_ExpatVersionNumber() : int\n  o +XML_ParserFree(parser : XML_Parser)\n"},
        // Function-pointer fields keep the blanks of their parameter lists.
        {"typedef struct {\n  void *(*malloc_fcn)(size_t size);\n  void *(*realloc_fcn)(void *ptr, size_t size);\n"
         "  void (*free_fcn)(void *ptr);\n} XML_Memory_Handling_Suite;\n",
         "class LGlobal [public]\nclass XML_Memory_Handling_Suite [public]\n  a +(*malloc_fcn)(size_t size) : void*\n"
         "  a +(*realloc_fcn)(void *ptr, size_t size) : void*\n  a +(*free_fcn)(void *ptr) : void\n"},
    };
    for (const ClassCase& c : cases)
    {
        const ParseOutcome outcome = RunParser<AX_LegacyCScan, AX_LegacyCParse>(c.source, macros);
        EXPECT_TRUE(outcome.ok) << c.source << "\nline " << outcome.errorLine << " at " << outcome.token;
        EXPECT_EQ(outcome.classes, c.classes) << c.source;
    }
}
