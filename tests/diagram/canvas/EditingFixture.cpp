// The editing fixture: a diagram canvas in a frame, made mouse events and pictures of the canvas.
#include "canvas/EditingFixture.h"

#include "shapes/PropertyEditor.h"

#include "support/MouseGesture.h"

#include <wx/dcmemory.h>

namespace
{
// The property dialog of a shape, confirmed after edit changed the clone.
class ConfirmingDialogs : public AX_PropertyDialogs
{
public:
    // Only a reference to edit is held, so the function must outlive this object, as the caller's
    // argument does in CheckPropertyEditBytes.
    explicit ConfirmingDialogs(const std::function<void(wxShape&)>& edit) : m_edit(edit) {}
    bool ShowShapeDialog(wxShape* shape, wxDiagram*) override
    {
        m_edit(*shape);
        return true;
    }
    bool ShowDiagramDialog(wxDiagram*, AX_DiagramRec&) override { return false; }

private:
    const std::function<void(wxShape&)>& m_edit;
};
} // namespace

// The palette is installed before the document and canvas exist, and the previous services are
// kept for TearDown; the file's extension follows the sequence flag, and then diagram, canvas and
// view are linked in both directions.
void EditingTest::SetUp()
{
    previousServices = AX_SetShellServices(&palette);
    document = fixture.NewDocument(fixture.dir.File(sequence ? "Editing.tss" : "Editing.tsc"), sequence);
    ASSERT_TRUE(document);
    view = document->GetDiagramView();
    ASSERT_TRUE(view);
    frame = new wxFrame(nullptr, wxID_ANY, "Editing", wxDefaultPosition, wxSize(620, 520));
    canvas = new AX_Canvas(view, frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 500));
    canvas->SetDiagram(document->GetAXDiagram());
    document->GetAXDiagram()->SetCanvas(canvas);
    view->SetCanvas(canvas);
    frame->Show();
}

// Fails the test if a gesture left the mouse captured, then cuts the view and canvas links and
// empties the history and the shapes before the frame takes the canvas down with it.
void EditingTest::TearDown()
{
    EXPECT_FALSE(AnyCapture());
    view->SetCanvas(nullptr);
    canvas->SetView(nullptr);
    document->GetCommandProcessor()->ClearCommands();
    document->GetAXDiagram()->DeleteAllShapes();
    document->GetAXDiagram()->SetCanvas(nullptr);
    frame->Destroy();
    AX_SetShellServices(previousServices);
}

wxShape* EditingTest::PlaceBox(double x, double y, double w, double h)
{
    return Place(NewBox(x, y, w, h));
}

// The event is dispatched at once through the canvas's handler, so the canvas has reacted by the
// time this returns; only the left button and Shift are set, and every other modifier is off.
void EditingTest::Send(wxEventType type, int x, int y, bool leftDown, bool shift)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = leftDown;
    event.m_shiftDown = shift;
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
}

void EditingTest::Click(int x, int y, bool shift)
{
    Send(wxEVT_LEFT_DOWN, x, y, true, shift);
    Send(wxEVT_LEFT_UP, x, y, false, shift);
}

// Each step of the path is sent with Shift off.
void EditingTest::Drag(std::initializer_list<wxPoint> path)
{
    AX_LeftGesture([this](wxEventType type, int x, int y, bool leftDown) { Send(type, x, y, leftDown); }, path);
}

void EditingTest::SendRight(wxEventType type, int x, int y, bool rightDown)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_rightDown = rightDown;
    event.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(event);
}

// Delivers the event a window receives when the mouse is taken from it.
void EditingTest::LoseCapture()
{
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(lost);
}

// Counts from the first command up to and including the current one: with three commands and one
// undone, the current is the second, giving 2; with no current command the loop does not run and
// the count is 0.
size_t EditingTest::CommandCount() const
{
    wxCommandProcessor* processor = document->GetCommandProcessor();
    const wxCommand* current = processor->GetCurrentCommand();
    size_t done = 0;
    for (auto node = processor->GetCommands().GetFirst(); node && current; node = node->GetNext())
    {
        ++done;
        if (node->GetData() == current)
            break;
    }
    return done;
}

wxString EditingTest::LastCommandName() const
{
    // The name is empty when nothing is done.
    wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
    return command ? command->GetName() : wxString();
}

void EditingTest::CheckPropertyEditBytes(wxShape& shape, const std::function<void(wxShape&)>& edit)
{
    const std::string path = fixture.dir.File("Bytes.tsc");
    // The saved bytes before the edit, reduced by Clauses, are the baseline each undo must return
    // to.
    const std::string before = Clauses(SavedBytes(*document, path));
    auto* handler = dynamic_cast<AX_EvtHandler*>(shape.GetEventHandler());
    ASSERT_NE(handler, nullptr);
    ConfirmingDialogs dialogs(edit);
    AX_PropertyDialogs* previous = AX_SetPropertyDialogs(&dialogs);
    const bool edited = handler->EditProperties();
    // The previous dialogs are restored before the ASSERT, so an early return cannot leave the
    // local dialogs installed.
    AX_SetPropertyDialogs(previous);
    ASSERT_TRUE(edited);
    const std::string after = Clauses(SavedBytes(*document, path));
    wxCommandProcessor& processor = *document->GetCommandProcessor();
    // Two rounds show that repeated undo and redo keep landing on the same bytes.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(processor.Undo());
        EXPECT_EQ(Clauses(SavedBytes(*document, path)), before) << "undo " << round;
        ASSERT_TRUE(processor.Redo());
        EXPECT_EQ(Clauses(SavedBytes(*document, path)), after) << "redo " << round;
    }
}

void EditingTest::SaveCanvasPicture(const std::string& name)
{
    const wxSize size = canvas->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        // The DC lives in its own block so the bitmap is released from it before it is saved; the
        // overlay is painted last so the outlines lie above the shapes.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        document->GetAXDiagram()->Redraw(dc);
        canvas->GetOutlineOverlay().Paint(dc);
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath(name), wxBITMAP_TYPE_PNG));
}
