// One pass of the C++ analysis over the installed wxWidgets headers, as a whole
// process to time beside another tool: prints how many headers parse.
//
// Run by hand from the build folder: bench/ReverseCppScanOnce [--failures]
// (--failures lists each failing header with the line and token of its error).
#include "ReverseCorpus.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const ReverseCorpus& corpus = LoadReverseCorpus();
    if (corpus.paths.empty())
    {
        std::fprintf(stderr, "no headers under %s (install libwxgtk3.2-dev)\n", ReverseHeaderRoot);
        return 1;
    }
    const bool listFailures = argc > 1 && std::strcmp(argv[1], "--failures") == 0;
    const ReverseOutcome outcome = ParseReverseCorpus(corpus, listFailures);
    std::printf("parsed %zu of %zu headers, %zu classes\n", outcome.parsed, corpus.paths.size(), outcome.classes);
    return 0;
}
