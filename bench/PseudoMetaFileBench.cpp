// Benchmarks of reading recorded drawings from clauses and from Windows metafiles.
#include "model/clause/Expr.h"
#include "shapelib/drawn/MetaFile.h"
#include "shapelib/drawn/PseudoMetaFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A clause holding one drawing of n lines and n polylines.
std::unique_ptr<wxExpr> DrawingClause(int n)
{
    wxPseudoMetaFile drawing;
    // One fixed four-point zigzag, drawn once per loop pass, so the drawing holds n lines and n
    // four-point polylines.
    const wxPoint zigzag[] = {{0, 0}, {10, 5}, {20, 0}, {30, 5}};
    for (int i = 0; i < n; ++i)
    {
        drawing.DrawLine(wxPoint(i, 0), wxPoint(0, i));
        drawing.DrawLines(4, zigzag);
    }
    auto clause = std::make_unique<wxExpr>(wxString("shape"));
    drawing.WriteAttributes(clause.get(), 0);
    return clause;
}

void BM_ReadDrawingFromClause(benchmark::State& state)
{
    const auto clause = DrawingClause(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // A fresh drawing on each iteration, so operations read earlier do not pile up.
        wxPseudoMetaFile drawing;
        drawing.ReadAttributes(clause.get(), 0);
        // Using the operation count keeps the compiler from dropping the read as unused.
        benchmark::DoNotOptimize(drawing.GetOps().size());
    }
}
BENCHMARK(BM_ReadDrawingFromClause)->Arg(500)->Arg(5000);

void Put16(std::string& out, int v)
{
    // Writes v as two bytes, low byte first: 0x300 gives 0x00 then 0x03. Bits above 16 are
    // dropped.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// A metafile of n move-and-line pairs.
std::string LinesMetafile(int n)
{
    std::string bytes;
    // Nine 16-bit header words, written once before the records.
    for (int v : {1, 9, 0x300, 0, 0, 0, 0, 0, 0})
        Put16(bytes, v);
    for (int i = 0; i < n; ++i)
    {
        for (int function : {META_MOVETO, META_LINETO})
        {
            // Each record is five 16-bit words. The coordinates stay below 1000: i = 1200 gives
            // 200 and 400.
            for (int v : {5, 0, function, i % 1000, (i * 7) % 1000})
                Put16(bytes, v);
        }
    }
    return bytes;
}

void BM_ReadMetafile(benchmark::State& state)
{
    const std::string bytes = LinesMetafile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        wxXMetaFile meta;
        benchmark::DoNotOptimize(meta.ReadBytes(bytes));
    }
    // For n = 1000 each read covers 18 + 1000 × 2 × 10 = 20018 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadMetafile)->Arg(1000)->Arg(100000);

} // namespace
