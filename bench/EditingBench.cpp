// Editing speed on a diagram canvas at 1x, 4x and 16x (1x: 5,000 shapes and 5,000 lines): one drag step of one
// shape (the outline moves and the canvas repaints what that changed), a repaint of the whole 1600x1200 view, the
// same repaint on the screen, and a cut of half the shapes through the view with its undo.
#include "BenchDocument.h"
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "diagram/canvas/Canvas.h"
#include "diagram/document/Diagram.h"
#include "diagram/view/DiagramView.h"
#include "shapes/handler/EvtHandler.h"

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglIds.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <chrono>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr double kSpacing = 60.0;

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1200;

// Keeps the union of what is invalidated until it is painted.
class MeasuredCanvas : public AX_Canvas
{
public:
    explicit MeasuredCanvas(wxWindow* parent)
        : AX_Canvas(nullptr, parent, wxID_ANY, wxPoint(0, 0), wxSize(kViewWidth, kViewHeight)),
          bitmap(kViewWidth, kViewHeight)
    {}
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        dirty.Union(rect ? *rect : wxRect(0, 0, kViewWidth, kViewHeight));
        AX_Canvas::Refresh(eraseBackground, rect);
    }
    void OnPaint(wxPaintEvent& event) override
    {
        paintStart = std::chrono::steady_clock::now();
        paints++;
        AX_Canvas::OnPaint(event);
    }
    // What the paint handler does: clear, the diagram, the outlines on top.
    void PaintDirty()
    {
        if (dirty.IsEmpty())
            return;
        wxMemoryDC dc(bitmap);
        PrepareDC(dc);
        dc.SetClippingRegion(dirty);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        Redraw(dc);
        GetOutlineOverlay().Paint(dc);
        dirty = wxRect();
    }

    int paints = 0;
    std::chrono::steady_clock::time_point paintStart;

private:
    wxBitmap bitmap;
    wxRect dirty;
};

// Rectangles 40 x 30 on a grid 100 wide, each joined to the next one below;
// the rectangles are returned in order.
std::vector<wxShape*> BuildGrid(wxDiagram& diagram, wxWindow* canvas, int count)
{
    wxClientDC dc(canvas);
    std::vector<wxShape*> cells;
    for (int i = 0; i < count; i++)
    {
        auto* rect = new wxRectangleShape(40, 30);
        rect->SetX(30 + (i % kColumns) * kSpacing);
        rect->SetY(30 + (i / kColumns) * kSpacing);
        rect->SetId(oglNewId());
        AX_AttachEvtHandler(*rect);
        rect->Show(true);
        diagram.AddShape(rect);
        cells.push_back(rect);
    }
    for (int i = 0; i < count; i++)
    {
        auto* line = new wxLineShape;
        line->MakeLineControlPoints(2);
        cells[i]->AddLine(line, cells[(i + kColumns + 1) % count]);
        line->SetId(oglNewId());
        line->Show(true);
        line->OnMoveLink(dc, true);
        diagram.AddShape(line);
    }
    return cells;
}

// A diagram without a document on a 1600x1200 canvas in a shown frame.
class EditedCanvas
{
public:
    explicit EditedCanvas(int scale) : diagram(nullptr, "Bench")
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Editing", wxDefaultPosition, wxSize(1620, 1220));
        canvas = new MeasuredCanvas(frame);
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
        frame->Show();
        BuildGrid(diagram, canvas, 5000 * scale);
        canvas->Refresh();
        canvas->PaintDirty();
    }
    ~EditedCanvas()
    {
        diagram.DeleteAllShapes();
        diagram.SetCanvas(nullptr);
        delete frame;
    }

    void Send(wxEventType type, int x, int y, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    AX_Diagram diagram;
    wxFrame* frame;
    MeasuredCanvas* canvas;
};

// One drag step of the shape at (630, 330): a move of the mouse, which moves
// its outline, and the paint that follows.
void BM_DragStep(benchmark::State& state)
{
    EditedCanvas edited(static_cast<int>(state.range(0)));
    edited.Send(wxEVT_LEFT_DOWN, 630, 330, true);
    edited.Send(wxEVT_MOTION, 640, 340, true);
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        edited.Send(wxEVT_MOTION, 640 + step % 50, 340 + step % 40, true);
        edited.canvas->PaintDirty();
    }
    edited.Send(wxEVT_LEFT_UP, 640, 340, false);
    state.counters["shapes"] = edited.diagram.GetCount();
}
BENCHMARK(BM_DragStep)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A paint of the whole view.
void BM_FullRepaint(benchmark::State& state)
{
    EditedCanvas edited(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        edited.canvas->Refresh(false);
        edited.canvas->PaintDirty();
    }
}
BENCHMARK(BM_FullRepaint)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A paint of the whole view on the screen, as the window system asks for it,
// with the X server's own work: from the start of the paint until a pixel
// read back from the window (which waits for the server) has come. Run under
// a screen that holds the view (xvfb-run -s "-screen 0 1920x1440x24").
void BM_ScreenRepaint(benchmark::State& state)
{
    EditedCanvas edited(static_cast<int>(state.range(0)));
    wxClientDC window(edited.canvas);
    wxBitmap pixel(1, 1);
    wxMemoryDC readBack(pixel);
    for (auto _ : state)
    {
        const int paints = edited.canvas->paints;
        edited.canvas->Refresh(false);
        while (edited.canvas->paints == paints)
            wxYield();
        readBack.Blit(0, 0, 1, 1, &window, kViewWidth / 2, kViewHeight / 2);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - edited.canvas->paintStart).count());
    }
}
BENCHMARK(BM_ScreenRepaint)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->UseManualTime();
// A class-diagram document holding the grid, shown through its view on a
// 1600x1200 canvas in a shown frame.
class EditedDocument
{
public:
    explicit EditedDocument(int scale)
    {
        // The manager owns the template.
        auto* kind = new wxDocTemplate(&manager, "Class Diagram", "*.tsc", wxString(), "tsc", "Class Diagram", "View",
                                       CLASSINFO(BenchDocument), CLASSINFO(AX_DiagramView));
        document = dynamic_cast<AX_DiagramDocument*>(kind->CreateDocument(wxString(), wxDOC_NEW));
        document->OnNewDocument();
        frame = new wxFrame(nullptr, wxID_ANY, "Editing", wxDefaultPosition, wxSize(1620, 1220));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(kViewWidth, kViewHeight));
        AX_Diagram& diagram = *document->GetAXDiagram();
        canvas->SetDiagram(&diagram);
        diagram.SetCanvas(canvas);
        document->GetDiagramView()->SetCanvas(canvas);
        frame->Show();
        cells = BuildGrid(diagram, canvas, 5000 * scale);
    }
    ~EditedDocument()
    {
        document->GetCommandProcessor()->ClearCommands();
        document->GetDiagramView()->SetCanvas(nullptr);
        document->GetAXDiagram()->DeleteAllShapes();
        document->GetAXDiagram()->SetCanvas(nullptr);
        document->Modify(false);
        frame->Destroy();
        manager.CloseDocuments(true);
    }

    // Selects the first half of the rectangles, as a rubber band would.
    oglShapeList SelectFirstHalf()
    {
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        oglShapeList half(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(cells.size() / 2));
        for (wxShape* shape : half)
        {
            shape->Select(true, &dc);
            document->GetDiagramView()->SelectShape(shape);
        }
        return half;
    }

    wxDocManager manager;
    AX_DiagramDocument* document = nullptr;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
    std::vector<wxShape*> cells;
};

// "Cut" of a selection of half the rectangles (their lines go with them)
// through the view, and its undo; the seconds of each part as counters.
void BM_CutAndUndoSelection(benchmark::State& state)
{
    EditedDocument edited(static_cast<int>(state.range(0)));
    double cut = 0;
    double undo = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const oglShapeList selection = edited.SelectFirstHalf();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        edited.document->GetDiagramView()->DoCut(selection);
        const auto middle = std::chrono::steady_clock::now();
        edited.document->GetCommandProcessor()->Undo();
        cut += std::chrono::duration<double>(middle - start).count();
        undo += std::chrono::duration<double>(std::chrono::steady_clock::now() - middle).count();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["cut_s"] = cut / runs;
    state.counters["undo_s"] = undo / runs;
    state.counters["shapes"] = edited.document->GetAXDiagram()->GetCount();
}
BENCHMARK(BM_CutAndUndoSelection)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
