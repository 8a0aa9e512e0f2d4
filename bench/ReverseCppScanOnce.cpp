// One pass of the C++ analysis over the installed wxWidgets headers, as a whole
// process to time beside another tool: prints how many headers parse.
//
// Run by hand from the build folder: bench/ReverseCppScanOnce [--failures | --members]
// (--failures lists each failing header with the line and token of its error;
// --members lists every class read with its members' texts, to compare two
// builds).
#include "ReverseCorpus.h"

#include <cstdio>
#include <cstring>

namespace
{
void PrintMembers(const std::string& path, const AX_CppParse& parser)
{
    for (const auto& cls : parser.GetClasses())
    {
        std::printf("%s: class %s\n", path.c_str(), cls->GetName().c_str());
        for (const auto& attribute : cls->GetAttributes())
            std::printf("  %s\n", attribute->GetUmlText().c_str());
        for (const auto& operation : cls->GetOperations())
            std::printf("  %s\n", operation->GetUmlText().c_str());
    }
}
} // namespace

int main(int argc, char** argv)
{
    const ReverseCorpus& corpus = LoadReverseCorpus();
    if (corpus.paths.empty())
    {
        std::fprintf(stderr, "no headers under %s (install libwxgtk3.2-dev)\n", ReverseHeaderRoot);
        return 1;
    }
    const bool listFailures = argc > 1 && std::strcmp(argv[1], "--failures") == 0;
    if (argc > 1 && std::strcmp(argv[1], "--members") == 0)
    {
        ParseReverseCorpus(corpus, false, PrintMembers);
        return 0;
    }
    const ReverseOutcome outcome = ParseReverseCorpus(corpus, listFailures);
    std::printf("parsed %zu of %zu headers, %zu classes\n", outcome.parsed, corpus.paths.size(), outcome.classes);
    return 0;
}
