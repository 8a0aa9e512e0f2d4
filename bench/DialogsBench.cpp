// Benchmarks of the dialogs: opening the diagram and options dialogs, their OK, and options applied to open diagrams.
#include "BenchScale.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/options/OptionsDialog.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <benchmark/benchmark.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
#include <memory>

namespace
{
// The program started once for all benchmarks, with its settings in a scratch folder.
class StartedApp
{
public:
    StartedApp()
    {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        wxGetApp().OnInit();
    }
    ~StartedApp()
    {
        AX_TheMainFrame->Close(true);
        wxTheApp->ProcessPendingEvents();
        wxGetApp().OnExit();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

private:
    wxString m_folder;
};

// Built, shown and taken down again: what the user waits for until the dialog is there.
template <class Make>
void OpenAndClose(benchmark::State& state, Make make)
{
    for (auto _ : state)
    {
        std::unique_ptr<AX_Dialog> dialog = make();
        dialog->Show();
        wxTheApp->ProcessPendingEvents();
        state.PauseTiming();
        dialog->Hide();
        dialog.reset();
        state.ResumeTiming();
    }
}

void BM_OpenDiagramDialog(benchmark::State& state)
{
    AX_DiagramRec record;
    OpenAndClose(state,
                 [&] { return std::make_unique<AX_DiagramDialog>(AX_TheMainFrame, "Class Diagram", nullptr, record); });
}
BENCHMARK(BM_OpenDiagramDialog)->Unit(benchmark::kMillisecond);

void BM_OpenOptionsDialog(benchmark::State& state)
{
    AX_ConfigRec record;
    OpenAndClose(state, [&] {
        AX_TheConfigHandler.GetConfigRec(record);
        return std::make_unique<AX_OptionsDialog>(AX_TheMainFrame, record);
    });
}
BENCHMARK(BM_OpenOptionsDialog)->Unit(benchmark::kMillisecond);

// OK: the checks and the transfers of every page.
void BM_OptionsOk(benchmark::State& state)
{
    AX_ConfigRec record;
    AX_TheConfigHandler.GetConfigRec(record);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto dialog = std::make_unique<AX_OptionsDialog>(AX_TheMainFrame, record);
        state.ResumeTiming();
        dialog->DoOK();
        benchmark::DoNotOptimize(dialog->GetReturnCode());
    }
}
BENCHMARK(BM_OptionsOk)->Unit(benchmark::kMillisecond);

// 20 open class diagrams of 1,000 class shapes each at 1x: the settings
// taken and applied (styles, grid, background, every diagram laid out again).
void BM_ApplyOptionsToOpenDiagrams(benchmark::State& state)
{
    wxDocTemplate* classTemplate = wxGetApp().docManager->FindTemplateForPath("x.tsc");
    std::vector<wxDocument*> documents;
    for (int d = 0; d < 20; ++d)
    {
        wxDocument* document = classTemplate->CreateDocument(wxString(), wxDOC_NEW);
        document->OnNewDocument();
        documents.push_back(document);
        AX_Diagram* diagram = dynamic_cast<AX_DiagramDocument*>(document)->GetAXDiagram();
        for (int i = 0; i < 1000 * state.range(0); ++i)
        {
            auto* shape = new AX_ClassShape;
            shape->SetEventHandler(new AX_EvtHandler(shape, shape));
            shape->SetX(60 + (i % 40) * 120);
            shape->SetY(60 + (i / 40) * 90);
            diagram->AddShape(shape);
        }
    }
    AX_ConfigRec record;
    AX_TheConfigHandler.GetConfigRec(record);
    for (auto _ : state)
    {
        record.gridSpacing = record.gridSpacing == 10 ? 12 : 10;
        AX_TheConfigHandler.SetConfigRec(record);
        AX_TheMainFrame->ApplySettings();
    }
    state.counters["shapes"] = 20000.0 * static_cast<double>(state.range(0));
    for (wxDocument* document : documents)
    {
        document->Modify(false);
        document->DeleteAllViews();
    }
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_ApplyOptionsToOpenDiagrams)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new AX_App);
    if (!wxEntryStart(argc, argv))
        return 2;
    {
        StartedApp app;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
