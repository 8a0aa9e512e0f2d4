// Benchmarks of the dialogs: opening the diagram, options and class dialogs, their OK, and options applied to open
// diagrams.
#include "BenchScale.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/manager/DocManager.h"
#include "dialogs/class/ClassDialog.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/options/OptionsDialog.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <benchmark/benchmark.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>

namespace
{
// The program started once for all benchmarks, with its settings in a scratch folder.
class StartedApp
{
public:
    // Makes a scratch folder from the template (mkdtemp rewrites the X's in place, so the pattern
    // must be a writable array), points XDG_CONFIG_HOME at it and only then runs OnInit, so the
    // settings the program reads and writes during every benchmark live in that folder.
    StartedApp()
    {
        char pattern[] = "/tmp/tessaron-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
        wxGetApp().OnInit();
    }
    // Closes the main frame forcibly, then handles the pending events so the frame is actually
    // taken down before OnExit; the scratch settings folder is removed last, with everything in
    // it.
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
    // Only building the dialog, showing it and handling the events that showing queues are timed;
    // hiding and destroying it run with the timer paused.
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
    // The record is made once and handed to every dialog built in the loop.
    OpenAndClose(state,
                 [&] { return std::make_unique<AX_DiagramDialog>(AX_TheMainFrame, "Class Diagram", nullptr, record); });
}
BENCHMARK(BM_OpenDiagramDialog)->Unit(benchmark::kMillisecond);

void BM_OpenOptionsDialog(benchmark::State& state)
{
    AX_ConfigRec record;
    // The current settings are read into the record inside the lambda, so each dialog opens with
    // the settings as they stand at that round.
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
    // Building the dialog is paused out of the timing, so only DoOK is measured; DoNotOptimize
    // keeps the read of its return code.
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
    // Twenty new class diagrams, each filled with 1000 x scale class shapes on a grid 40 wide, 120
    // apart across and 90 down: shape 41 lands at (180, 150).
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
        // Toggling the grid spacing between 10 and 12 makes every round a real change to apply; a
        // spacing other than 10 at the start becomes 10 in the first round.
        record.gridSpacing = record.gridSpacing == 10 ? 12 : 10;
        AX_TheConfigHandler.SetConfigRec(record);
        AX_TheMainFrame->ApplySettings();
    }
    state.counters["shapes"] = 20000.0 * static_cast<double>(state.range(0));
    for (wxDocument* document : documents)
    {
        // Marked unmodified so deleting the views closes each document without asking to save it;
        // the pending events then finish the closing.
        document->Modify(false);
        document->DeleteAllViews();
    }
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_ApplyOptionsToOpenDiagrams)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// A class diagram of the program, open, holding one class of 500 attributes
// and 500 operations at 1x.
class ClassWithMembers
{
public:
    // Builds 500 x scale attribute lines and as many operation lines, so 1000 members at 1x, and
    // adds the shape through the document's command processor, the way an add from the program
    // goes.
    explicit ClassWithMembers(int scale)
    {
        wxDocTemplate* classTemplate = wxGetApp().docManager->FindTemplateForPath("x.tsc");
        m_document = dynamic_cast<AX_DiagramDocument*>(classTemplate->CreateDocument(wxString(), wxDOC_NEW));
        m_document->OnNewDocument();
        shape = new AX_ClassShape;
        shape->SetEventHandler(new AX_EvtHandler(shape, shape));
        wxString attributes, operations;
        for (int i = 0; i < 500 * scale; ++i)
        {
            attributes << "- m_field" << i << " : int = " << i << "\n";
            operations << "+ operation" << i << "(first : int, second : const char*) : bool\n";
        }
        shape->Element().attributesText = attributes;
        shape->Element().operationsText = operations;
        shape->SetX(300);
        shape->SetY(300);
        m_document->GetCommandProcessor()->Submit(
            new AX_DiagramCommand("Add", m_document, new AX_CommandState(AX_StepAddShape, shape, nullptr)));
    }
    // Same teardown as the open diagrams: unmodified, views deleted, then pending events handled
    // so the document is gone before the next benchmark.
    ~ClassWithMembers()
    {
        m_document->Modify(false);
        m_document->DeleteAllViews();
        wxTheApp->ProcessPendingEvents();
    }
    AX_Diagram* Diagram() const { return m_document->GetAXDiagram(); }
    AX_DiagramDocument* Document() const { return m_document; }

    // The class shape the dialogs open and the edit replaces.
    AX_ClassShape* shape;

private:
    AX_DiagramDocument* m_document;
};

void BM_OpenClassDialog(benchmark::State& state)
{
    // The diagram is built once; only opening the class dialog on its shape is repeated.
    ClassWithMembers cls(static_cast<int>(state.range(0)));
    OpenAndClose(state, [&] { return std::make_unique<AX_ClassDialog>(AX_TheMainFrame, cls.Diagram(), cls.shape); });
    state.counters["members"] = 1000.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenClassDialog)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// OK on a working copy with one attribute more, and the edit that puts the
// copy in place and lays the shape out again, as a double click's OK does.
void BM_ClassDialogOk(benchmark::State& state)
{
    ClassWithMembers cls(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        // The dialog edits a copy of the shape, never the one in the diagram; the attributes text
        // control is found by its window name and one more line is appended, all while timing is
        // paused.
        std::unique_ptr<wxShape> copy(cls.shape->CreateNewCopy(true, true));
        auto* edited = static_cast<AX_ClassShape*>(copy.get());
        auto dialog = std::make_unique<AX_ClassDialog>(AX_TheMainFrame, cls.Diagram(), edited);
        auto* attributes = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("attributes", dialog.get()));
        attributes->AppendText("+ added : int\n");
        state.ResumeTiming();
        dialog->DoOK();
        // The copy is released into the command state, which takes it over; submitting puts it in
        // place of the shown shape.
        cls.Document()->GetCommandProcessor()->Submit(new AX_DiagramCommand(
            "Edit properties", cls.Document(), new AX_CommandState(AX_StepEditProperties, copy.release(), cls.shape)));
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = 1000.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_ClassDialogOk)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The benchmark library takes its own flags out of argc and argv before wxWidgets sees them;
    // the app instance must be set before wxEntryStart, and a failed start ends with 2.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new AX_App);
    if (!wxEntryStart(argc, argv))
        return 2;
    {
        // The scope ends the started program before the library shuts down and wxWidgets cleans
        // up.
        StartedApp app;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
