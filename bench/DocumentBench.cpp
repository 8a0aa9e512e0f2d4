// Document speed: opening and saving a class diagram of 5,000 shared classes
// and 5,000 lines (with its repository) through its document, and undoing and
// redoing a move of 1,000 selected shapes; each at 1x, 4x and 16x that size.
#include "BenchDocument.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/OglStartup.h"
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
#include <wx/init.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr double kSpacing = 100.0;

// A shared class, stored in the repository.
wxShape* MakeNode(AX_ElementRepository& repository, int i, double x, double y)
{
    auto* node = new AX_ElementShape(4, 60, 40);
    node->SetShared(true);
    node->SetElementName(wxString::Format("Class%d", i));
    node->SetLocation("DesignView/shop");
    node->Element().attributesText = "+ id : int\n- name : String";
    node->Element().operationsText = "+ load() : bool";
    node->SetX(x);
    node->SetY(y);
    node->SetId(oglNewId());
    node->Show(true);
    repository.SaveElement(node);
    return node;
}

// scale x 5,000 classes on a grid, each joined to its right or lower
// neighbour; the repository is made beside the file.
void Build(AX_Diagram& diagram, int scale, const wxString& repositoryPath)
{
    AX_ElementRepository::CreateFiles(repositoryPath);
    AX_ElementRepository repository(repositoryPath);
    wxBitmap scratch(16, 16);
    wxMemoryDC dc(scratch);
    const int count = 5000 * scale;
    std::vector<wxShape*> nodes;
    for (int i = 0; i < count; i++)
    {
        nodes.push_back(MakeNode(repository, i, 50 + (i % kColumns) * kSpacing, 40 + (i / kColumns) * kSpacing));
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

std::string FileFor(int scale)
{
    return (std::filesystem::temp_directory_path() /
            ("tessaron-document-bench-" + std::to_string(getpid()) + "-" + std::to_string(scale) + ".tsc"))
        .string();
}

// The diagram file of that scale, written once.
const std::string& DiagramFile(int scale)
{
    static std::map<int, std::string> files;
    auto found = files.find(scale);
    if (found != files.end())
        return found->second;
    const std::string path = FileFor(scale);
    AX_Diagram diagram(nullptr, "Class Diagram");
    AX_DiagramRec rec;
    diagram.GetDiagramRec(rec);
    rec.useDefaultRepository = false;
    rec.repositoryPath = path + ".repository";
    diagram.SetDiagramRec(rec);
    Build(diagram, scale, rec.repositoryPath);
    diagram.SaveFile(path);
    diagram.ReleaseLock();
    return files[scale] = path;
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
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxOGLInitialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int scale : {1, 4, 16})
    {
        for (const char* suffix : {"", ".repository.inx", ".repository.rep"})
            std::filesystem::remove(FileFor(scale) + suffix);
    }
    wxOGLCleanUp();
    wxEntryCleanup();
    return 0;
}
