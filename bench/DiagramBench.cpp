// Diagram speed at 1x, 4x and 16x: building with AddShape, saving, loading (with its memory), repainting one
// 1600x1200 view, hops over many long random lines, and the crossings of lines fanning into one base.
// 1x is 5,000 rectangles and 5,000 lines (1,000 lines for the fans).
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglIds.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr int kRowsPerScale = 50;
constexpr double kSpacing = 60.0;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1200;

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

wxShape* NewCell(int i)
{
    auto* rect = new wxRectangleShape(40, 30);
    rect->SetX(30 + (i % kColumns) * kSpacing);
    rect->SetY(30 + (i / kColumns) * kSpacing);
    rect->SetId(oglNewId());
    rect->Show(true);
    return rect;
}

// 5,000 x scale rectangles on a grid 100 wide; each square of four cells in
// every other row pair gets two lines crossing each other (5,000 x scale lines).
void Build(wxDiagram& diagram, int scale)
{
    wxBitmap scratch(16, 16);
    wxMemoryDC dc(scratch);
    const int rows = kRowsPerScale * scale;
    std::vector<wxShape*> cells;
    for (int i = 0; i < kColumns * rows; i++)
    {
        cells.push_back(NewCell(i));
        diagram.AddShape(cells.back());
    }
    const int squares = 2500 * scale;
    int made = 0;
    for (int row = 0; row + 1 < rows && made < squares; row++)
        for (int col = 0; col + 1 < kColumns && made < squares; col++, made++)
        {
            const int i = row * kColumns + col;
            Join(diagram, dc, cells[i], cells[i + kColumns + 1]);
            Join(diagram, dc, cells[i + 1], cells[i + kColumns]);
        }
}

// The diagram of a scale, saved once per machine by a child process, so that
// the memory of building it is never part of this process.
std::string SavedDiagram(int scale)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tessaron-diagram-bench-x" + std::to_string(scale) + ".tdg"))
            .string();
    if (std::filesystem::exists(path))
        return path;
    const pid_t child = ::fork();
    if (child == 0)
    {
        OwningDiagram diagram;
        Build(diagram, scale);
        ::_exit(diagram.SaveFile(path + ".part") ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot save the bench diagram");
    std::filesystem::rename(path + ".part", path);
    return path;
}

// Times AddShape alone: 10,000 x scale shapes into an empty diagram.
void BM_AddShape(benchmark::State& state)
{
    const int count = 10000 * static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto diagram = std::make_unique<OwningDiagram>();
        std::vector<wxShape*> shapes;
        for (int i = 0; i < count; i++)
            shapes.push_back(NewCell(i));
        state.ResumeTiming();
        for (wxShape* shape : shapes)
            diagram->AddShape(shape);
        state.PauseTiming();
        diagram.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = count;
}
BENCHMARK(BM_AddShape)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

std::string TempFile()
{
    return (std::filesystem::temp_directory_path() / ("tessaron-diagram-bench-" + std::to_string(getpid()))).string();
}

void SaveTimes(benchmark::State& state)
{
    OwningDiagram diagram;
    Build(diagram, static_cast<int>(state.range(0)));
    const std::string path = TempFile();
    for (auto _ : state)
    {
        if (!diagram.SaveFile(path))
            state.SkipWithError("save failed");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

// Saving again and again (memory reused), and the first save of a process.
void BM_SaveDiagram(benchmark::State& state)
{
    SaveTimes(state);
}
BENCHMARK(BM_SaveDiagram)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_SaveFirst(benchmark::State& state)
{
    SaveTimes(state);
}
BENCHMARK(BM_SaveFirst)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loading into the same diagram again and again: memory is reused (a load
// before the timed ones takes it first). BM_LoadMemory run alone is the first
// load of a fresh process.
void BM_LoadDiagram(benchmark::State& state)
{
    const std::string path = SavedDiagram(static_cast<int>(state.range(0)));
    OwningDiagram diagram;
    if (!diagram.LoadFile(path))
        state.SkipWithError("load failed");
    for (auto _ : state)
    {
        if (!diagram.LoadFile(path))
            state.SkipWithError("load failed");
    }
    state.counters["shapes"] = diagram.GetCount();
}
BENCHMARK(BM_LoadDiagram)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(5);

// One load with its memory: the peak above the process before the load and
// what stays after it, per byte of file. Run alone (--benchmark_filter) for
// the figure of a fresh process; in a run with others memory is reused.
void BM_LoadMemory(benchmark::State& state)
{
    const std::string path = SavedDiagram(static_cast<int>(state.range(0)));
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double peak = 0, kept = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto diagram = std::make_unique<OwningDiagram>();
        BenchResetPeak();
        const double before = BenchResidentBytes();
        state.ResumeTiming();
        if (!diagram->LoadFile(path))
            state.SkipWithError("load failed");
        state.PauseTiming();
        peak = (BenchPeakBytes() - before) / fileBytes;
        kept = (BenchResidentBytes() - before) / fileBytes;
        diagram.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_per_byte"] = peak;
    state.counters["kept_per_byte"] = kept;
}
BENCHMARK(BM_LoadMemory)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(1);

// The milliseconds of each part of the last paint: shapes, finding
// crossings, drawing hops.
struct PaintParts
{
    double shapes = 0, finding = 0, hops = 0;

    void Report(benchmark::State& state) const
    {
        state.counters["shapes_ms"] = shapes;
        state.counters["find_ms"] = finding;
        state.counters["hops_ms"] = hops;
    }
};

double MillisecondsSince(std::chrono::steady_clock::time_point& start)
{
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return ms;
}

// What a paint of the view at the diagram's top left costs: the shapes, then
// the hops of the crossing lines within the view.
void PaintView(wxDiagram& diagram, wxDC& dc, size_t* hops, PaintParts* parts)
{
    auto start = std::chrono::steady_clock::now();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    diagram.Redraw(dc);
    parts->shapes = MillisecondsSince(start);
    const wxRect2DDouble view(0, 0, kViewWidth, kViewHeight);
    wxLineCrossings& crossings = diagram.GetLineCrossings();
    crossings.FindCrossings(diagram, nullptr, &view);
    parts->finding = MillisecondsSince(start);
    crossings.DrawCrossings(diagram, dc, true);
    parts->hops = MillisecondsSince(start);
    *hops = crossings.GetCrossings().size();
}

// 10,000 x scale shapes; the view stays the same. The first paint, which
// reads every shape into the diagram's spatial index, is timed apart
// (first_ms): the repaints that follow look only at what the view holds.
void BM_RepaintView(benchmark::State& state)
{
    OwningDiagram diagram;
    Build(diagram, static_cast<int>(state.range(0)));
    wxBitmap bitmap(kViewWidth, kViewHeight);
    wxMemoryDC dc(bitmap);
    size_t hops = 0;
    PaintParts parts;
    auto start = std::chrono::steady_clock::now();
    PaintView(diagram, dc, &hops, &parts);
    state.counters["first_ms"] = MillisecondsSince(start);
    for (auto _ : state)
        PaintView(diagram, dc, &hops, &parts);
    parts.Report(state);
    state.counters["shapes"] = diagram.GetCount();
    state.counters["hops"] = static_cast<double>(hops);
}
BENCHMARK(BM_RepaintView)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// 5,000 x scale lines, each between two random points of an area of 1, 4 or
// 16 views; the view at the top left is painted with hops. With moving set,
// one line moves before every paint, so the crossings are found again.
void RepaintRandomLines(benchmark::State& state, bool moving)
{
    const int scale = static_cast<int>(state.range(0));
    const double side = std::sqrt(static_cast<double>(scale));
    OwningDiagram diagram;
    std::mt19937 random(14);
    std::uniform_real_distribution<double> x(0.0, kViewWidth * side), y(0.0, kViewHeight * side);
    std::vector<wxLineShape*> lines;
    for (int i = 0; i < 5000 * scale; i++)
    {
        lines.push_back(new wxLineShape);
        lines.back()->MakeLineControlPoints(2);
        lines.back()->SetEnds(x(random), y(random), x(random), y(random));
        lines.back()->Show(true);
        diagram.AddShape(lines.back());
    }
    wxBitmap bitmap(kViewWidth, kViewHeight);
    wxMemoryDC dc(bitmap);
    size_t hops = 0;
    PaintParts parts;
    BenchResetPeak();
    const double before = BenchResidentBytes();
    for (auto _ : state)
    {
        if (moving)
            lines.front()->SetEnds(x(random), y(random), x(random), y(random));
        PaintView(diagram, dc, &hops, &parts);
    }
    parts.Report(state);
    state.counters["hops"] = static_cast<double>(hops);
    state.counters["extra_MB"] = (BenchPeakBytes() - before) / 1e6;
}
void BM_RepaintRandomLines(benchmark::State& state)
{
    RepaintRandomLines(state, false);
}
BENCHMARK(BM_RepaintRandomLines)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_RepaintRandomLinesMoving(benchmark::State& state)
{
    RepaintRandomLines(state, true);
}
BENCHMARK(BM_RepaintRandomLinesMoving)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Lines of classes meeting one base, a box 100 x 40 centred on the origin:
// from a row 300 below it, so wide that most lines are nearly level
// (Shallow); from a row on the base's own height, every line exactly level
// on one horizontal (Level); from a grid of 20 columns below it to one point
// of its lower edge (Converging). The lines of the first two end where the
// line to the base's centre meets its outline, as the program's lines end.
// For comparison, lines between random points of one view, as in
// BM_RepaintRandomLines (Random): crossings fill the list early.
enum class Fan
{
    Shallow,
    Level,
    Converging,
    Random
};

void AddFan(wxDiagram& diagram, Fan fan, int count)
{
    const std::vector<wxRealPoint> base{{-50, -20}, {50, -20}, {50, 20}, {-50, 20}, {-50, -20}};
    std::mt19937 random(14);
    std::uniform_real_distribution<double> x(0.0, kViewWidth), y(0.0, kViewHeight);
    for (int i = 0; i < count; i++)
    {
        // Classes 120 apart, on either side of the base in turn.
        const double across = 120.0 * (i / 2 + 1) * (i % 2 ? -1 : 1);
        wxRealPoint from(across, fan == Fan::Level ? 0.0 : 300.0), to(0, 20);
        if (fan == Fan::Converging)
            from = wxRealPoint(-1425.0 + 150.0 * (i % 20), 300.0 + 100.0 * (i / 20));
        else if (fan == Fan::Random)
        {
            from = wxRealPoint(x(random), y(random));
            to = wxRealPoint(x(random), y(random));
        }
        else
            oglFindEndForPolyline(base, from.x, from.y, 0, 0, &to.x, &to.y);
        auto* line = new wxLineShape;
        line->MakeLineControlPoints(2);
        line->SetEnds(from.x, from.y, to.x, to.y);
        line->Show(true);
        diagram.AddShape(line);
    }
}

// A paint's search within an area holding every line of the fan (a view
// zoomed out to show it whole), or the search without an area: the same
// lines, the same crossings. The list is dropped before each search, as a
// moved line would.
void FanCrossings(benchmark::State& state, bool inArea)
{
    OwningDiagram diagram;
    AddFan(diagram, static_cast<Fan>(state.range(0)), static_cast<int>(state.range(1)));
    double left = 0, top = 0, right = 0, bottom = 0;
    for (wxShape* shape : diagram.GetShapeList())
        for (const wxRealPoint& p : dynamic_cast<wxLineShape*>(shape)->GetLineControlPoints())
        {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    const wxRect2DDouble area(left - 10, top - 10, right - left + 20, bottom - top + 20);
    wxLineCrossings& crossings = diagram.GetLineCrossings();
    for (auto _ : state)
    {
        crossings.ClearCrossings();
        crossings.FindCrossings(diagram, nullptr, inArea ? &area : nullptr);
    }
    state.counters["crossings"] = static_cast<double>(crossings.GetCrossings().size());
}
void FanSizes(benchmark::internal::Benchmark* bench)
{
    for (const Fan fan : {Fan::Shallow, Fan::Level, Fan::Converging, Fan::Random})
    {
        bench->Args({static_cast<int>(fan), 1000})->Args({static_cast<int>(fan), 4000});
        if (std::getenv("TESSARON_BENCH_16X"))
            bench->Args({static_cast<int>(fan), 16000});
    }
    bench->ArgNames({"fan", "lines"})->Unit(benchmark::kMillisecond);
}
void BM_FanCrossingsInArea(benchmark::State& state)
{
    FanCrossings(state, true);
}
BENCHMARK(BM_FanCrossingsInArea)->Apply(FanSizes);
void BM_FanCrossingsWhole(benchmark::State& state)
{
    FanCrossings(state, false);
}
BENCHMARK(BM_FanCrossingsWhole)->Apply(FanSizes);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
