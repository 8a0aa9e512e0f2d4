// View speed: copying and pasting 1,000 shared classes with their lines into another diagram, putting their
// picture on the system clipboard (and drawing it when asked for), and refreshing a shown 1,000-class diagram from the
// repository; at 1x, 4x, 16x.
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "BenchDocument.h"
#include "BenchRepository.h"
#include "diagram/clipboard/DiagramClipboard.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/view/DiagramView.h"

#include "model/repository/ElementRepository.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/element/ElementShape.h"

#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 40;
constexpr double kSpacing = 100.0;

// Two shown documents of one project sharing a repository; the first holds
// scale x 1,000 shared classes on a grid, each joined to its right neighbour.
class Project
{
    // First, so that the repository exists before anything uses it.
    BenchRepositoryFiles m_files;

public:
    explicit Project(int scale) : repositoryPath(m_files.Base())
    {
        // The manager owns the template.
        m_template = new wxDocTemplate(&m_manager, "Class Diagram", "*.tsc", wxString(), "tsc", "Class Diagram", "View",
                                       CLASSINFO(BenchDocument), CLASSINFO(AX_DiagramView));
        source = Open("Orders.tsc");
        target = Open("Billing.tsc");
        Fill(*source, scale);
    }
    ~Project()
    {
        for (AX_DiagramDocument* document : {source, target})
        {
            document->GetCommandProcessor()->ClearCommands();
            document->GetDiagramView()->SetCanvas(nullptr);
            document->GetAXDiagram()->DeleteAllShapes();
            document->GetAXDiagram()->SetCanvas(nullptr);
            document->Modify(false);
        }
        for (wxFrame* frame : m_frames)
            frame->Destroy();
        m_manager.CloseDocuments(true);
    }

    AX_DiagramDocument* source = nullptr;
    AX_DiagramDocument* target = nullptr;
    const wxString& repositoryPath;

private:
    AX_DiagramDocument* Open(const std::string& name)
    {
        auto* document = dynamic_cast<AX_DiagramDocument*>(m_template->CreateDocument(wxString(), wxDOC_NEW));
        document->OnNewDocument();
        document->SetFilename(wxString::FromUTF8(m_files.Folder() + "/" + name), true);
        AX_DiagramRec rec;
        document->GetAXDiagram()->GetDiagramRec(rec);
        rec.useDefaultRepository = false;
        rec.repositoryPath = repositoryPath;
        rec.width = rec.height = 10000;
        document->GetAXDiagram()->SetDiagramRec(rec);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(800, 600));
        auto* canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(780, 580));
        canvas->SetDiagram(document->GetAXDiagram());
        document->GetAXDiagram()->SetCanvas(canvas);
        document->GetDiagramView()->SetCanvas(canvas);
        frame->Show();
        m_frames.push_back(frame);
        return document;
    }

    void Fill(AX_DiagramDocument& document, int scale)
    {
        AX_ElementRepository repository(repositoryPath);
        AX_Diagram& diagram = *document.GetAXDiagram();
        std::vector<wxShape*> nodes;
        for (int i = 0; i < 1000 * scale; i++)
        {
            auto* node = new AX_ElementShape(4, 60, 40);
            node->SetShared(true);
            node->SetElementName(wxString::Format("Class%d", i));
            node->Element().attributesText = "+ id : int";
            node->SetX(50 + (i % kColumns) * kSpacing);
            node->SetY(40 + (i / kColumns) * kSpacing);
            node->SetId(oglNewId());
            node->Show(true);
            repository.SaveElement(node);
            diagram.AddShape(node);
            nodes.push_back(node);
        }
        for (size_t i = 0; i + 1 < nodes.size(); i++)
        {
            if ((i + 1) % kColumns == 0)
                continue;
            auto* line = new wxLineShape;
            line->MakeLineControlPoints(2);
            line->SetId(oglNewId());
            diagram.AddShape(line);
            nodes[i]->AddLine(line, nodes[i + 1]);
            line->Show(true);
        }
        diagram.RefreshAllShapes();
        document.GetDiagramView()->SelectAll(true);
    }

    wxDocManager m_manager;
    wxDocTemplate* m_template = nullptr; // owned by the manager
    std::vector<wxFrame*> m_frames;
};

// Copy of every class and line of the source into the clipboard, and one
// "Paste" command into the other diagram (undone outside the timing).
void BM_CopyAndPaste(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    AX_DiagramClipboard& clipboard = AX_GetDiagramShell().GetClipboard();
    for (auto _ : state)
    {
        clipboard.CopyShapes(*project.source->GetAXDiagram());
        clipboard.PasteShapes(project.target->GetAXDiagram(), nullptr, 20.0, 20.0);
        state.PauseTiming();
        project.target->GetCommandProcessor()->Undo();
        state.ResumeTiming();
    }
    state.counters["shapes"] = static_cast<double>(clipboard.GetCount());
    clipboard.DeleteAllShapes();
}
BENCHMARK(BM_CopyAndPaste)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

// The view's Copy: the clipboard copy and the picture on the system clipboard
// (beyond 1x the picture is larger than a bitmap may be).
void BM_CopyWithPicture(benchmark::State& state)
{
    Project project(1);
    wxCommandEvent event;
    for (auto _ : state)
        project.source->GetDiagramView()->OnCopy(event);
    AX_GetDiagramShell().GetClipboard().DeleteAllShapes();
}
BENCHMARK(BM_CopyWithPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the copy leaves for the first program that asks for the picture: it
// is drawn and encoded then (read back here, which decodes it as well).
void BM_PictureAskedFor(benchmark::State& state)
{
    Project project(1);
    wxCommandEvent event;
    for (auto _ : state)
    {
        state.PauseTiming();
        project.source->GetDiagramView()->OnCopy(event);
        state.ResumeTiming();
        wxBitmapDataObject data;
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
        }
        benchmark::DoNotOptimize(data.GetBitmap().IsOk());
    }
    AX_GetDiagramShell().GetClipboard().DeleteAllShapes();
}
BENCHMARK(BM_PictureAskedFor)->Unit(benchmark::kMillisecond)->Iterations(3);

// Refresh of a shown diagram whose every shape is stale (re-read and laid
// out again), and of one already in step (re-read only).
void BM_RefreshFromRepository(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    AX_Diagram& diagram = *project.source->GetAXDiagram();
    const bool stale = state.range(1) != 0;
    for (auto _ : state)
    {
        if (stale)
        {
            state.PauseTiming();
            for (wxShape* shape : diagram.GetShapeList())
            {
                if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
                    element->SetElementName("stale");
            }
            state.ResumeTiming();
        }
        diagram.UpdateFromRepository(nullptr);
    }
}
BENCHMARK(BM_RefreshFromRepository)->ArgsProduct({{1, 4, 16}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
