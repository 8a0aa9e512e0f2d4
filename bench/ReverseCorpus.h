// The installed wxWidgets headers and the macro list a user would enter for them,
// read and parsed as the C++ analysis does; shared by the reverse benchmarks.
#pragma once

#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline const char* const ReverseHeaderRoot = "/usr/include/wx-3.2/wx";

struct ReverseCorpus
{
    std::vector<std::string> paths;
    // The macro list, built once for every scanner (as one analysis run does).
    std::shared_ptr<const AX_IgnoredMacros> macros;
};

// Empty paths when the headers are not installed (libwxgtk3.2-dev).
inline const ReverseCorpus& LoadReverseCorpus()
{
    static ReverseCorpus corpus;
    if (!corpus.paths.empty() || !std::filesystem::is_directory(ReverseHeaderRoot))
        return corpus;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ReverseHeaderRoot))
        if (entry.path().extension() == ".h")
            corpus.paths.push_back(entry.path().string());
    std::sort(corpus.paths.begin(), corpus.paths.end());
    auto macros = std::make_shared<AX_IgnoredMacros>();
    std::ifstream list(TESSARON_TEST_DATA "/reverse/wx-macros.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            macros->Add(line);
    corpus.macros = std::move(macros);
    return corpus;
}

struct ReverseOutcome
{
    size_t parsed = 0;
    size_t classes = 0;
};

// Reads and parses every header; with listFailures each failing header is
// printed with the line and token of its error. onParsed, when given, sees
// each header that parses with its parser.
inline ReverseOutcome
ParseReverseCorpus(const ReverseCorpus& corpus, bool listFailures,
                   const std::function<void(const std::string& path, const AX_CppParse& parser)>& onParsed = {})
{
    ReverseOutcome outcome;
    for (const std::string& path : corpus.paths)
    {
        AX_CppScan scanner;
        scanner.SetIgnoredMacros(corpus.macros);
        if (!scanner.ReadFile(wxString::FromUTF8(path)))
            continue;
        AX_CppParse parser(&scanner);
        const bool ok = parser.Parse();
        outcome.parsed += ok ? 1 : 0;
        outcome.classes += parser.GetClasses().size();
        if (ok && onParsed)
            onParsed(path, parser);
        if (!ok && listFailures)
            std::printf("%s:%d: at '%s'\n", path.c_str(), scanner.GetErrorLine(), scanner.GetToken().c_str());
    }
    return outcome;
}
