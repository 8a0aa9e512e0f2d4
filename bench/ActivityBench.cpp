// Activity diagram speed at 1x, 4x and 16x (1x: 2,000 action states, 200 branches, 200 forks, 20 swimlanes and
// 3,000 transitions): saving, loading, and a whole repaint of a 1600x1200 view.
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "diagram/kinds/KindDiagrams.h"
#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/StateShape.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglIds.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr double kSpacing = 100.0;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1200;

// An activity diagram shown on a canvas, so that its actions lay out their
// names as on the screen; it deletes its shapes and gives up its file lock.
class BenchActivityDiagram : public AX_ActivityDiagram
{
public:
    BenchActivityDiagram()
        : AX_ActivityDiagram(nullptr),
          m_frame(new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(kViewWidth, kViewHeight)))
    {
        auto* canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(kViewWidth, kViewHeight));
        canvas->SetDiagram(this);
        SetCanvas(canvas);
    }
    ~BenchActivityDiagram() override
    {
        DeleteAllShapes();
        ReleaseLock();
        GetCanvas()->SetDiagram(nullptr);
        SetCanvas(nullptr);
        m_frame->Destroy();
    }

private:
    wxFrame* m_frame; // owns the canvas; destroyed by the toolkit
};

wxShape* AddNode(wxDiagram& diagram, wxShape* shape, double x, double y)
{
    shape->AssignNewIds();
    shape->SetPosition(x, y);
    shape->Show(true);
    AX_AttachEvtHandler(*shape);
    diagram.AddShape(shape);
    return shape;
}

// The line's attachment at a node: one of a fork's ten points, else none.
int AttachmentAt(const wxShape& node, size_t index)
{
    return dynamic_cast<const AX_ForkShape*>(&node) ? static_cast<int>(index % 10) + 1 : 0;
}

// Of every 12 nodes one a branch, one a fork (horizontal and vertical in turn), the others action
// states; the lanes every 200 units; each transition joins a node to its
// right-hand neighbour, and a second round to the node below.
void Build(wxDiagram& diagram, int scale)
{
    const size_t nodeCount = 2400 * static_cast<size_t>(scale);
    std::vector<wxShape*> nodes;
    for (size_t i = 0; i < nodeCount; ++i)
    {
        wxShape* shape = nullptr;
        if (i % 12 == 5)
            shape = new AX_BranchShape;
        else if (i % 12 == 11)
            shape = new AX_ForkShape(i % 24 == 11 ? AX_ForkShape::Horizontal : AX_ForkShape::Vertical);
        else
        {
            auto* state = new AX_StateShape;
            state->SetStateType(AX_StateShape::Action);
            state->SetElementName(wxString::Format("Step %zu", i));
            shape = state;
        }
        nodes.push_back(AddNode(diagram, shape, 50 + static_cast<double>(i % kColumns) * kSpacing,
                                40 + static_cast<double>(i / kColumns) * kSpacing));
    }
    for (int i = 0; i < 20 * scale; ++i)
        AddNode(diagram, new AX_SwimlaneShape, 100 + i * 200.0, AX_SwimlaneShape::kCentreY);
    for (size_t i = 0; i < 3000 * static_cast<size_t>(scale); ++i)
    {
        const size_t from = i % nodeCount;
        const size_t to = (from + (i < nodeCount ? 1 : kColumns)) % nodeCount;
        auto* line = new AX_TransitionShape;
        line->SetTransitionKind();
        line->MakeLineControlPoints(2);
        line->SetId(oglNewId());
        nodes[from]->AddLine(line, nodes[to], AttachmentAt(*nodes[from], i), AttachmentAt(*nodes[to], i + 1));
        line->Show(true);
        AX_AttachEvtHandler(*line);
        diagram.AddShape(line);
    }
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    for (wxShape* node : nodes)
    {
        node->UpdateTexts(dc);
        node->Move(dc, node->GetX(), node->GetY(), false);
    }
}

std::string TempFile(int scale)
{
    return (std::filesystem::temp_directory_path() /
            ("tessaron-activity-bench-" + std::to_string(getpid()) + "-" + std::to_string(scale) + ".tsa"))
        .string();
}

void BM_ActivitySave(benchmark::State& state)
{
    BenchActivityDiagram diagram;
    Build(diagram, static_cast<int>(state.range(0)));
    const std::string path = TempFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        if (!diagram.SaveFile(path))
            state.SkipWithError("save failed");
    }
    state.counters["shapes"] = diagram.GetCount();
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ActivitySave)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(5);

// Loading into the same diagram again and again (a load before the timed
// ones takes the memory first).
void BM_ActivityLoad(benchmark::State& state)
{
    const std::string path = TempFile(static_cast<int>(state.range(0)));
    {
        BenchActivityDiagram written;
        Build(written, static_cast<int>(state.range(0)));
        if (!written.SaveFile(path))
            state.SkipWithError("save failed");
    }
    BenchActivityDiagram diagram;
    if (!diagram.LoadFile(path))
        state.SkipWithError("load failed");
    for (auto _ : state)
    {
        if (!diagram.LoadFile(path))
            state.SkipWithError("load failed");
    }
    state.counters["shapes"] = diagram.GetCount();
    std::filesystem::remove(path);
}
BENCHMARK(BM_ActivityLoad)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(5);

void Repaint(AX_Diagram& diagram, wxDC& dc)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    diagram.Redraw(dc);
}

// A whole repaint of the view at the diagram's top left: the lanes behind,
// then the nodes and lines, then the hops. The first paint, which files
// every shape in the diagram's spatial index, is timed apart (first_ms).
void BM_ActivityRepaint(benchmark::State& state)
{
    BenchActivityDiagram diagram;
    Build(diagram, static_cast<int>(state.range(0)));
    wxBitmap bitmap(kViewWidth, kViewHeight);
    wxMemoryDC dc(bitmap);
    const auto start = std::chrono::steady_clock::now();
    Repaint(diagram, dc);
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state)
        Repaint(diagram, dc);
    state.counters["shapes"] = diagram.GetCount();
}
BENCHMARK(BM_ActivityRepaint)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
