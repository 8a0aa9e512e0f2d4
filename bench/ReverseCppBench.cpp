// Analyses every installed wxWidgets header with the C++ parser and the macro
// list a user would enter, side by side with `ctags -R` on the same files.
//
// Run by hand from the build folder:
//   bench/ReverseCppBench
// (needs libwxgtk3.2-dev for the headers and universal-ctags for the second
// benchmark). BM_ParseWxHeaders reports the share of headers that parse;
// BM_AgainstCtags reports the CPU seconds of both and ours/ctags as "ratio".
// The argument repeats the whole set of headers 1, 4 or 16 times. With
// TESSARON_LIST_FAILURES set, the headers that fail are printed with the
// line and token of their error.
#include "ReverseCorpus.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace
{
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// An empty file of the benchmark's own in the temporary folder, removed with
// it: ctags writes its tags there, as it refuses to overwrite a file that is
// not its own tag file (such as /dev/null).
class TagFile
{
public:
    TagFile()
    {
        std::string name = (std::filesystem::temp_directory_path() / "tessaron-ctags-XXXXXX").string();
        const int fd = mkstemp(name.data());
        if (fd < 0)
            return;
        close(fd);
        m_path = name;
    }
    ~TagFile()
    {
        if (!m_path.empty())
            unlink(m_path.c_str());
    }
    TagFile(const TagFile&) = delete;
    TagFile& operator=(const TagFile&) = delete;
    // Empty when no file could be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Runs ctags over the headers (as C++, into tags); false when it cannot be
// started or fails.
bool RunCtags(const TagFile& tags)
{
    std::vector<std::string> words = {"ctags",          "-R", "-f", tags.Path(), "--languages=C++", "--langmap=C++:+.h",
                                      ReverseHeaderRoot};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "ctags", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ParseWxHeaders(benchmark::State& state)
{
    const ReverseCorpus& corpus = LoadReverseCorpus();
    if (corpus.paths.empty())
    {
        state.SkipWithError("no headers under /usr/include/wx-3.2/wx (install libwxgtk3.2-dev)");
        return;
    }
    ReverseOutcome outcome;
    for (auto _ : state)
        for (int64_t round = 0; round < state.range(0); ++round)
            outcome = ParseReverseCorpus(corpus, false);
    state.counters["files"] = static_cast<double>(corpus.paths.size());
    state.counters["parsed"] = static_cast<double>(outcome.parsed);
    state.counters["share%"] = 100.0 * static_cast<double>(outcome.parsed) / static_cast<double>(corpus.paths.size());
    state.counters["classes"] = static_cast<double>(outcome.classes);
    // Google Benchmark may run this more than once; the list is printed once.
    static bool listed = false;
    if (!listed && std::getenv("TESSARON_LIST_FAILURES"))
        ParseReverseCorpus(corpus, listed = true);
}
BENCHMARK(BM_ParseWxHeaders)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_AgainstCtags(benchmark::State& state)
{
    const ReverseCorpus& corpus = LoadReverseCorpus();
    if (corpus.paths.empty())
    {
        state.SkipWithError("no headers under /usr/include/wx-3.2/wx (install libwxgtk3.2-dev)");
        return;
    }
    double ours = 0;
    double theirs = 0;
    const TagFile tags;
    if (tags.Path().empty())
    {
        state.SkipWithError("no temporary file for ctags's tags");
        return;
    }
    for (auto _ : state)
    {
        const double start = ProcessCpuSeconds();
        for (int64_t round = 0; round < state.range(0); ++round)
            benchmark::DoNotOptimize(ParseReverseCorpus(corpus, false));
        ours += ProcessCpuSeconds() - start;
        const double childStart = ChildrenCpuSeconds();
        for (int64_t round = 0; round < state.range(0); ++round)
        {
            if (!RunCtags(tags))
            {
                state.SkipWithError("ctags could not be run (install universal-ctags)");
                return;
            }
        }
        theirs += ChildrenCpuSeconds() - childStart;
    }
    state.counters["ours_cpu_s"] = ours;
    state.counters["ctags_cpu_s"] = theirs;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_AgainstCtags)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
