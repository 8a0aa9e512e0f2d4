// Generating C++ for classes with ten attributes and ten operations each, new and with user blocks present.
#include "codegen/cpp/GeneModuleCpp.h"

#include "model/settings/ConfigHandler.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<AX_GeneClass> MakeClasses(int count)
{
    wxString attributes, operations;
    for (int i = 0; i < 10; ++i) {
        attributes << "- field" << i << " : int = " << i << "\n";
        operations << "+ method" << i << "(a : int, b : double = 1.5) : int\n";
    }
    std::vector<AX_GeneClass> classes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        AX_GeneClass& cls = classes[static_cast<size_t>(i)];
        cls.shapeId = i + 1;
        cls.name = wxString::Format("Class%d", i);
        cls.SetMemberTexts(attributes, operations, "");
    }
    return classes;
}

struct BenchFolder
{
    std::string path;
    BenchFolder()
    {
        char name[] = "/tmp/tessaron-codegen-bench-XXXXXX";
        path = ::mkdtemp(name) ? name : "/tmp";
    }
    ~BenchFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
};

void Generate(AX_GeneModuleCpp& generator, const std::vector<AX_GeneClass>& classes, benchmark::State& state)
{
    for (const AX_GeneClass& cls : classes) {
        if (!generator.WriteHeader(cls) || !generator.WriteSource(cls))
            state.SkipWithError("generation failed");
    }
}

// Fresh files each round, in a new folder of their own.
void BM_GenerateCpp(benchmark::State& state)
{
    const auto classes = MakeClasses(static_cast<int>(state.range(0)));
    AX_ConfigHandler config;
    BenchFolder folder;
    int round = 0;
    for (auto _ : state) {
        config.sourceDir = wxString::Format("%s/round%d", folder.path, ++round);
        AX_GeneModuleCpp generator(config);
        Generate(generator, classes, state);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every file exists with its user blocks: each round reads and keeps them.
void BM_RegenerateCpp(benchmark::State& state)
{
    const auto classes = MakeClasses(static_cast<int>(state.range(0)));
    AX_ConfigHandler config;
    BenchFolder folder;
    config.sourceDir = folder.path;
    AX_GeneModuleCpp generator(config);
    Generate(generator, classes, state);
    for (auto _ : state)
        Generate(generator, classes, state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_GenerateCpp)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RegenerateCpp)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);
