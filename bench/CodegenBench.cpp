// Generating C++ for 1,000 x 1, 4 and 16 classes with ten attributes and ten operations each: new files replaced
// one by one or in a batch, and regenerating them with their user blocks present.
#include "BenchFolder.h"
#include "BenchScale.h"

#include "codegen/cpp/GeneModuleCpp.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr int kClasses = 1000;

std::vector<AX_GeneClass> MakeClasses(int count)
{
    wxString attributes, operations;
    for (int i = 0; i < 10; ++i)
    {
        attributes << "- field" << i << " : int = " << i << "\n";
        operations << "+ method" << i << "(a : int, b : double = 1.5) : int\n";
    }
    std::vector<AX_GeneClass> classes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        AX_GeneClass& cls = classes[static_cast<size_t>(i)];
        cls.shapeId = i + 1;
        cls.name = wxString::Format("Class%d", i);
        cls.SetMemberTexts(attributes, operations, "");
    }
    return classes;
}

// Writes header and body of every class; with a batch, they replace their
// targets when it commits.
void Generate(AX_GeneModuleCpp& generator, const std::vector<AX_GeneClass>& classes, AX_ReplaceBatch* batch,
              benchmark::State& state)
{
    generator.SetBatch(batch);
    for (const AX_GeneClass& cls : classes)
    {
        if (!generator.WriteHeader(cls) || !generator.WriteSource(cls))
            state.SkipWithError("generation failed");
    }
    if (batch && !batch->Commit())
        state.SkipWithError("replacing the files failed");
}

void GenerateNew(benchmark::State& state, bool batched)
{
    const int count = kClasses * static_cast<int>(state.range(0));
    const auto classes = MakeClasses(count);
    AX_ConfigHandler config;
    BenchFolder folder;
    int round = 0;
    for (auto _ : state)
    {
        config.sourceDir = wxString::FromUTF8(folder.Path()) << "/round" << ++round;
        AX_GeneModuleCpp generator(config);
        AX_ReplaceBatch batch;
        Generate(generator, classes, batched ? &batch : nullptr, state);
    }
    state.counters["classes"] = count;
}

// Fresh files each round, in a new folder, each file replaced (and synced) on its own.
void BM_GenerateCppOneByOne(benchmark::State& state)
{
    GenerateNew(state, false);
}

// The same in one batch, as the code manager generates a diagram.
void BM_GenerateCpp(benchmark::State& state)
{
    GenerateNew(state, true);
}

// Every file exists with its user blocks: each round reads and keeps them.
void Regenerate(benchmark::State& state, bool batched)
{
    const auto classes = MakeClasses(kClasses * static_cast<int>(state.range(0)));
    AX_ConfigHandler config;
    BenchFolder folder;
    config.sourceDir = wxString::FromUTF8(folder.Path());
    AX_GeneModuleCpp generator(config);
    AX_ReplaceBatch first;
    Generate(generator, classes, &first, state);
    for (auto _ : state)
    {
        AX_ReplaceBatch batch;
        Generate(generator, classes, batched ? &batch : nullptr, state);
    }
    state.counters["classes"] = static_cast<double>(classes.size());
}

void BM_RegenerateCppOneByOne(benchmark::State& state)
{
    Regenerate(state, false);
}

void BM_RegenerateCpp(benchmark::State& state)
{
    Regenerate(state, true);
}

} // namespace

BENCHMARK(BM_GenerateCppOneByOne)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GenerateCpp)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RegenerateCppOneByOne)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RegenerateCpp)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
