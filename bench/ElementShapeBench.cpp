// Element shape speed: saving and loading element shapes with ten attributes and ten operations
// through the repository, and laying out their texts on a canvas; 1,000, 4,000 and 16,000 shapes.
#include "BenchRepository.h"
#include "GuiBenchMain.h"
#include "shapes/element/ElementShape.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Shapes = std::vector<std::unique_ptr<AX_ElementShape>>;

Shapes MakeShapes(int count)
{
    wxString attributes, operations;
    for (int i = 0; i < 10; ++i)
    {
        attributes += wxString::Format("- attribute%d : int = %d\n", i, i);
        operations += wxString::Format("+ operation%d(a : int, b : String) : bool\n", i);
    }
    Shapes shapes;
    for (int i = 0; i < count; ++i)
    {
        auto shape = std::make_unique<AX_ElementShape>(4, 60.0, 40.0);
        AX_ElementData& e = shape->Element();
        e.elementName = wxString::Format("Class%d", i);
        e.location = wxString::Format("DesignView/package%d", i % 50);
        e.attributesText = attributes;
        e.operationsText = operations;
        e.documentation = "A class of the model.";
        shape->SetX(100 + (i % 40) * 150);
        shape->SetY(100 + (i / 40) * 250);
        shape->Show(true);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// A repository in its own temporary folder, removed at the end.
class BenchRepository
{
public:
    BenchRepository() : m_repository(AX_NewElementRepository(m_files.Base()))
    {
        if (!m_repository)
            throw std::runtime_error("cannot open the repository");
    }

    AX_ElementRepository& Get() { return *m_repository; }

private:
    BenchRepositoryFiles m_files;
    std::unique_ptr<AX_ElementRepository> m_repository;
};

void BM_SaveElementShapes(benchmark::State& state)
{
    const Shapes shapes = MakeShapes(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchRepository repository;
        for (const auto& shape : shapes)
            shape->Element().elementId = 0;
        state.ResumeTiming();
        for (const auto& shape : shapes)
        {
            if (!repository.Get().SaveElement(shape.get()))
                state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_SaveElementShapes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadElementShapes(benchmark::State& state)
{
    const Shapes shapes = MakeShapes(static_cast<int>(state.range(0)));
    BenchRepository repository;
    for (const auto& shape : shapes)
        repository.Get().SaveElement(shape.get());
    for (auto _ : state)
    {
        for (const auto& shape : shapes)
        {
            if (!repository.Get().LoadElement(shape.get()))
                state.SkipWithError("load failed");
        }
    }
}
BENCHMARK(BM_LoadElementShapes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Forgets its shapes when it goes: the benchmark owns them.
struct BenchDiagram : wxDiagram
{
    ~BenchDiagram() override { RemoveAllShapes(); }
};

// A canvas in a frame for the shapes' text measuring.
class BenchCanvas
{
public:
    BenchCanvas() : m_frame(new wxFrame(nullptr, wxID_ANY, "bench")), m_canvas(new wxShapeCanvas(m_frame))
    {
        m_canvas->SetDiagram(&m_diagram);
        m_diagram.SetCanvas(m_canvas);
    }
    ~BenchCanvas() { m_frame->Destroy(); }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    // Puts the shapes on the canvas; they leave it when the set is destroyed.
    void Add(const Shapes& shapes)
    {
        for (const auto& shape : shapes)
            m_canvas->AddShape(shape.get());
    }
    void Clear(const Shapes& shapes)
    {
        m_diagram.RemoveAllShapes();
        for (const auto& shape : shapes)
            shape->SetCanvas(nullptr);
    }
    wxShapeCanvas& Canvas() { return *m_canvas; }

private:
    wxFrame* m_frame;
    wxShapeCanvas* m_canvas;
    BenchDiagram m_diagram;
};

void LayOut(const Shapes& shapes, wxShapeCanvas& canvas)
{
    wxClientDC dc(&canvas);
    canvas.PrepareDC(dc);
    for (const auto& shape : shapes)
        shape->UpdateTexts(dc);
}

// The first layout of new shapes, as when a diagram is opened.
void BM_LayOutElementTexts(benchmark::State& state)
{
    BenchCanvas canvas;
    for (auto _ : state)
    {
        state.PauseTiming();
        Shapes shapes = MakeShapes(static_cast<int>(state.range(0)));
        canvas.Add(shapes);
        state.ResumeTiming();
        LayOut(shapes, canvas.Canvas());
        state.PauseTiming();
        canvas.Clear(shapes);
        shapes.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutElementTexts)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A layout again with unchanged texts, as after a move or a refresh.
void BM_RelayOutElementTexts(benchmark::State& state)
{
    BenchCanvas canvas;
    Shapes shapes = MakeShapes(static_cast<int>(state.range(0)));
    canvas.Add(shapes);
    LayOut(shapes, canvas.Canvas());
    for (auto _ : state)
        LayOut(shapes, canvas.Canvas());
    canvas.Clear(shapes);
}
BENCHMARK(BM_RelayOutElementTexts)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Laying out and painting with unchanged texts, as a repaint after an edit:
// every shape on one bitmap the size of the diagram's first screen.
void BM_LayOutAndPaintElementShapes(benchmark::State& state)
{
    BenchCanvas canvas;
    Shapes shapes = MakeShapes(static_cast<int>(state.range(0)));
    canvas.Add(shapes);
    LayOut(shapes, canvas.Canvas());
    wxBitmap bitmap(1600, 1200);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
    {
        LayOut(shapes, canvas.Canvas());
        for (const auto& shape : shapes)
            shape->Draw(dc);
    }
    dc.SelectObject(wxNullBitmap);
    canvas.Clear(shapes);
}
BENCHMARK(BM_LayOutAndPaintElementShapes)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
