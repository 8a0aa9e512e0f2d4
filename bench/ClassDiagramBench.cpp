// Class diagram speed through the program's document, view and shown canvas: 1,000 x scale classes, each with ten
// attributes and ten operations of its own, laid out and painted in full, part by part as the canvas paints its
// window scrolled over the whole diagram; at 1x, 4x and 16x. Needs a display (run under xvfb-run).
#include "BenchClassMembers.h"
#include "BenchScale.h"
#include "BenchShownDiagram.h"
#include "GuiBenchMain.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <functional>

namespace
{
constexpr int kColumns = 40;
constexpr double kSpacingX = 280.0, kSpacingY = 400.0;

// A new class diagram document of count classes on a grid kColumns wide,
// shown in a frame of the usual size through its view and canvas.
class ShownClassDiagram
{
public:
    explicit ShownClassDiagram(int count)
    {
        AX_Diagram& diagram = Diagram();
        wxString package;
        diagram.GetPackagePath(package);
        for (int i = 0; i < count; i++)
        {
            auto* node = new AX_ClassShape;
            node->SetElementName(wxString::Format("Class%d", i));
            node->SetLocation(package);
            BenchSetOwnMembers(*node, i);
            node->SetX(150 + (i % kColumns) * kSpacingX);
            node->SetY(200 + (i / kColumns) * kSpacingY);
            node->SetId(oglNewId());
            node->Show(true);
            diagram.AddShape(node);
        }
        m_rows = (count + kColumns - 1) / kColumns;
        // As a new diagram's shapes are: laid out when shown.
        diagram.RefreshAllShapes();
    }

    AX_Diagram& Diagram() { return m_shown.Diagram(); }

    // Every part of the diagram painted as the canvas paints its window (its
    // buffer) scrolled there: row by row of windows over the whole grid.
    void PaintAll()
    {
        const wxSize size = m_shown.Canvas().GetClientSize();
        if (!m_window.IsOk())
            m_window.Create(size.x, size.y, 24);
        const double scale = m_shown.Canvas().GetScaleX();
        const int width = static_cast<int>((kColumns + 1) * kSpacingX * scale);
        const int height = static_cast<int>((m_rows + 1) * kSpacingY * scale);
        wxMemoryDC dc(m_window);
        for (int top = 0; top < height; top += size.y)
        {
            for (int left = 0; left < width; left += size.x)
            {
                m_shown.Canvas().PrepareDC(dc);
                dc.SetDeviceOrigin(-left, -top);
                dc.DestroyClippingRegion();
                dc.SetDeviceClippingRegion(wxRect(size));
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                m_shown.Canvas().Redraw(dc);
            }
        }
    }

private:
    BenchShownDiagram m_shown;
    wxBitmap m_window;
    int m_rows = 0;
};

// The first layout and paint of new classes: every text is measured and
// drawn for the first time.
void BM_FirstLayOutAndPaintAll(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            ShownClassDiagram shown(1000 * static_cast<int>(state.range(0)));
            state.ResumeTiming();
            shown.PaintAll();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayOutAndPaintAll)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

// Times action on a shown diagram of the scale's classes, painted in full
// twice before (the second time as the paint after finds it).
void TimePaintedDiagram(benchmark::State& state, const std::function<void(ShownClassDiagram&)>& action)
{
    ShownClassDiagram shown(1000 * static_cast<int>(state.range(0)));
    shown.PaintAll();
    shown.PaintAll();
    for (auto _ : state)
        action(shown);
    // What the process holds with the diagram painted: its shapes and what
    // painting keeps of their texts.
    state.counters["resident_MB"] = BenchResidentBytes() / (1 << 20);
}

// Every class laid out again with its texts unchanged (as a style change or
// a refresh asks) and the whole diagram painted again.
void BM_LayOutAndPaintAll(benchmark::State& state)
{
    TimePaintedDiagram(state, [](ShownClassDiagram& shown) {
        shown.Diagram().RefreshAllShapes();
        shown.PaintAll();
    });
}
BENCHMARK(BM_LayOutAndPaintAll)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

// The layout alone: every class laid out again with its texts unchanged.
void BM_LayOutAll(benchmark::State& state)
{
    TimePaintedDiagram(state, [](ShownClassDiagram& shown) {
        shown.Diagram().RefreshAllShapes();
        shown.Diagram().LayOutStaleShapes();
    });
}
BENCHMARK(BM_LayOutAll)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

// The paint alone: the whole diagram, laid out, painted again.
void BM_PaintAll(benchmark::State& state)
{
    TimePaintedDiagram(state, [](ShownClassDiagram& shown) { shown.PaintAll(); });
}
BENCHMARK(BM_PaintAll)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
