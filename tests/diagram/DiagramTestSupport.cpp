// Helpers of the diagram tests: a scripted prompt, test kind documents, a document manager, diagram builders and shown
// diagrams.
#include "DiagramTestSupport.h"

#include "diagram/canvas/Canvas.h"

#include "diagram/document/SequenceDiagram.h"
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/shape/OglIds.h"

#include "model/repository/ElementRepository.h"
#include "model/support/FileHelpers.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/PaletteSymbols.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <filesystem>

// Records the message first, then pops the next scripted answer; an empty queue answers No.
bool ScriptedPrompt::AskYesNo(const wxString& message, const wxString&)
{
    shown.push_back(message);
    if (yesNo.empty())
        return false;
    const bool answer = yesNo.front();
    yesNo.pop_front();
    return answer;
}

void ScriptedPrompt::Tell(const wxString& message, const wxString&, Icon)
{
    shown.push_back(message);
}

// With one queued answer, the second call gets Cancel, because an exhausted saveAnswers gives
// Cancel.
AX_SaveAnswer ScriptedPrompt::AskYesNoCancel(const wxString& message, const wxString&)
{
    shown.push_back(message);
    if (saveAnswers.empty())
        return AX_SaveAnswer::Cancel;
    const AX_SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

// Open dialogs share the save queue and the requests log, so a test scripts both through
// fileNames.
wxString ScriptedPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    return AskSaveFileName(request);
}

// Unlike the other questions, this records the whole request and adds nothing to shown; an empty
// fileNames yields an empty string.
wxString ScriptedPrompt::AskSaveFileName(const AX_SaveFileRequest& request)
{
    requests.push_back(request);
    if (fileNames.empty())
        return wxString();
    const wxString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

// offered gets one entry per call, whether or not an answer was queued; -1 comes back when choices
// is empty.
int ScriptedPrompt::AskSingleChoice(const wxString& message, const wxString&, const wxArrayString& offeredChoices)
{
    shown.push_back(message);
    offered.push_back(offeredChoices);
    if (choices.empty())
        return -1;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

// answer is written only when a scripted text exists; otherwise it keeps what the caller passed
// in, and false comes back.
bool ScriptedPrompt::AskText(const wxString& message, const wxString&, wxString& answer)
{
    shown.push_back(message);
    if (texts.empty())
        return false;
    answer = texts.front();
    texts.pop_front();
    return true;
}

// This registers run-time class info so the templates in DocumentFixture can create these
// documents through CLASSINFO.
wxIMPLEMENT_DYNAMIC_CLASS(TestClassDocument, AX_DiagramDocument);
wxIMPLEMENT_DYNAMIC_CLASS(TestSequenceDocument, AX_DiagramDocument);

// Gives the document a class diagram titled "Class Diagram" and kind code 2; the sequence document
// differs only in diagram type, title and code 3.
TestClassDocument::TestClassDocument()
{
    SetDiagram(std::make_unique<AX_Diagram>(this, "Class Diagram"));
    SetKindCode(2);
}

TestSequenceDocument::TestSequenceDocument()
{
    SetDiagram(std::make_unique<AX_SequenceDiagram>(this, "Sequence Diagram"));
    SetKindCode(3);
}

// prompt and dir are declared before m_scoped and classTemplate, so both exist when they are used
// here. The lock retry delay drops to 1 ms for the fixture's life.
DocumentFixture::DocumentFixture() : manager(std::make_unique<wxDocManager>()), m_scoped(prompt)
{
    AX_SetLockRetryDelay(std::chrono::milliseconds(1));
    // The templates belong to the manager.
    classTemplate = new wxDocTemplate(manager.get(), "Class Diagram", "*.tsc", dir.Path(), "tsc", "Class Diagram",
                                      "Class Diagram View", CLASSINFO(TestClassDocument), CLASSINFO(AX_DiagramView));
    // Only the class template is kept, and NewDocument finds this one again by matching a path
    // against "*.tss".
    new wxDocTemplate(manager.get(), "Sequence Diagram", "*.tss", dir.Path(), "tss", "Sequence Diagram",
                      "Sequence Diagram View", CLASSINFO(TestSequenceDocument), CLASSINFO(AX_DiagramView));
}

// The 1000 ms delay comes back first, and then each document is closed.
DocumentFixture::~DocumentFixture()
{
    AX_SetLockRetryDelay(std::chrono::milliseconds(1000));
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        // A document that is not modified is closed without asking to save.
        document->Modify(false);
        manager->CloseDocument(document, true);
    }
}

// The sequence template is found by the path "x.tss", otherwise the stored class template is used.
AX_DiagramDocument* DocumentFixture::NewDocument(const std::string& path, bool sequence)
{
    wxDocTemplate* docTemplate = sequence ? manager->FindTemplateForPath("x.tss") : classTemplate;
    wxDocument* document = docTemplate->CreateDocument(wxString(), wxDOC_NEW);
    if (!document)
        return nullptr;
    // If OnNewDocument rejects the document, the views already made for it are removed before null
    // is returned.
    if (!document->OnNewDocument())
    {
        document->DeleteAllViews();
        return nullptr;
    }
    // The name is set only after OnNewDocument succeeds, with view notification on.
    document->SetFilename(wxString::FromUTF8(path), true);
    // The cast gives null when the template made some other kind of document.
    return dynamic_cast<AX_DiagramDocument*>(document);
}

AX_DiagramDocument* DocumentFixture::OpenDocument(const std::string& path)
{
    // wxDOC_SILENT opens the given path without a file dialog, and the manager picks the template
    // by extension, for example a ".tss" path gives a TestSequenceDocument.
    wxDocument* document = manager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    return dynamic_cast<AX_DiagramDocument*>(document);
}

bool DocumentFixture::Close(AX_DiagramDocument* document)
{
    // With force false the document's save prompt runs, and a refusal there leaves it open and
    // returns false.
    return manager->CloseDocument(document, false);
}

wxRectangleShape* NewBox(double x, double y, double w, double h)
{
    auto* box = new wxRectangleShape(w, h);
    box->SetX(x);
    box->SetY(y);
    // The box is placed and given an id, but it belongs to no diagram yet.
    box->SetId(oglNewId());
    return box;
}

wxLineShape* NewLine(wxShape& from, wxShape& to, int attachFrom, int attachTo)
{
    auto* line = new wxLineShape();
    // Two control points, one per end, are made before the ends are joined.
    line->MakeLineControlPoints(2);
    line->SetId(oglNewId());
    line->SetFrom(&from);
    line->SetTo(&to);
    // The attachment numbers pick the attachment point on each shape, and 0 is the default.
    line->SetAttachments(attachFrom, attachTo);
    return line;
}

void Submit(AX_DiagramDocument& document, AX_DiagramCommand* command)
{
    // A failed fatal assertion in a void helper ends only this helper, and the calling test
    // carries on.
    ASSERT_TRUE(document.GetCommandProcessor()->Submit(command, true));
}

wxShape* AddBox(AX_DiagramDocument& document, double x, double y)
{
    wxRectangleShape* box = NewBox(x, y);
    // The box gets NewBox's default 60 x 40 size and is added through an AX_StepAddShape step; the
    // same pointer is returned.
    Submit(document, new AX_DiagramCommand("Add", &document, new AX_CommandState(AX_StepAddShape, box, nullptr)));
    return box;
}

wxLineShape* AddLine(AX_DiagramDocument& document, wxShape& from, wxShape& to, int attachFrom, int attachTo)
{
    wxLineShape* line = NewLine(from, to, attachFrom, attachTo);
    // This uses an AX_StepAddLine step instead, so the line goes in joined to from and to.
    Submit(document, new AX_DiagramCommand("Line", &document, new AX_CommandState(AX_StepAddLine, line, nullptr)));
    return line;
}

std::string SavedBytes(AX_DiagramDocument& document, const std::string& path)
{
    // A failed save is reported, but whatever is at path is still read back.
    EXPECT_TRUE(document.GetAXDiagram()->SaveFile(wxString::FromUTF8(path)));
    return ReadFileBytes(path);
}

std::string ArtefactPath(const std::string& name)
{
    // create_directories does nothing when the folder already exists.
    std::filesystem::create_directories("artefacts");
    // The result is absolute, for example "a.png" gives <current dir>/artefacts/a.png.
    return (std::filesystem::current_path() / "artefacts" / name).string();
}

wxImage PaintWindow(wxShapeCanvas& canvas)
{
    const wxSize size = canvas.GetClientSize();
    // The painting goes into an off-screen 24-bit bitmap the size of the client area rather than
    // being read from the screen.
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        // PrepareDC sets the DC up as the canvas's own painting does, so shapes land where the
        // window shows them.
        canvas.PrepareDC(dc);
        dc.SetDeviceClippingRegion(wxRect(size));
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        canvas.Redraw(dc);
    }
    return bitmap.ConvertToImage();
}

ShownDocument::ShownDocument(AX_DiagramDocument& shown, const wxSize& size, bool withView)
    : document(shown), view(shown.GetDiagramView())
{
    // The frame is 20 px larger each way than the canvas, so 500 x 400 gives 520 x 420.
    frame = new wxFrame(nullptr, wxID_ANY, "Shown", wxDefaultPosition, size + wxSize(20, 20));
    if (withView)
        canvas = new AX_Canvas(view, frame, wxID_ANY, wxPoint(0, 0), size);
    else
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), size);
    canvas->SetBackgroundColour(*wxWHITE);
    canvas->SetDiagram(document.GetAXDiagram());
    document.GetAXDiagram()->SetCanvas(canvas);
    // view can be null; the canvas and diagram are always linked to each other, and the view only
    // when present.
    if (view)
        view->SetCanvas(canvas);
    frame->Show();
}

ShownDocument::~ShownDocument()
{
    // Links are undone from the view and the diagram canvas first, and commands are cleared before
    // the shapes are deleted.
    if (view)
        view->SetCanvas(nullptr);
    if (auto* diagramCanvas = dynamic_cast<AX_Canvas*>(canvas))
        diagramCanvas->SetView(nullptr);
    document.GetCommandProcessor()->ClearCommands();
    document.GetAXDiagram()->DeleteAllShapes();
    document.GetAXDiagram()->SetCanvas(nullptr);
    // The frame goes at the next idle time; a paint queued until then must
    // not reach the diagram, which may be gone by then.
    canvas->SetDiagram(nullptr);
    frame->Destroy();
}

void ShownDocument::Select(wxShape& shape)
{
    // Selecting draws through a DC of the canvas, and the view is told separately so both
    // selections match.
    oglCanvasDC dc(canvas);
    shape.Select(true, &dc.Get());
    if (view)
        view->SelectShape(&shape);
}

void UseRepository(AX_DiagramDocument& document, const wxString& base)
{
    // The whole record is read back and only its repository fields change, so the diagram's other
    // settings stay as they were.
    AX_DiagramRec rec;
    document.GetAXDiagram()->GetDiagramRec(rec);
    rec.useDefaultRepository = false;
    rec.repositoryPath = base;
    document.GetAXDiagram()->SetDiagramRec(rec);
}

wxString StoredName(const wxString& base, int32_t id)
{
    // A throwaway probe carries only the id, and the loaded name is read from it.
    AX_ElementShape probe(4, 60, 40);
    probe.Element().elementId = id;
    AX_ElementRepository repository(base);
    return repository.LoadElement(&probe) ? probe.GetElementName() : wxString();
}

FakePalette::FakePalette(int32_t kind) : symbols(std::make_unique<AX_SymbolTable>(204))
{
    AX_AddPaletteSymbols(*symbols, kind);
    // Installs itself and keeps the services it displaced, which the destructor puts back, so
    // palettes nest like a stack.
    m_previous = AX_SetShellServices(this);
}

FakePalette::~FakePalette()
{
    AX_SetShellServices(m_previous);
}

bool FakePalette::IsLineTool()
{
    // Tool 203 always counts as a line tool; any other id counts only when its symbol is found and
    // has no prototype, so an unknown id is not one.
    if (tool == 203)
        return true;
    AX_Symbol* symbol = symbols->FindById(tool);
    return symbol && !symbol->GetPrototype();
}

// fixture is declared before base, so fixture.dir already exists here. The repository files are
// made before either document points at them.
SharedProject::SharedProject() : base(wxString::FromUTF8(fixture.dir.File("shop")))
{
    EXPECT_TRUE(AX_ElementRepository::CreateFiles(base));
    first = fixture.NewDocument(fixture.dir.File("Orders.tsc"));
    second = fixture.NewDocument(fixture.dir.File("Billing.tsc"));
    UseRepository(*first, base);
    UseRepository(*second, base);
    // The documents are shown only after both use the repository.
    shownFirst = std::make_unique<ShownDocument>(*first);
    shownSecond = std::make_unique<ShownDocument>(*second);
}

SharedProject::~SharedProject()
{
    // first goes before second, the reverse of automatic destruction; both go before fixture
    // closes their documents.
    shownFirst.reset();
    shownSecond.reset();
}

AX_ClassShape* SharedProject::AddClass(AX_DiagramDocument& document, const wxString& name, double x, double y,
                                       int32_t elementId)
{
    auto* shape = new AX_ClassShape;
    shape->SetShared(true);
    shape->SetElementName(name);
    shape->Element().elementId = elementId;
    // New ids are assigned after the element id is set, and the shape is fully set up before its
    // AX_StepAddShape command is submitted.
    shape->AssignNewIds();
    shape->SetX(x);
    shape->SetY(y);
    Submit(document, new AX_DiagramCommand("Class", &document, new AX_CommandState(AX_StepAddShape, shape, nullptr)));
    return shape;
}
