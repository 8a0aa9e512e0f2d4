// Runs a source parser on a text or file and describes its classes as text,
// so tests compare whole results in one string.
#pragma once

#include "reverse/analysis/Class.h"

#include "model/scan/LexScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One line per class ("kind name [modifiers] : bases | interfaces <params>")
// followed by one indented line per member: "a" attribute, "c" constructor,
// "d" destructor, "o" other operation, each with its UML text.
std::string DescribeClasses(const AN_ClassList& classes);

struct ParseOutcome
{
    bool ok = false;
    int errorLine = 0;
    std::string token; // the current token at the end ("<EOF>" for the end token)
    std::string classes;
};

// Loads text (or, when fromFile, the file at that path) into a fresh scanner
// with the given ignored macros and parses it.
template <class Scan, class Parse>
ParseOutcome RunParser(const std::string& text, const std::vector<std::string>& macros = {}, bool fromFile = false)
{
    Scan scanner;
    for (const std::string& macro : macros)
        scanner.AddIgnoredMacro(macro);
    if (fromFile)
    {
        if (!scanner.ReadFile(wxString::FromUTF8(text)))
            return {};
    }
    else
        scanner.SetText(text);
    Parse parser(&scanner);
    ParseOutcome outcome;
    outcome.ok = parser.Parse();
    outcome.errorLine = outcome.ok ? 0 : scanner.GetErrorLine();
    const std::string token = scanner.GetToken();
    outcome.token = token == AX_EndToken ? "<EOF>" : token;
    outcome.classes = DescribeClasses(parser.GetClasses());
    return outcome;
}

// The bases of the first class text declares, one entry each, then "|" and
// its interfaces: the class description joins them with the very commas that
// a split at the wrong comma leaves behind, so only this tells them apart.
template <class Scan, class Parse>
std::vector<std::string> ReadBaseList(const std::string& text)
{
    Scan scanner;
    scanner.SetText(text);
    Parse parser(&scanner);
    std::vector<std::string> list;
    if (!parser.Parse() || parser.GetClasses().empty())
        return list;
    const AN_Class& cls = *parser.GetClasses().front();
    for (const AN_BaseClass& base : cls.GetBaseClasses())
        list.push_back(base.access.empty() ? base.name : base.access + " " + base.name);
    list.push_back("|");
    for (const std::string& name : cls.GetInterfaces())
        list.push_back(name);
    return list;
}

// A copy of source with a few random cuts, copies and inserted tokens.
std::string MutateSource(const std::string& source, unsigned& state);

// Parses rounds mutants of source; whatever they hold, every parse must come
// back (no crash, no hang), which is all this checks.
template <class Scan, class Parse>
void FuzzParser(const std::string& source, unsigned seed, int rounds)
{
    for (int i = 0; i < rounds; ++i)
        RunParser<Scan, Parse>(MutateSource(source, seed));
}

// A source and the classes it must give.
struct ClassCase
{
    const char* source;
    const char* classes;
};

// A source that must fail, with the error line and the token named.
struct ErrorCase
{
    const char* source;
    int line;
    const char* token;
};

template <class Scan, class Parse>
void ExpectClasses(const std::vector<ClassCase>& cases)
{
    for (const ClassCase& c : cases)
    {
        const ParseOutcome outcome = RunParser<Scan, Parse>(c.source);
        EXPECT_TRUE(outcome.ok) << c.source << "\nline " << outcome.errorLine << " at " << outcome.token;
        EXPECT_EQ(outcome.classes, c.classes) << c.source;
    }
}

template <class Scan, class Parse>
void ExpectErrors(const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& c : cases)
    {
        const ParseOutcome outcome = RunParser<Scan, Parse>(c.source);
        EXPECT_FALSE(outcome.ok) << c.source;
        EXPECT_EQ(outcome.errorLine, c.line) << c.source;
        EXPECT_EQ(outcome.token, c.token) << c.source;
    }
}

// A text that opens `opener` 100000 times without closing it must fail
// cleanly (the nesting limit), not exhaust the stack.
template <class Scan, class Parse>
void ExpectNestingLimit(const std::string& opener)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += opener;
    EXPECT_FALSE((RunParser<Scan, Parse>(deep).ok));
}

// The file tests/data/reverse/<name> must parse to the classes given.
template <class Scan, class Parse>
void ExpectFileClasses(const std::string& name, const std::string& classes, const std::vector<std::string>& macros = {})
{
    const ParseOutcome outcome = RunParser<Scan, Parse>(TESSARON_TEST_DATA "/reverse/" + name, macros, true);
    EXPECT_TRUE(outcome.ok) << name << " line " << outcome.errorLine << " at " << outcome.token;
    EXPECT_EQ(outcome.classes, classes) << name;
}
