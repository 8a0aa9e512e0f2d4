// Document speed: opening and saving a class diagram of 5,000 shared classes
// and 5,000 lines (with its repository) through its document, without and
// with its view and canvas as the program opens it (up to its first paint), a
// zoom step (with its paint, and without), the first click on a class after an open or a
// zoom (with or without the idle time after the zoom), the first save after an open, and undoing and redoing a move of
// 1,000 selected shapes; each at 1x, 4x and 16x. The cases with a view also run with every shape laid out at once
// ("eager"), as before shapes could wait.
#include "BenchClassMembers.h"
#include "BenchDocument.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/OglStartup.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglIds.h"

#include "model/repository/ElementRepository.h"
#include "shapes/element/ElementShape.h"

#include "BenchScale.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr double kSpacing = 100.0;

// The member texts of class i: two shared lines, or ten attributes and ten
// operations of its own, as a real class diagram has.
void SetMembers(AX_ElementShape& node, int i, bool distinct)
{
    if (!distinct)
    {
        node.Element().attributesText = "+ id : int\n- name : String";
        node.Element().operationsText = "+ load() : bool";
        return;
    }
    BenchSetOwnMembers(node, i);
}

// A shared class, stored in the repository.
wxShape* MakeNode(AX_ElementRepository& repository, int i, double x, double y, bool distinct)
{
    auto* node = new AX_ElementShape(4, 60, 40);
    node->SetShared(true);
    node->SetElementName(wxString::Format("Class%d", i));
    node->SetLocation("DesignView/shop");
    SetMembers(*node, i, distinct);
    node->SetX(x);
    node->SetY(y);
    node->SetId(oglNewId());
    node->Show(true);
    repository.SaveElement(node);
    return node;
}

// scale x 5,000 classes on a grid, each joined to its right or lower
// neighbour; the repository is made beside the file.
void Build(AX_Diagram& diagram, int scale, const wxString& repositoryPath, bool distinct)
{
    AX_ElementRepository::CreateFiles(repositoryPath);
    AX_ElementRepository repository(repositoryPath);
    wxBitmap scratch(16, 16);
    wxMemoryDC dc(scratch);
    const int count = 5000 * scale;
    std::vector<wxShape*> nodes;
    for (int i = 0; i < count; i++)
    {
        const double x = 50 + (i % kColumns) * kSpacing, y = 40 + (i / kColumns) * kSpacing;
        nodes.push_back(MakeNode(repository, i, x, y, distinct));
        diagram.AddShape(nodes.back());
    }
    for (int i = 0; i < count; i++)
    {
        const int other = (i % kColumns + 1 < kColumns) ? i + 1 : (i + kColumns) % count;
        auto* line = new wxLineShape;
        line->MakeLineControlPoints(2);
        nodes[i]->AddLine(line, nodes[other]);
        line->Show(true);
        line->SetId(oglNewId());
        line->OnMoveLink(dc, true);
        diagram.AddShape(line);
    }
}

// A document manager with the class-diagram template, for the whole run.
wxDocManager& Manager()
{
    static wxDocManager* manager = [] {
        auto* made = new wxDocManager;
        new wxDocTemplate(made, "Class Diagram", "*.tsc", "", "tsc", "Class Diagram", "Class Diagram View",
                          CLASSINFO(BenchDocument), CLASSINFO(AX_DiagramView));
        return made;
    }();
    return *manager;
}

std::string FileFor(int scale, bool distinct)
{
    const std::string name = std::to_string(getpid()) + "-" + std::to_string(scale) + (distinct ? "-own" : "");
    return (std::filesystem::temp_directory_path() / ("tessaron-document-bench-" + name + ".tsc")).string();
}

// The diagram file of that scale, with shared or distinct member texts, written once.
const std::string& DiagramFile(int scale, bool distinct = false)
{
    static std::map<std::pair<int, bool>, std::string> files;
    auto found = files.find({scale, distinct});
    if (found != files.end())
        return found->second;
    const std::string path = FileFor(scale, distinct);
    AX_Diagram diagram(nullptr, "Class Diagram");
    AX_DiagramRec rec;
    diagram.GetDiagramRec(rec);
    rec.useDefaultRepository = false;
    rec.repositoryPath = path + ".repository";
    rec.width = rec.height = static_cast<int32_t>(kSpacing * (kColumns + 1));
    diagram.SetDiagramRec(rec);
    Build(diagram, scale, rec.repositoryPath, distinct);
    diagram.SaveFile(path);
    diagram.ReleaseLock();
    return files[{scale, distinct}] = path;
}

AX_DiagramDocument* NewDocument()
{
    wxDocTemplate* docTemplate = Manager().FindTemplateForPath("x.tsc");
    return dynamic_cast<AX_DiagramDocument*>(docTemplate->CreateDocument(wxString(), 0));
}

void Discard(AX_DiagramDocument* document)
{
    document->Modify(false);
    Manager().CloseDocument(document, true);
}

// A document shown as the program shows it: its view and diagram drawing on
// a canvas in a frame of the usual size.
class ShownDocument
{
public:
    ShownDocument() : document(NewDocument())
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(800, 600));
        auto* canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(780, 580));
        canvas->SetDiagram(document->GetAXDiagram());
        document->GetAXDiagram()->SetCanvas(canvas);
        document->GetDiagramView()->SetCanvas(canvas);
        m_frame->Show();
    }
    // What the paint handler does with the window: the diagram drawn within
    // the window's area (at the canvas's scroll position and scale).
    void Paint()
    {
        wxShapeCanvas& canvas = *document->GetDiagramView()->GetCanvas();
        const wxSize size = canvas.GetClientSize();
        if (!m_window.IsOk())
            m_window.Create(size.x, size.y, 24);
        wxMemoryDC dc(m_window);
        canvas.PrepareDC(dc);
        dc.SetDeviceClippingRegion(wxRect(size));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        canvas.Redraw(dc);
    }
    ~ShownDocument()
    {
        document->GetDiagramView()->SetCanvas(nullptr);
        document->GetAXDiagram()->DeleteAllShapes();
        document->GetAXDiagram()->SetCanvas(nullptr);
        Discard(document);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;

    AX_DiagramDocument* document;

private:
    wxFrame* m_frame;
    wxBitmap m_window;
};

// Whether the case lays out at once (its last argument, "eager").
void UseEagerLayout(const benchmark::State& state, int argument)
{
    BenchEagerLayout() = state.range(argument) != 0;
}

void BM_OpenDocument(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    const std::string& path = DiagramFile(scale);
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state)
    {
        state.PauseTiming();
        AX_DiagramDocument* document = NewDocument();
        BenchResetPeak();
        const double before = BenchResidentBytes();
        state.ResumeTiming();
        if (!document->OnOpenDocument(path))
            state.SkipWithError("open failed");
        state.PauseTiming();
        // The memory of the last open above the process before it, per byte
        // of file: its peak and what stays (the shapes).
        state.counters["peak_per_byte"] = (BenchPeakBytes() - before) / fileBytes;
        state.counters["kept_per_byte"] = (BenchResidentBytes() - before) / fileBytes;
        state.counters["shapes"] = document->GetAXDiagram()->GetCount();
        Discard(document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDocument)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDocument(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    AX_DiagramDocument* document = NewDocument();
    if (!document->OnOpenDocument(DiagramFile(scale)))
        state.SkipWithError("open failed");
    const std::string path = DiagramFile(scale) + ".saved.tsc";
    for (auto _ : state)
    {
        document->Modify(true);
        if (!document->OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    Discard(document);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDocument)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening as the program does, with the view's zoom applied to the canvas.
// The first open of the process (which wrote the file just before) is
// timed apart as well (first_ms): it finds no text or font ready.
void BM_OpenDocumentWithView(benchmark::State& state)
{
    static bool openedBefore = false;
    const std::string& path = DiagramFile(static_cast<int>(state.range(0)), state.range(1) != 0);
    UseEagerLayout(state, 2);
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            ShownDocument shown;
            const auto start = std::chrono::steady_clock::now();
            state.ResumeTiming();
            if (!shown.document->OnOpenDocument(path))
                state.SkipWithError("open failed");
            shown.Paint();
            state.PauseTiming();
            if (!openedBefore)
                state.counters["first_ms"] =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            openedBefore = true;
        }
        state.ResumeTiming();
    }
}
// Each scale with shared (0) and with each class's own member texts (1),
// laid out as needed (0) and at once (1).
void ScalesAndTexts(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"scale", "own_texts", "eager"});
    for (int scale : {1, 4, 16})
    {
        if (scale < 16 || std::getenv("TESSARON_BENCH_16X"))
            bench->Args({scale, 0, 0})->Args({scale, 1, 0})->Args({scale, 1, 1});
    }
}
// Each scale, laid out as needed (0) and at once (1).
void ScalesLazyAndEager(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"scale", "eager"});
    for (int scale : {1, 4, 16})
    {
        if (scale < 16 || std::getenv("TESSARON_BENCH_16X"))
            bench->Args({scale, 0})->Args({scale, 1});
    }
}
BENCHMARK(BM_OpenDocumentWithView)->Apply(ScalesAndTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CPU time the process has taken so far, in milliseconds.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What a new process of this program does (started as "--first-open FILE"):
// its first open of a diagram, shown and painted, written to standard
// output as CPU milliseconds. 2 when the toolkit cannot start.
int FirstOpenChild(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxOGLInitialize();
    {
        ShownDocument shown;
        const double start = ProcessCpuMs();
        const bool opened = shown.document->OnOpenDocument(argv[2]);
        shown.Paint();
        if (opened)
            std::printf("%.3f\n", ProcessCpuMs() - start);
    }
    wxOGLCleanUp();
    wxEntryCleanup();
    return 0;
}

// The CPU milliseconds of the first open in a new process of this
// benchmark; negative when that failed.
double FirstOpenInNewProcess(const std::string& path)
{
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--first-open"),
                            const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t got; spawned == 0 && (got = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        text.empty())
        return -1.0;
    return std::strtod(text.c_str(), nullptr);
}

// The first diagram a session opens: the process finds no font, text
// layout or memory of the allocator ready. Each iteration starts a new
// process; its CPU time for the open is the time.
void BM_FirstOpenOfProcess(benchmark::State& state)
{
    const std::string& path = DiagramFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const double ms = FirstOpenInNewProcess(path);
        if (ms < 0.0)
        {
            state.SkipWithError("the new process failed");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
}
BENCHMARK(BM_FirstOpenOfProcess)->Apply(BenchScales)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving a shown document (its selection cleared and its zooms stored).
void BM_SaveDocumentWithView(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    UseEagerLayout(state, 1);
    ShownDocument shown;
    if (!shown.document->OnOpenDocument(DiagramFile(scale, true)))
        state.SkipWithError("open failed");
    shown.Paint();
    // What the canvas lays out when idle after opening.
    shown.document->GetAXDiagram()->LayOutStaleShapes();
    const std::string path = DiagramFile(scale, true) + ".saved.tsc";
    for (auto _ : state)
    {
        shown.document->Modify(true);
        if (!shown.document->OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDocumentWithView)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

// Zoom steps of a shown document of classes with their own texts: back and
// forth between two zooms, or each to a zoom not shown before (as zooming in
// step by step does, so every text is measured at a new scale); each with
// its paint, or without one (what the step itself costs: scroll range,
// scale, shapes marked for a new layout).
void ZoomSteps(benchmark::State& state, bool fresh, bool paint)
{
    const int scale = static_cast<int>(state.range(0));
    UseEagerLayout(state, 1);
    ShownDocument shown;
    if (!shown.document->OnOpenDocument(DiagramFile(scale, true)))
        state.SkipWithError("open failed");
    shown.Paint();
    int32_t zoom = 100;
    for (auto _ : state)
    {
        zoom = fresh ? zoom + 4 : (zoom == 100 ? 104 : 100);
        shown.document->GetDiagramView()->SetZoom(zoom, 0, 0);
        if (paint)
            shown.Paint();
    }
    state.counters["shapes"] = static_cast<double>(shown.document->GetAXDiagram()->GetShapeList().size());
}

void BM_ZoomStep(benchmark::State& state)
{
    ZoomSteps(state, false, true);
}
BENCHMARK(BM_ZoomStep)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ZoomStepToNewScale(benchmark::State& state)
{
    ZoomSteps(state, true, true);
}
BENCHMARK(BM_ZoomStepToNewScale)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZoomStepWithoutPaint(benchmark::State& state)
{
    ZoomSteps(state, false, false);
}
BENCHMARK(BM_ZoomStepWithoutPaint)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(20);

// A press and release of the left button at (x, y) of the canvas's window,
// as the toolkit delivers them to the canvas.
void ClickAt(wxShapeCanvas& canvas, int x, int y)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(&canvas);
        canvas.GetEventHandler()->ProcessEvent(event);
    }
}

// What happened before the timed action, after the open and its paint.
enum class Before
{
    Open,
    // A zoom step and its paint.
    Zoom,
    // A zoom step, its paint, and the idle time after it used up (where the
    // canvas lays out what the paint did not).
    ZoomAndIdle
};

// Times one action per run on a shown document of classes with their own
// texts, freshly opened with its window painted, and what before says.
void TimeAfterOpen(benchmark::State& state, Before before, const std::function<void(ShownDocument&)>& action)
{
    const int scale = static_cast<int>(state.range(0));
    UseEagerLayout(state, 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            ShownDocument shown;
            if (!shown.document->OnOpenDocument(DiagramFile(scale, true)))
                state.SkipWithError("open failed");
            shown.Paint();
            if (before != Before::Open)
            {
                shown.document->GetDiagramView()->SetZoom(104, 0, 0);
                shown.Paint();
            }
            while (before == Before::ZoomAndIdle && wxTheApp->ProcessIdle())
                continue;
            state.ResumeTiming();
            action(shown);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// The first click on a class: what the click finds it has to lay out.
void ClickSecondClass(ShownDocument& shown)
{
    wxShapeCanvas& canvas = *shown.document->GetDiagramView()->GetCanvas();
    // The middle of the second class of the first row, in the window.
    const wxShape* target = shown.document->GetAXDiagram()->GetShapeList()[1];
    const double zoom = canvas.GetScaleX();
    ClickAt(canvas, static_cast<int>(target->GetX() * zoom), static_cast<int>(target->GetY() * zoom));
}

void BM_FirstClickAfterOpen(benchmark::State& state)
{
    TimeAfterOpen(state, Before::Open, ClickSecondClass);
}
BENCHMARK(BM_FirstClickAfterOpen)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstClickAfterZoom(benchmark::State& state)
{
    TimeAfterOpen(state, Before::Zoom, ClickSecondClass);
}
BENCHMARK(BM_FirstClickAfterZoom)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstClickAfterZoomAndIdle(benchmark::State& state)
{
    TimeAfterOpen(state, Before::ZoomAndIdle, ClickSecondClass);
}
BENCHMARK(BM_FirstClickAfterZoomAndIdle)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving the document unchanged after the open: the shapes not painted have
// not been laid out.
void BM_SaveAfterOpen(benchmark::State& state)
{
    const std::string path = DiagramFile(static_cast<int>(state.range(0)), true) + ".saved.tsc";
    TimeAfterOpen(state, Before::Open, [&state, &path](ShownDocument& shown) {
        shown.document->Modify(true);
        if (!shown.document->OnSaveDocument(path))
            state.SkipWithError("save failed");
    });
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAfterOpen)->Apply(ScalesLazyAndEager)->Unit(benchmark::kMillisecond)->Iterations(3);

// A move of scale x 1,000 shapes, submitted once; then undone and redone.
void UndoRedo(benchmark::State& state, bool timeUndo)
{
    const int scale = static_cast<int>(state.range(0));
    AX_DiagramDocument* document = NewDocument();
    if (!document->OnOpenDocument(DiagramFile(scale)))
        state.SkipWithError("open failed");
    auto* move = new AX_DiagramCommand("Move", document);
    int moved = 0;
    for (wxShape* shape : document->GetAXDiagram()->GetShapeList())
    {
        if (moved == 1000 * scale)
            break;
        if (shape->IsKindOf(CLASSINFO(wxLineShape)) || shape->GetParent())
            continue;
        wxShape* copy = shape->CreateNewCopy();
        copy->SetX(copy->GetX() + 15);
        move->AddState(new AX_CommandState(AX_StepMove, copy, shape));
        ++moved;
    }
    wxCommandProcessor& processor = *document->GetCommandProcessor();
    processor.Submit(move);
    for (auto _ : state)
    {
        if (!timeUndo)
            state.PauseTiming();
        processor.Undo();
        if (!timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        processor.Redo();
        if (timeUndo)
            state.ResumeTiming();
    }
    state.counters["moved"] = moved;
    Discard(document);
}

void BM_UndoMove(benchmark::State& state)
{
    UndoRedo(state, true);
}
BENCHMARK(BM_UndoMove)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_RedoMove(benchmark::State& state)
{
    UndoRedo(state, false);
}
BENCHMARK(BM_RedoMove)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--first-open")
        return FirstOpenChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxOGLInitialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int scale : {1, 4, 16})
    {
        for (bool distinct : {false, true})
        {
            for (const char* suffix : {"", ".repository.inx", ".repository.rep"})
                std::filesystem::remove(FileFor(scale, distinct) + suffix);
        }
    }
    wxOGLCleanUp();
    wxEntryCleanup();
    return 0;
}
