// Sequence-diagram speed at 1x, 4x and 16x (1x: 50 objects and 2,000 messages with activation bars): opening and
// saving the document on a canvas, one drag step of a message and of its receiving end, and cutting an object with its
// ~200 messages and undoing that.
#include "BenchScale.h"
#include "GuiBenchMain.h"

#include "diagram/canvas/Canvas.h"
#include "diagram/canvas/DiagramEditSink.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/SequenceDiagram.h"
#include "diagram/view/DiagramView.h"
#include "shapes/sequence/MessageShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/OglIds.h"

#include <benchmark/benchmark.h>

#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class SequenceBenchDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(SequenceBenchDocument);

public:
    SequenceBenchDocument()
    {
        auto diagram = std::make_unique<AX_SequenceDiagram>(this, "Sequence Diagram");
        diagram->SetUseFocs(true);
        SetDiagram(std::move(diagram));
        SetKindCode(3);
    }
};
wxIMPLEMENT_DYNAMIC_CLASS(SequenceBenchDocument, AX_DiagramDocument);

constexpr int kObjects = 50;
constexpr int kBlocks = 500; // four messages each
constexpr double kBlockHeight = 100.0;

wxDocManager& Manager()
{
    static wxDocManager* manager = [] {
        auto* made = new wxDocManager;
        new wxDocTemplate(made, "Sequence Diagram", "*.tss", "", "tss", "Sequence Diagram", "Sequence Diagram View",
                          CLASSINFO(SequenceBenchDocument), CLASSINFO(AX_DiagramView));
        return made;
    }();
    return *manager;
}

AX_MessageShape* Message(AX_ObjectShape* from, AX_ObjectShape* to, int kind, int32_t y, int32_t toY, int32_t toOffX)
{
    auto* message = new AX_MessageShape;
    std::vector<wxRealPoint> points(kind == 9 ? 4 : 2, wxRealPoint(-999, -999));
    message->SetLinePoints(points);
    message->SetId(oglNewId());
    if (kind == 9)
        message->SetMessageToSelf();
    else
        message->SetReturnMessage(kind == 10);
    message->SetLineYPos(y, toY);
    message->SetEndOffX(true, toOffX);
    from->AddLine(message, to);
    message->UpdateEnds();
    message->SetUseFocs(true);
    return message;
}

// Blocks of a call, a message to self inside it, the return and a send,
// between neighbouring objects; the bars as the bookkeeping makes them.
void Build(AX_Diagram& diagram, int scale)
{
    const int objects = kObjects * scale;
    std::vector<AX_ObjectShape*> row;
    for (int i = 0; i < objects; i++)
    {
        auto* object = new AX_ObjectShape;
        object->SetElementName(wxString::Format("o%d", i));
        object->SetClassName("Worker");
        object->SetX(60 + 80.0 * i);
        object->SetId(oglNewId());
        diagram.AddShape(object);
        row.push_back(object);
    }
    std::vector<AX_MessageShape*> messages;
    for (int b = 0; b < kBlocks * scale; b++)
    {
        // Every twelfth block is called from the first object, which so has
        // about 200 messages at 1x.
        const size_t first = b % 12 == 0 ? 0 : static_cast<size_t>(b % (objects - 1));
        AX_ObjectShape* caller = row[first];
        AX_ObjectShape* callee = row[first + 1];
        const auto y = static_cast<int32_t>(60 + kBlockHeight * b);
        caller->AddFocus({0, double(y), 60}, nullptr, false, nullptr);
        callee->AddFocus({0, double(y), 40}, nullptr, false, nullptr);
        callee->AddFocus({4, double(y + 18), 16}, nullptr, false, nullptr);
        caller->AddFocus({4, double(y + 30), 16}, nullptr, false, nullptr);
        caller->AddFocus({0, double(y + 70), 20}, nullptr, false, nullptr);
        callee->AddFocus({0, double(y + 70), 16}, nullptr, false, nullptr);
        messages.push_back(Message(caller, callee, 8, y, y, 0));
        messages.push_back(Message(callee, callee, 9, y + 10, y + 18, 4));
        messages.push_back(Message(callee, caller, 10, y + 30, y + 30, 4));
        AX_MessageShape* send = Message(caller, callee, 8, y + 70, y + 70, 0);
        send->SetSynchType(2);
        send->SetMessage();
        messages.push_back(send);
    }
    for (AX_MessageShape* message : messages)
        diagram.AddShape(message);
}

const std::string& DiagramFile(int scale)
{
    static std::map<int, std::string> files;
    auto found = files.find(scale);
    if (found != files.end())
        return found->second;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("tessaron-sequence-bench-" + std::to_string(getpid()) + "-" + std::to_string(scale) + ".tss"))
            .string();
    AX_SequenceDiagram diagram(nullptr, "Sequence Diagram");
    diagram.SetUseFocs(true);
    Build(diagram, scale);
    diagram.SaveFile(path);
    diagram.ReleaseLock();
    diagram.DeleteAllShapes();
    return files[scale] = path;
}

// A document shown on a diagram canvas in a frame, as the program shows it.
struct Shown
{
    Shown()
    {
        AX_InstallDiagramEditSinks();
        wxDocTemplate* docTemplate = Manager().FindTemplateForPath("x.tss");
        document = dynamic_cast<AX_DiagramDocument*>(docTemplate->CreateDocument(wxString(), 0));
        view = document->GetDiagramView();
        frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(1620, 1220));
        canvas = new AX_Canvas(view, frame, wxID_ANY, wxPoint(0, 0), wxSize(1600, 1200));
        frame->Show();
        canvas->SetDiagram(document->GetAXDiagram());
        document->GetAXDiagram()->SetCanvas(canvas);
        view->SetCanvas(canvas);
    }
    ~Shown()
    {
        view->SetCanvas(nullptr);
        canvas->SetView(nullptr);
        document->GetCommandProcessor()->ClearCommands();
        document->GetAXDiagram()->DeleteAllShapes();
        document->GetAXDiagram()->SetCanvas(nullptr);
        document->Modify(false);
        Manager().CloseDocument(document, true);
        frame->Destroy();
    }
    bool Open(int scale) { return document->OnOpenDocument(DiagramFile(scale)); }
    // The first message of the diagram that is no message to self; null when none.
    AX_MessageShape* FirstCall() const
    {
        for (wxShape* shape : document->GetAXDiagram()->GetShapeList())
        {
            auto* message = dynamic_cast<AX_MessageShape*>(shape);
            if (message && !message->IsToSelf())
                return message;
        }
        return nullptr;
    }

    AX_DiagramDocument* document = nullptr;
    AX_DiagramView* view = nullptr;
    wxFrame* frame = nullptr;
    AX_Canvas* canvas = nullptr;
};

void BM_OpenSequence(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    DiagramFile(scale);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        state.ResumeTiming();
        if (!shown->Open(scale))
            state.SkipWithError("open failed");
        state.PauseTiming();
        state.counters["shapes"] = shown->document->GetAXDiagram()->GetCount();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSequence)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveSequence(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    Shown shown;
    if (!shown.Open(scale))
        state.SkipWithError("open failed");
    const std::string path = DiagramFile(scale) + ".saved.tss";
    for (auto _ : state)
    {
        shown.document->Modify(true);
        if (!shown.document->OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveSequence)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the diagram of the state's scale; its first call, or null (the
// state told why).
AX_MessageShape* OpenWithCall(Shown& shown, benchmark::State& state)
{
    if (!shown.Open(static_cast<int>(state.range(0))))
    {
        state.SkipWithError("open failed");
        return nullptr;
    }
    AX_MessageShape* message = shown.FirstCall();
    if (!message)
        state.SkipWithError("no message");
    return message;
}

// One step of dragging a message down: the outline moves on the canvas's overlay and the canvas repaints.
void BM_DragMessageStep(benchmark::State& state)
{
    Shown shown;
    AX_MessageShape* message = OpenWithCall(shown, state);
    if (!message)
        return;
    const double x = message->GetX(), y = message->GetY();
    message->OnBeginDragLeft(x, y);
    double step = 0;
    // Each step moves the outline and repaints what that changed.
    for (auto _ : state)
    {
        message->OnDragLeft(true, x, y + (++step, static_cast<int>(step) % 40));
        shown.canvas->Update();
    }
    message->OnEndDragLeft(x, y);
}
BENCHMARK(BM_DragMessageStep)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// One step of dragging a message's receiving end by its handle, as the canvas
// passes the motion to the handle, and the repaint it asks for.
void BM_DragMessageEndStep(benchmark::State& state)
{
    Shown shown;
    AX_MessageShape* message = OpenWithCall(shown, state);
    if (!message)
        return;
    shown.view->SelectShape(message);
    message->Select(true);
    wxControlPoint* end = nullptr;
    for (const auto& handle : message->GetControlPoints())
    {
        if (handle->m_type == CONTROL_POINT_ENDPOINT_TO)
            end = handle.get();
    }
    if (!end)
    {
        state.SkipWithError("no end handle");
        return;
    }
    const double x = end->GetX(), y = end->GetY();
    wxShapeEvtHandler& handler = *end->GetEventHandler();
    handler.OnBeginDragLeft(x, y);
    double step = 0, lastY = y;
    for (auto _ : state)
    {
        const double nextY = y + static_cast<int>(++step) % 40;
        handler.OnDragLeft(false, x, lastY);
        handler.OnDragLeft(true, x, nextY);
        lastY = nextY;
        shown.canvas->Update();
    }
    // Released on no shape: no command.
    handler.OnEndDragLeft(-1000, -1000);
}
BENCHMARK(BM_DragMessageEndStep)->Apply(BenchScales)->Unit(benchmark::kMillisecond);

// Cutting the object with the most messages, and undoing the cut.
void BM_CutAndUndoObject(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    Shown shown;
    if (!shown.Open(scale))
        state.SkipWithError("open failed");
    AX_ObjectShape* busiest = nullptr;
    for (wxShape* shape : shown.document->GetAXDiagram()->GetShapeList())
    {
        auto* object = dynamic_cast<AX_ObjectShape*>(shape);
        if (object && (!busiest || object->GetLines().size() > busiest->GetLines().size()))
            busiest = object;
    }
    if (!busiest)
        state.SkipWithError("no object");
    state.counters["messages"] = busiest ? static_cast<double>(busiest->GetLines().size()) : 0.0;
    for (auto _ : state)
    {
        shown.view->DoCut(oglShapeList{busiest});
        shown.document->GetCommandProcessor()->Undo();
    }
}
BENCHMARK(BM_CutAndUndoObject)->Apply(BenchScales)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return AX_RunGuiBenchmarks(argc, argv);
}
