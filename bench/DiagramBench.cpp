// Diagram speed: saving, loading and repainting (with line hops) a diagram of
// 5,000 rectangles and 5,000 lines, 2,500 pairs of them crossing.
#include "shapelib/canvas/Diagram.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/OglStartup.h"
#include "shapelib/shape/OglIds.h"
#include "shapelib/basic/RectangleShape.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr double kSpacing = 60.0;

struct OwningDiagram : wxDiagram
{
    ~OwningDiagram() override { DeleteAllShapes(); }
};

void Join(wxDiagram& diagram, wxDC& dc, wxShape* from, wxShape* to)
{
    auto* line = new wxLineShape;
    line->MakeLineControlPoints(2);
    from->AddLine(line, to);
    line->Show(true);
    line->SetId(oglNewId());
    line->OnMoveLink(dc, true);
    diagram.AddShape(line);
}

// Rectangles on a grid; the first 2,500 squares of four cells each get two
// lines crossing each other.
void Build(wxDiagram& diagram)
{
    wxBitmap scratch(16, 16);
    wxMemoryDC dc(scratch);
    std::vector<wxShape*> cells;
    for (int i = 0; i < kColumns * kRows; i++)
    {
        auto* rect = new wxRectangleShape(40, 30);
        rect->SetX(30 + (i % kColumns) * kSpacing);
        rect->SetY(30 + (i / kColumns) * kSpacing);
        rect->SetId(oglNewId());
        rect->Show(true);
        diagram.AddShape(rect);
        cells.push_back(rect);
    }
    int squares = 0;
    for (int row = 0; row + 1 < kRows && squares < 2500; row++)
        for (int col = 0; col + 1 < kColumns && squares < 2500; col++, squares++)
        {
            const int i = row * kColumns + col;
            Join(diagram, dc, cells[i], cells[i + kColumns + 1]);
            Join(diagram, dc, cells[i + 1], cells[i + kColumns]);
        }
}

std::string TempFile()
{
    return (std::filesystem::temp_directory_path() / ("tessaron-diagram-bench-" + std::to_string(getpid()))).string();
}

void BM_SaveDiagram(benchmark::State& state)
{
    OwningDiagram diagram;
    Build(diagram);
    const std::string path = TempFile();
    for (auto _ : state)
    {
        if (!diagram.SaveFile(path))
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDiagram)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadDiagram(benchmark::State& state)
{
    const std::string path = TempFile();
    {
        OwningDiagram diagram;
        Build(diagram);
        if (!diagram.SaveFile(path))
            throw std::runtime_error("cannot save the diagram");
    }
    OwningDiagram diagram;
    for (auto _ : state)
    {
        if (!diagram.LoadFile(path))
            state.SkipWithError("load failed");
    }
    state.counters["shapes"] = diagram.GetCount();
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadDiagram)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RepaintWithHops(benchmark::State& state)
{
    OwningDiagram diagram;
    Build(diagram);
    wxBitmap bitmap(1600, 1200);
    wxMemoryDC dc(bitmap);
    size_t hops = 0;
    for (auto _ : state)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        diagram.Redraw(dc);
        wxLineCrossings crossings;
        crossings.FindCrossings(diagram);
        crossings.DrawCrossings(diagram, dc, true);
        hops = crossings.GetCrossings().size();
    }
    state.counters["hops"] = static_cast<double>(hops);
}
BENCHMARK(BM_RepaintWithHops)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxOGLInitialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxOGLCleanUp();
    wxEntryCleanup();
    return 0;
}
