// Writing and reading a diagram-sized clause file: 20,000 shape clauses of about 25 attributes (about 13 MB), read
// also at 4x and 16x.
#include "BenchScale.h"

#include "model/clause/ExprDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int kShapes = 20000;

std::unique_ptr<wxExpr> RegionList(long number, double x, double y)
{
    auto region = std::make_unique<wxExpr>(wxExprList, wxString());
    region->Append(std::make_unique<wxExpr>(wxExprString, wxString::Format("%ld", number)));
    region->Append(std::make_unique<wxExpr>(wxExprString, "X"));
    for (double value : {x, y, 120.5, 84.0, 5.0, 5.0, -1.0, -1.0})
        region->Append(std::make_unique<wxExpr>(value));
    for (long value : {3L, 10L, 74L, 90L, 90L})
        region->Append(std::make_unique<wxExpr>(value));
    region->Append(std::make_unique<wxExpr>(wxExprString, "BLACK"));
    region->Append(std::make_unique<wxExpr>(wxExprString, "BLACK"));
    region->Append(std::make_unique<wxExpr>(100L));
    return region;
}

// A shape clause like those of the diagram files.
std::unique_ptr<wxExpr> ShapeClause(long id)
{
    const double x = 40.5 + (id % 50) * 130.25;
    const double y = 30.0 + (id / 50) * 95.75;
    auto shape = std::make_unique<wxExpr>(wxString("shape"));
    shape->AddAttributeValueString("type", "AX_ClassShape");
    shape->AddAttributeValue("id", id);
    shape->AddAttributeValue("x", x);
    shape->AddAttributeValue("y", y);
    shape->AddAttributeValueString("text_colour", "BLACK");
    shape->AddAttributeValueString("brush_colour", "#FFFFE0");
    auto arcs = std::make_unique<wxExpr>(wxExprList, wxString());
    arcs->Append(std::make_unique<wxExpr>(id + kShapes));
    arcs->Append(std::make_unique<wxExpr>(id + kShapes + 1));
    shape->AddAttributeValue("arcs", std::move(arcs));
    shape->AddAttributeValue("maintain_aspect_ratio", 0);
    shape->AddAttributeValue("neck_length", 10);
    shape->AddAttributeValue("stem_length", 10);
    shape->AddAttributeValue("branch_spacing", 10);
    shape->AddAttributeValue("branch_style", 1);
    shape->AddAttributeValue("region1", RegionList(0, x, y));
    shape->AddAttributeValue("text1", std::make_unique<wxExpr>(wxExprList, wxString()));
    shape->AddAttributeValue("width", 120.5);
    shape->AddAttributeValue("height", 84.0);
    shape->AddAttributeValue("elementId", id * 7);
    shape->AddAttributeValueString("elementName", wxString::Format("Order%ld", id));
    shape->AddAttributeValueString("location", "shop/orders");
    shape->AddAttributeValueString("stereotype", "");
    shape->AddAttributeValue("showAttributes", 1);
    shape->AddAttributeValue("showOperations", 1);
    shape->AddAttributeValueString("comment", "Keeps the \"open\" orders\nof one customer");
    return shape;
}

// The clauses of 20,000 x scale shapes, made once per scale.
const wxExprDatabase& Diagram(int scale = 1)
{
    static std::map<int, std::unique_ptr<wxExprDatabase>> made;
    auto& diagram = made[scale];
    if (!diagram)
    {
        diagram = std::make_unique<wxExprDatabase>();
        diagram->Append(std::make_unique<wxExpr>(wxString("diagram")));
        for (long id = 1; id <= kShapes * scale; ++id)
            diagram->Append(ShapeClause(id));
    }
    return *diagram;
}

std::string BenchPath()
{
    return "/tmp/tessaron-exprbench-" + std::to_string(::getpid()) + ".tdg";
}

void WriteClauseFile(benchmark::State& state)
{
    const wxExprDatabase& diagram = Diagram();
    const std::string path = BenchPath();
    const int64_t bytes = int64_t(diagram.WriteToString().size());
    for (auto _ : state)
    {
        if (!diagram.Write(path))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    std::remove(path.c_str());
}

// Reading again and again reuses memory (a read before the timed ones takes
// it first); the "First" cases, run alone (--benchmark_filter), are the first
// read of a fresh process. A compact read
// keeps each clause's functor and "id" and reads the rest when asked (as the
// diagram loaders do); peak_per_byte is the memory of the last read above the
// process before it, per byte of file.
void ReadClauseFileWith(benchmark::State& state, bool compactly, bool first)
{
    const std::string path = BenchPath() + "-x" + std::to_string(state.range(0));
    int64_t bytes = 0;
    {
        // Written by a child, so that making the clauses is no part of this process's memory.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(Diagram(int(state.range(0))).Write(path) ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        struct stat info
        {};
        if (::stat(path.c_str(), &info) == 0)
            bytes = info.st_size;
    }
    const auto read = [&](wxExprDatabase& db) { return compactly ? db.ReadCompactly(path, {}) : db.Read(path); };
    if (!first)
    {
        wxExprDatabase db(wxExprInteger, "id", 500);
        read(db);
    }
    double peak = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchResetPeak();
        const double before = BenchResidentBytes();
        state.ResumeTiming();
        auto db = std::make_unique<wxExprDatabase>(wxExprInteger, "id", 500);
        if (!read(*db))
            state.SkipWithError("read failed");
        peak = (BenchPeakBytes() - before) / double(bytes);
        // Freeing the clauses is the closing of a diagram, not part of reading it.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["peak_per_byte"] = peak;
    std::remove(path.c_str());
}

void ReadClauseFile(benchmark::State& state)
{
    ReadClauseFileWith(state, false, false);
}
void ReadClauseFileFirst(benchmark::State& state)
{
    ReadClauseFileWith(state, false, true);
}
void ReadClauseFileCompactly(benchmark::State& state)
{
    ReadClauseFileWith(state, true, false);
}
void ReadClauseFileCompactlyFirst(benchmark::State& state)
{
    ReadClauseFileWith(state, true, true);
}

} // namespace

BENCHMARK(WriteClauseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadClauseFile)->Apply(BenchScales)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadClauseFileFirst)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadClauseFileCompactly)->Apply(BenchScales)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadClauseFileCompactlyFirst)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);
