// Benchmarks of the application shell: start-up, the start box, filling the project tree, printing to a PDF file and
// selecting and deselecting all the classes of a diagram.
#include "BenchScale.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/print/Printout.h"
#include "app/startbox/StartBox.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace
{

// A scratch folder below the system's temporary folder, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~ScratchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

// The whole start-up, the 550 ms wait included, up to the main window shown.
void BM_StartupToMainWindow(benchmark::State& state)
{
    ScratchFolder settings;
    setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
    AX_App& app = wxGetApp();
    for (auto _ : state)
    {
        AX_TheConfigHandler = AX_ConfigHandler();
        app.OnInit();
        benchmark::DoNotOptimize(AX_TheMainFrame->IsShown());
        state.PauseTiming();
        AX_TheMainFrame->Close(true);
        wxTheApp->ProcessPendingEvents();
        app.OnExit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the start box costs start-up on top of the fixed wait: built,
// shown and painted, hidden and deleted.
void BM_StartBox(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<AX_StartBox> box(
            new AX_StartBox(nullptr, "startbox", 400, 300, wxBORDER_NONE | wxFRAME_NO_TASKBAR));
        box->ShowBox(false);
        box->HideBox();
    }
}
BENCHMARK(BM_StartBox)->Unit(benchmark::kMillisecond);

// The program started for the benchmarks that need its document manager and
// main frame, with its settings in a scratch folder.
class StartedApp
{
public:
    StartedApp()
    {
        setenv("XDG_CONFIG_HOME", m_settings.Path().c_str(), 1);
        AX_TheConfigHandler = AX_ConfigHandler();
        wxGetApp().OnInit();
    }
    ~StartedApp()
    {
        AX_TheMainFrame->Close(true);
        wxTheApp->ProcessPendingEvents();
        wxGetApp().OnExit();
    }

private:
    ScratchFolder m_settings;
};

// One print run of the view onto an A4 PDF file, as GTK's print-to-file
// draws: a cairo PDF surface at 72 points to the inch.
void PrintToPdf(AX_DiagramView& view, const wxString& file)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(file.utf8_str(), 595.276, 841.89);
    cairo_t* cr = cairo_create(surface);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        AX_Printout printout(&view);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(595, 842);
        printout.SetPPIPrinter(72, 72);
        printout.SetPPIScreen(96, 96);
        printout.OnPreparePrinting();
        printout.OnBeginDocument(1, 1);
        printout.OnPrintPage(1);
        printout.OnEndDocument();
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// A new class document of the running program holding count classes on a grid of 50 columns.
AX_DiagramDocument* NewClassDocument(int count)
{
    wxDocTemplate* classTemplate = wxGetApp().docManager->FindTemplateForPath("x.tsc");
    auto* document = dynamic_cast<AX_DiagramDocument*>(classTemplate->CreateDocument(wxString(), wxDOC_NEW));
    document->OnNewDocument();
    AX_Diagram* diagram = document->GetAXDiagram();
    for (int i = 0; i < count; ++i)
    {
        auto* shape = new AX_ClassShape;
        shape->SetEventHandler(new AX_EvtHandler(shape, shape));
        shape->SetX(60 + (i % 50) * 120);
        shape->SetY(60 + (i / 50) * 90);
        shape->Show(true);
        diagram->AddShape(shape);
    }
    return document;
}

// A class diagram of 5,000 class shapes at 1x printed to a PDF file, the
// file written whole.
void BM_PrintToPdf(benchmark::State& state)
{
    StartedApp app;
    ScratchFolder output;
    const int count = 5000 * static_cast<int>(state.range(0));
    AX_DiagramDocument* document = NewClassDocument(count);
    auto* view = dynamic_cast<AX_DiagramView*>(document->GetFirstView());
    const wxString file = output.Path() + "/print.pdf";
    for (auto _ : state)
        PrintToPdf(*view, file);
    state.counters["shapes"] = count;
    state.counters["pdf_bytes"] = static_cast<double>(wxFileName::GetSize(file).ToDouble());
    document->Modify(false);
    document->DeleteAllViews();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_PrintToPdf)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A new look (Options' OK) on an open class diagram of 5,000 classes at 1x,
// laid out as the idle canvas leaves it, applied by the main frame as after
// the dialog: the styles applied, the grid set and every shape marked to be
// laid out again. A diagram saved and unmodified (modified 0) is marked only
// when what its file keeps changed; one modified by an edit (modified 1) is
// marked changed outside the history.
void BM_NewLookOnOpenDiagram(benchmark::State& state)
{
    StartedApp app;
    const int count = 5000 * static_cast<int>(state.range(0));
    AX_DiagramDocument* document = NewClassDocument(count);
    AX_Diagram* diagram = document->GetAXDiagram();
    const char* fills[] = {"200,220,240", "240,220,200"};
    int look = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        diagram->LayOutStaleShapes();
        document->Modify(false);
        if (state.range(1) != 0)
            document->MarkCommandChange();
        AX_ConfigRec settings;
        AX_TheConfigHandler.GetConfigRec(settings);
        settings.elemFillCol = fills[look++ % 2];
        AX_TheConfigHandler.SetConfigRec(settings);
        state.ResumeTiming();
        AX_TheMainFrame->ApplySettings();
    }
    state.counters["shapes"] = count;
    document->Modify(false);
    document->DeleteAllViews();
    wxTheApp->ProcessPendingEvents();
}
void ScalesUnmodifiedAndModified(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"scale", "modified"});
    for (int64_t scale : {1, 4, 16})
        if (scale < 16 || std::getenv("TESSARON_BENCH_16X"))
            bench->Args({scale, 0})->Args({scale, 1});
}
BENCHMARK(BM_NewLookOnOpenDiagram)->Apply(ScalesUnmodifiedAndModified)->Unit(benchmark::kMillisecond);

// The classes of a diagram, each put into a package of its own, as on a
// diagram that gathers classes from all over a project.
void PutInPackagesOfTheirOwn(AX_Diagram& diagram)
{
    int package = 0;
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            element->SetLocation(wxString::Format("DesignView/Package%d", package++));
}

// An open class diagram of 1,000 classes at 1x, each of another package,
// shown in its frame in the main window, whose status bar each selected or
// deselected class tells its package.
class OpenDiagramOfPackages
{
public:
    explicit OpenDiagramOfPackages(int count) : document(NewClassDocument(count))
    {
        view = dynamic_cast<AX_DiagramView*>(document->GetFirstView());
        PutInPackagesOfTheirOwn(*document->GetAXDiagram());
        document->GetAXDiagram()->LayOutStaleShapes();
        wxTheApp->ProcessPendingEvents();
    }
    ~OpenDiagramOfPackages()
    {
        document->Modify(false);
        document->DeleteAllViews();
        wxTheApp->ProcessPendingEvents();
    }
    OpenDiagramOfPackages(const OpenDiagramOfPackages&) = delete;
    OpenDiagramOfPackages& operator=(const OpenDiagramOfPackages&) = delete;

    // Select all as the Edit menu and Ctrl+A give it (select), or a click
    // of the pointer tool on the background between the first four classes,
    // which deselects everything.
    void SelectAll(bool select) const
    {
        if (select)
        {
            wxCommandEvent event(wxEVT_MENU, AX_ID_SELECT_ALL);
            event.SetEventObject(AX_TheMainFrame);
            AX_TheMainFrame->ProcessWindowEvent(event);
            return;
        }
        wxWindow* canvas = view->GetCanvas();
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(120, 105));
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(canvas);
            canvas->GetEventHandler()->ProcessEvent(event);
        }
    }
    size_t Selected() const { return view->GetSelection().size(); }

    AX_DiagramDocument* document;
    AX_DiagramView* view = nullptr;
};

// Select all (select) or the click on the background that deselects
// everything on the diagram above of 1,000 classes at 1x; the other one,
// untimed, before each.
void TimeSelectAll(benchmark::State& state, bool select)
{
    StartedApp app;
    const int count = 1000 * static_cast<int>(state.range(0));
    OpenDiagramOfPackages diagram(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        diagram.SelectAll(!select);
        state.ResumeTiming();
        diagram.SelectAll(select);
    }
    if (diagram.Selected() != (select ? static_cast<size_t>(count) : 0))
        state.SkipWithError("the classes were not all selected or deselected");
    state.counters["shapes"] = count;
}

void BM_SelectAllOfManyPackages(benchmark::State& state)
{
    TimeSelectAll(state, true);
}
BENCHMARK(BM_SelectAllOfManyPackages)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

void BM_DeselectAllOfManyPackages(benchmark::State& state)
{
    TimeSelectAll(state, false);
}
BENCHMARK(BM_DeselectAllOfManyPackages)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A project of 500 diagrams at 1x: 50 packages of 10 diagrams, in the three top folders.
void MakeProject(const wxString& root, int scale)
{
    const char* tops[] = {"UseCaseView", "DesignView", "ImplView"};
    const char* extensions[] = {"tsc", "tsu", "tss", "tsp", "tst", "tsa", "tsk"};
    wxMkdir(root);
    std::ofstream(root.ToStdString() + "/Bench.tpf");
    for (const char* top : tops)
        wxMkdir(root + "/" + top);
    for (int p = 0; p < 50 * scale; ++p)
    {
        const wxString package = root + "/" + tops[p % 3] + wxString::Format("/Package%d", p);
        wxMkdir(package);
        for (int d = 0; d < 10; ++d)
            std::ofstream((package + wxString::Format("/Diagram%d.", d) + extensions[d % 7]).ToStdString());
    }
}

void BM_LoadProjectTree(benchmark::State& state)
{
    ScratchFolder folder;
    const wxString root = folder.Path() + "/Bench";
    MakeProject(root, static_cast<int>(state.range(0)));
    AX_TheConfigHandler.projFile = root + "/Bench.tpf";
    AX_TheConfigHandler.projDir = root;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* tree = new AX_ProjectTree(frame, 300, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    for (auto _ : state)
        tree->LoadProject();
    state.counters["diagrams"] = 500.0 * static_cast<double>(state.range(0));
    wxSetWorkingDirectory(folder.Path());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_LoadProjectTree)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new AX_App);
    if (!wxEntryStart(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
