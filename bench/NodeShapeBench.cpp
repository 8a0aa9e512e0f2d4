// Class diagram speed: laying out and painting class shapes with ten attributes and ten operations
// each; 1,000, 4,000 and 16,000 shapes, sharing their member texts or each with its own (as in a real
// model). Needs a display (run under xvfb-run).
#include "GuiBenchMain.h"

#include "shapes/nodes/ClassShape.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/TextLayoutCache.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <sys/resource.h>

#include <memory>
#include <optional>
#include <utility>

namespace
{

// Owns its shapes: deletes them when the benchmark ends.
struct OwningDiagram : wxDiagram
{
    ~OwningDiagram() override { DeleteAllShapes(); }
};

// Whether the classes share their member texts or each has its own.
enum class Members
{
    Shared,
    Distinct
};

// The attributes and operations texts of class number cls (ten lines each).
// Distinct members carry the class's number in a tag as long as the shared
// texts' "attribute"/"operation" word, so the lines keep their lengths (up to
// 99,999 classes).
std::pair<wxString, wxString> MemberTexts(Members members, int cls)
{
    const wxString attribute = members == Members::Shared ? wxString("attribute") : wxString::Format("a%08d", cls);
    const wxString operation = members == Members::Shared ? wxString("operation") : wxString::Format("o%08d", cls);
    wxString attributes, operations;
    for (int i = 0; i < 10; ++i)
    {
        attributes += wxString::Format("- %s%d : int = %d\n", attribute, i, i);
        operations += wxString::Format("+ %s%d(a : int, b : String) : bool\n", operation, i);
    }
    return {attributes, operations};
}

// A frame with a canvas showing count class shapes.
class ClassDiagram
{
public:
    explicit ClassDiagram(int count, Members members = Members::Shared)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "bench")), m_canvas(new wxShapeCanvas(m_frame))
    {
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
        std::pair<wxString, wxString> shared = MemberTexts(members, 0);
        for (int i = 0; i < count; ++i)
        {
            auto* shape = new AX_ClassShape;
            AX_ElementData& e = shape->Element();
            e.elementName = wxString::Format("Class%d", i);
            if (members == Members::Distinct)
                shared = MemberTexts(members, i);
            e.attributesText = shared.first;
            e.operationsText = shared.second;
            // Every shape lies within the picture, so painting skips none:
            // they overlap in layers of 40 x 25.
            shape->SetX(120 + (i % 40) * 44);
            shape->SetY(180 + (i / 40 % 25) * 64);
            shape->Show(true);
            m_canvas->AddShape(shape);
        }
    }
    ~ClassDiagram()
    {
        m_diagram.DeleteAllShapes();
        m_frame->Destroy();
    }
    ClassDiagram(const ClassDiagram&) = delete;
    ClassDiagram& operator=(const ClassDiagram&) = delete;

    // Rebuilds every shape's texts and layout, as opening a diagram does.
    void LayOut()
    {
        wxClientDC dc(m_canvas);
        m_canvas->PrepareDC(dc);
        for (wxShape* shape : m_diagram.GetShapeList())
            shape->UpdateTexts(dc);
    }
    // Draws every shape (all lie within the picture).
    void Paint(wxDC& dc) { m_diagram.Redraw(dc); }

private:
    wxFrame* m_frame;
    wxShapeCanvas* m_canvas;
    OwningDiagram m_diagram;
};

// A white picture the diagram is painted on in full, cleared before each paint.
class Picture
{
public:
    Picture() : m_bitmap(2000, 2000, 24), m_dc(m_bitmap) {}
    void Paint(ClassDiagram& diagram)
    {
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        diagram.Paint(m_dc);
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// The process's peak memory so far as a counter (run a case alone to see
// its own).
void CountPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// The class counts of the sized cases: 1x, 4x and 16x.
void ClassCounts(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}

void LayOutClassDiagram(benchmark::State& state, Members members)
{
    ClassDiagram diagram(static_cast<int>(state.range(0)), members);
    // Steady: the texts are measured before the timing starts (with large
    // diagrams a case runs once, and would time only the first lay-out).
    diagram.LayOut();
    for (auto _ : state)
        diagram.LayOut();
}
void BM_LayOutClassDiagram(benchmark::State& state)
{
    LayOutClassDiagram(state, Members::Shared);
}
BENCHMARK(BM_LayOutClassDiagram)->Apply(ClassCounts);
BENCHMARK_CAPTURE(LayOutClassDiagram, distinct, Members::Distinct)->Apply(ClassCounts);

void PaintClassDiagram(benchmark::State& state, Members members)
{
    ClassDiagram diagram(static_cast<int>(state.range(0)), members);
    diagram.LayOut();
    Picture picture;
    // Steady: lines are laid out on the first paint and pictured on the
    // second, before the timing starts.
    picture.Paint(diagram);
    picture.Paint(diagram);
    for (auto _ : state)
        picture.Paint(diagram);
    // What the text cache keeps after the paints: the lines and their bytes.
    const wxTextLayoutCache& cache = wxTextLayoutCache::Get();
    state.counters["kept_lines"] = static_cast<double>(cache.GetCount());
    state.counters["kept_MB"] = static_cast<double>(cache.GetBytes()) / (1 << 20);
}
void BM_PaintClassDiagram(benchmark::State& state)
{
    PaintClassDiagram(state, Members::Shared);
}
BENCHMARK(BM_PaintClassDiagram)->Apply(ClassCounts);
BENCHMARK_CAPTURE(PaintClassDiagram, distinct, Members::Distinct)->Apply(ClassCounts);

// The second whole paint of a document just opened, the first a process
// paints again: the lines the first paint laid out are found kept (the
// generations hold what that paint left them) and are pictured as they are
// drawn again. The steady paints above never time it.
void SecondPaintClassDiagram(benchmark::State& state, Members members)
{
    std::optional<ClassDiagram> diagram;
    Picture picture;
    for (auto _ : state)
    {
        state.PauseTiming();
        diagram.reset();
        wxTextLayoutCache::Get().Clear();
        diagram.emplace(static_cast<int>(state.range(0)), members);
        diagram->LayOut();
        picture.Paint(*diagram);
        state.ResumeTiming();
        picture.Paint(*diagram);
    }
    CountPeakMemory(state);
}
void BM_SecondPaintClassDiagram(benchmark::State& state)
{
    SecondPaintClassDiagram(state, Members::Shared);
}
BENCHMARK(BM_SecondPaintClassDiagram)->Apply(ClassCounts);
BENCHMARK_CAPTURE(SecondPaintClassDiagram, distinct, Members::Distinct)->Apply(ClassCounts);

// The first lay-out of a diagram just read: every text is measured afresh.
// (The repeated lay-out above finds the extents its lines kept.)
void BM_FirstLayOutClassDiagram(benchmark::State& state)
{
    std::optional<ClassDiagram> diagram;
    for (auto _ : state)
    {
        state.PauseTiming();
        diagram.reset();
        diagram.emplace(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        diagram->LayOut();
    }
}
BENCHMARK(BM_FirstLayOutClassDiagram)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The first paint: every line is laid out by Pango afresh (and drawn glyph by
// glyph: a line's coverage picture is made when it is drawn again).
void BM_FirstPaintClassDiagram(benchmark::State& state)
{
    ClassDiagram diagram(static_cast<int>(state.range(0)));
    diagram.LayOut();
    Picture picture;
    for (auto _ : state)
    {
        wxTextLayoutCache::Get().Clear();
        picture.Paint(diagram);
    }
}
BENCHMARK(BM_FirstPaintClassDiagram)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The aim: a class diagram of 1,000 shapes laid out and painted in full in under 100 ms.
void LayOutAndPaintClassDiagram(benchmark::State& state, Members members)
{
    ClassDiagram diagram(static_cast<int>(state.range(0)), members);
    Picture picture;
    for (int warm = 0; warm < 2; ++warm)
    {
        diagram.LayOut();
        picture.Paint(diagram);
    }
    for (auto _ : state)
    {
        diagram.LayOut();
        picture.Paint(diagram);
    }
    CountPeakMemory(state);
}
void BM_LayOutAndPaintClassDiagram(benchmark::State& state)
{
    LayOutAndPaintClassDiagram(state, Members::Shared);
}
BENCHMARK(BM_LayOutAndPaintClassDiagram)->Apply(ClassCounts);
BENCHMARK_CAPTURE(LayOutAndPaintClassDiagram, distinct, Members::Distinct)->Apply(ClassCounts);

} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
