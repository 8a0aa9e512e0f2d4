// Analyses every wxWidgets header with the C++ parser: files, classes, MB/s.
#include "reverse/cpp/CppParse.h"
#include "reverse/cpp/CppScan.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const HeaderRoot = "/usr/include/wx-3.2/wx";

struct Corpus
{
    std::vector<std::string> texts;
    std::vector<std::string> macros; // every WXDLLIMPEXP_* name met
    size_t bytes = 0;
};

void CollectExportMacros(const std::string& text, std::set<std::string>& names)
{
    for (size_t pos = text.find("WXDLLIMPEXP_"); pos != std::string::npos; pos = text.find("WXDLLIMPEXP_", pos + 1))
    {
        size_t end = pos;
        while (end < text.size() && (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        names.insert(text.substr(pos, end - pos));
    }
}

const Corpus& LoadCorpus()
{
    static Corpus corpus;
    if (!corpus.texts.empty() || !std::filesystem::is_directory(HeaderRoot))
        return corpus;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HeaderRoot))
    {
        if (entry.path().extension() != ".h")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        corpus.bytes += corpus.texts.back().size();
        CollectExportMacros(corpus.texts.back(), names);
    }
    corpus.macros.assign(names.begin(), names.end());
    return corpus;
}

void BM_ParseWxHeaders(benchmark::State& state)
{
    const Corpus& corpus = LoadCorpus();
    if (corpus.texts.empty())
    {
        state.SkipWithError("no headers under /usr/include/wx-3.2/wx (install libwxgtk3.2-dev)");
        return;
    }
    size_t classes = 0;
    size_t parsed = 0;
    for (auto _ : state)
    {
        classes = 0;
        parsed = 0;
        for (const std::string& text : corpus.texts)
        {
            AX_CppScan scanner;
            for (const std::string& macro : corpus.macros)
                scanner.AddIgnoredMacro(macro);
            scanner.SetText(text);
            AX_CppParse parser(&scanner);
            parsed += parser.Parse() ? 1 : 0;
            classes += parser.GetClasses().size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    state.counters["files"] = static_cast<double>(corpus.texts.size());
    state.counters["parsed"] = static_cast<double>(parsed);
    state.counters["classes"] = static_cast<double>(classes);
}
BENCHMARK(BM_ParseWxHeaders)->Unit(benchmark::kMillisecond);
} // namespace
