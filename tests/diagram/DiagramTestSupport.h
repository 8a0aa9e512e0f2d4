// Helpers of the diagram tests: a scripted prompt, test kind documents, a document manager, diagram builders and shown
// diagrams.
#pragma once

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/view/DiagramView.h"

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/line/LineShape.h"
#include "shapes/SymbolTable.h"
#include "shapes/shell/ShellServices.h"

#include "support/TempDir.h"

#include <wx/event.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The event handed to a view's command handlers, which do not read it.
inline wxCommandEvent NoEvent;

// Answers questions from queues (No, No/Cancel and cancelled file dialogs
// when they run dry) and records every text it was shown.
class ScriptedPrompt : public AX_Prompt, public AX_DocumentPrompt
{
public:
    bool AskYesNo(const wxString& message, const wxString& caption) override;
    void Tell(const wxString& message, const wxString& caption, Icon icon) override;
    AX_SaveAnswer AskYesNoCancel(const wxString& message, const wxString& caption) override;
    wxString AskSaveFileName(const AX_SaveFileRequest& request) override;
    // As AskSaveFileName: the request is kept, the next of fileNames answers.
    wxString AskOpenFileName(const AX_SaveFileRequest& request) override;
    // The next of choices (-1, cancelled, when they run dry); the message is recorded.
    int AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices) override;
    // The next of texts (Cancel when they run dry); the message is recorded.
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;

    std::deque<bool> yesNo;
    std::deque<wxString> texts;
    std::deque<int> choices;
    std::vector<wxArrayString> offered; // the choices of every single-choice question
    std::deque<AX_SaveAnswer> saveAnswers;
    std::deque<wxString> fileNames;
    std::vector<wxString> shown; // every message, in order
    std::vector<AX_SaveFileRequest> requests;
};

// A class-diagram document as the kind documents make it.
class TestClassDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(TestClassDocument);

public:
    TestClassDocument();
};

// A sequence-diagram document.
class TestSequenceDocument : public AX_DiagramDocument
{
    wxDECLARE_DYNAMIC_CLASS(TestSequenceDocument);

public:
    TestSequenceDocument();
};

// A document manager with the class and sequence templates (".tsc", ".tss"),
// a scripted prompt and a temporary folder. Documents still open at the end
// are closed without questions.
class DocumentFixture
{
public:
    DocumentFixture();
    ~DocumentFixture();

    // A new document (modified, named path) or null.
    AX_DiagramDocument* NewDocument(const std::string& path, bool sequence = false);
    // The document opened from path, or null when opening failed.
    AX_DiagramDocument* OpenDocument(const std::string& path);
    // Closes through the library (the save prompt included); true when closed.
    bool Close(AX_DiagramDocument* document);

    TempDir dir;
    ScriptedPrompt prompt;
    std::unique_ptr<wxDocManager> manager;
    wxDocTemplate* classTemplate = nullptr;

private:
    AX_ScopedPrompt m_scoped;
};

// A w x h rectangle at (x, y) with a fresh id; owned by the caller until added.
wxRectangleShape* NewBox(double x, double y, double w = 60, double h = 40);
// A line from `from` to `to`, placed, not in any diagram.
wxLineShape* NewLine(wxShape& from, wxShape& to, int attachFrom = 0, int attachTo = 0);
// Adds a shape (or a joined line) to the document's diagram through a submitted command.
void Submit(AX_DiagramDocument& document, AX_DiagramCommand* command);
wxShape* AddBox(AX_DiagramDocument& document, double x, double y);
wxLineShape* AddLine(AX_DiagramDocument& document, wxShape& from, wxShape& to, int attachFrom = 0, int attachTo = 0);
// The bytes the document's diagram writes now.
std::string SavedBytes(AX_DiagramDocument& document, const std::string& path);
// The clauses of a saved diagram file after its header clause, which names
// the file's own folder.
inline std::string Clauses(const std::string& bytes)
{
    const size_t shape = bytes.find("shape(");
    return shape == std::string::npos ? bytes : bytes.substr(shape);
}
// The folder for PNG pictures of the tests (created).
std::string ArtefactPath(const std::string& name);

class wxFrame;
class wxImage;
class wxShapeCanvas;

// The canvas's window as its paint handler shows it (what it shows is laid out).
wxImage PaintWindow(wxShapeCanvas& canvas);

// A document's diagram shown on a canvas in a frame of its own, through the
// document's view; everything is taken down again at the end.
class ShownDocument
{
public:
    // withView: on the program's diagram canvas, through which the shapes'
    // own edits reach the view; else on the library's plain canvas.
    explicit ShownDocument(AX_DiagramDocument& document, const wxSize& size = wxSize(500, 400), bool withView = false);
    ~ShownDocument();
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;

    // Selects shape on the canvas and in the view, as a click does.
    void Select(wxShape& shape);

    AX_DiagramDocument& document;
    AX_DiagramView* view = nullptr;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
};

// Points the document's diagram at the repository of base path.
void UseRepository(AX_DiagramDocument& document, const wxString& base);
// The name stored in the repository of base for an element id; empty when it cannot be read.
wxString StoredName(const wxString& base, int32_t id);

// Shell services with the palette of one diagram kind: a current tool, the
// kind's symbol table, and line tools for the symbols without a prototype
// (and the anchor). Installed while it lives.
class FakePalette : public AX_ShellServices
{
public:
    explicit FakePalette(int32_t kind);
    ~FakePalette() override;

    int32_t GetCurrentToolId() override { return tool; }
    void SelectTool(int32_t toolId) override { tool = toolId; }
    void SelectPointerTool() override { tool = 200; }
    bool IsLineTool() override;
    AX_SymbolTable* GetSymbolTable() override { return symbols.get(); }

    int32_t tool = 200;
    std::unique_ptr<AX_SymbolTable> symbols;

private:
    AX_ShellServices* m_previous;
};

class AX_ClassShape;

// Two shown class diagrams of one project, "Orders.tsc" and "Billing.tsc",
// sharing the repository "shop".
class SharedProject
{
public:
    SharedProject();
    ~SharedProject();

    // A shared class placed in document through a command; elementId 0
    // stores a new element, any other loads that one.
    AX_ClassShape* AddClass(AX_DiagramDocument& document, const wxString& name, double x = 100, double y = 100,
                            int32_t elementId = 0);

    DocumentFixture fixture;
    wxString base;
    AX_DiagramDocument* first = nullptr;
    AX_DiagramDocument* second = nullptr;
    std::unique_ptr<ShownDocument> shownFirst;
    std::unique_ptr<ShownDocument> shownSecond;
};

// The shapes of class T in the document's diagram, in list order.
template <class T>
std::vector<T*> ShapesOf(AX_DiagramDocument& document)
{
    std::vector<T*> shapes;
    for (wxShape* shape : document.GetAXDiagram()->GetShapeList())
    {
        if (auto* found = dynamic_cast<T*>(shape))
            shapes.push_back(found);
    }
    return shapes;
}
