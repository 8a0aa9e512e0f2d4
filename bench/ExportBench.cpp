// Export speed: a shown diagram of 5,000 classes and 5,000 lines (times the scale) written as PNG and as EMF, with the
// memory the PNG takes beyond the process's size; at 1x, 4x and 16x (where the bitmap is refused: 387 M pixels). A PNG
// of the same classes joined by associations across half the diagram (each some 2,400 pixels long), or to classes
// picked at random, shows the cost of long lines.
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "BenchDocument.h"
#include "BenchFolder.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/DiagramView.h"

#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglIds.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/RelationshipShape.h"

#include <wx/docview.h>
#include <wx/frame.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double kSpacingX = 80.0;
constexpr double kSpacingY = 60.0;
constexpr int kRandomReach = 0;

// Keeps the refusal of a too large bitmap out of the toolkit's log, which
// would show it in a box at the end of the run.
class QuietPrompt : public AX_Prompt
{
public:
    bool AskYesNo(const wxString&, const wxString&) override { return false; }
    void Tell(const wxString&, const wxString&, Icon) override {}
};

// One shown class diagram of scale x 5,000 classes on a square grid, each
// joined to the one `reach` places further on (wrapping round): as many
// lines as classes, the library's plain lines or the program's associations.
// Reach 1 joins neighbours; half the count makes every line cross half the
// diagram; kRandomReach joins each class to one picked at random (the same
// ones every run).
class Drawing
{
public:
    explicit Drawing(int scale, int reach = 1, bool associations = false)
    {
        m_template = new wxDocTemplate(&m_manager, "Class Diagram", "*.tsc", wxString(), "tsc", "Class Diagram", "View",
                                       CLASSINFO(BenchDocument), CLASSINFO(AX_DiagramView));
        document = dynamic_cast<AX_DiagramDocument*>(m_template->CreateDocument(wxString(), wxDOC_NEW));
        document->OnNewDocument();
        document->SetFilename(wxString::FromUTF8(folder.Path() + "/Orders.tsc"), true);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(800, 600));
        auto* canvas = new wxShapeCanvas(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(780, 580));
        canvas->SetDiagram(document->GetAXDiagram());
        document->GetAXDiagram()->SetCanvas(canvas);
        document->GetDiagramView()->SetCanvas(canvas);
        m_frame->Show();
        Fill(5000 * scale, reach, associations);
    }
    ~Drawing()
    {
        document->GetDiagramView()->SetCanvas(nullptr);
        document->GetAXDiagram()->DeleteAllShapes();
        document->GetAXDiagram()->SetCanvas(nullptr);
        document->Modify(false);
        m_frame->Destroy();
        m_manager.CloseDocuments(true);
    }

    BenchFolder folder;
    AX_DiagramDocument* document = nullptr;

private:
    void Fill(int count, int reach, bool associations)
    {
        AX_Diagram& diagram = *document->GetAXDiagram();
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        std::vector<wxShape*> nodes;
        for (int i = 0; i < count; i++)
        {
            auto* node = new AX_ElementShape(4, 60, 40);
            node->SetElementName(wxString::Format("Class%d", i));
            node->SetX(50 + (i % columns) * kSpacingX);
            node->SetY(40 + (i / columns) * kSpacingY);
            node->SetId(oglNewId());
            node->Show(true);
            diagram.AddShape(node);
            nodes.push_back(node);
        }
        std::mt19937 random(55);
        std::uniform_int_distribution<size_t> pick(1, nodes.size() - 1);
        for (size_t i = 0; i < nodes.size(); i++)
        {
            wxLineShape* line = associations ? NewAssociation() : new wxLineShape;
            line->MakeLineControlPoints(2);
            line->SetId(oglNewId());
            diagram.AddShape(line);
            const size_t step = reach == kRandomReach ? pick(random) : static_cast<size_t>(reach);
            nodes[i]->AddLine(line, nodes[(i + step) % nodes.size()]);
            line->Show(true);
        }
        diagram.RefreshAllShapes();
    }

    static wxLineShape* NewAssociation()
    {
        auto* line = new AX_RelationshipShape;
        line->SetNewLineKind(3);
        AX_AttachEvtHandler(*line);
        return line;
    }

    wxDocManager m_manager;
    wxDocTemplate* m_template = nullptr; // owned by the manager
    wxFrame* m_frame = nullptr;
};

// PNG: measuring, painting and encoding; the counters give the picture's
// pixels and the peak memory beyond the process's size per pixel (a
// picture's own bitmap is 4 bytes a pixel).
void ExportPng(benchmark::State& state, int reach, bool associations)
{
    Drawing drawing(static_cast<int>(state.range(0)), reach, associations);
    AX_Diagram& diagram = *drawing.document->GetAXDiagram();
    const wxString path = wxString::FromUTF8(drawing.folder.Path() + "/picture.png");
    QuietPrompt quiet;
    const AX_ScopedPrompt scoped(quiet);
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    diagram.GetExtent(minX, minY, maxX, maxY);
    const double pixels = static_cast<double>(maxX) * maxY;
    const double before = BenchResidentBytes();
    BenchResetPeak();
    bool written = false;
    for (auto _ : state)
        written = diagram.ExportBitmap(path, wxBITMAP_TYPE_PNG);
    state.counters["written"] = written ? 1 : 0;
    // TESSARON_BENCH_PICTURE names a folder that keeps each picture, to be checked.
    if (const char* keep = std::getenv("TESSARON_BENCH_PICTURE"); keep && written)
    {
        const std::string kind = reach == kRandomReach ? "random" : "reach" + std::to_string(reach);
        std::filesystem::copy_file(path.utf8_string(),
                                   std::string(keep) + "/" + kind + "-" + std::to_string(state.range(0)) + "x.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    state.counters["pixels"] = pixels;
    state.counters["peakBytesPerPixel"] = (BenchPeakBytes() - before) / pixels;
}

void BM_ExportPng(benchmark::State& state)
{
    ExportPng(state, 1, false);
}
BENCHMARK(BM_ExportPng)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(2);

// The associations of 1x (about 24 M pixels) run half the diagram down and across.
void BM_ExportPngLongLines(benchmark::State& state)
{
    ExportPng(state, 2500 * static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_ExportPngLongLines)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(2);

// The associations join classes picked at random: long lines in every direction.
void BM_ExportPngRandomLines(benchmark::State& state)
{
    ExportPng(state, kRandomReach, true);
}
BENCHMARK(BM_ExportPngRandomLines)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportEmf(benchmark::State& state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    AX_Diagram& diagram = *drawing.document->GetAXDiagram();
    const wxString path = wxString::FromUTF8(drawing.folder.Path() + "/picture.emf");
    bool written = false;
    for (auto _ : state)
        written = diagram.ExportMetafile(path);
    state.counters["written"] = written ? 1 : 0;
}
BENCHMARK(BM_ExportEmf)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
