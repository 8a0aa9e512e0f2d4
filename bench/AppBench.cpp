// Benchmarks of the application shell: start-up to the main window shown, and filling the project tree.
#include "BenchScale.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/tree/ProjectTree.h"
#include "model/settings/ConfigHandler.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>
#include <fstream>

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
