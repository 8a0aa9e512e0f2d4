// The diagram, document and view classes of the seven kinds, and what a kind view does when it is created.
#include "diagram/kinds/DiagramKinds.h"
#include "diagram/kinds/KindDiagrams.h"
#include "diagram/kinds/KindDocuments.h"
#include "diagram/kinds/KindViews.h"

#include "diagram/shell/DiagramShell.h"
#include "diagram/view/ViewCommandIds.h"

#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/KindTools.h"
#include "shapes/shell/ShellServices.h"

#include <wx/cmdproc.h>
#include <wx/frame.h>

#include <memory>

namespace
{
// Makes the kind's child frame and canvas for view and joins them to the
// document's diagram. False when the shell made no frame or canvas.
bool CreateKindWindows(AX_DiagramView& view, wxDocument* doc, int32_t kind)
{
    // The frame is made first because the canvas is created inside it. The shell is handed
    // editMenu, and whatever it holds afterwards goes to the command processor.
    AX_DiagramShell& shell = AX_GetDiagramShell();
    wxMenu* editMenu = nullptr;
    wxFrame* frame = shell.CreateDiagramFrame(kind, doc, &view, editMenu);
    // A false result from OnCreate makes the doc/view framework fail the view's creation.
    if (!frame)
        return false;
    wxShapeCanvas* canvas = shell.CreateDiagramCanvas(&view, frame);
    if (!canvas)
        return false;
    // Canvas and frame are set before the view is activated, so activation acts on them.
    view.SetCanvas(canvas);
    view.SetFrame(frame);
    view.Activate(true);
    if (wxCommandProcessor* processor = doc->GetCommandProcessor())
    {
        // The processor keeps the Undo and Redo labels of that menu up to date, and Initialize
        // sets them for the current state.
        processor->SetEditMenu(editMenu);
        processor->Initialize();
    }
    // Diagram and canvas are linked both ways before the grid settings are applied. Without a
    // diagram, the canvas stays empty.
    if (AX_Diagram* diagram = view.GetAXDiagram())
    {
        canvas->SetDiagram(diagram);
        diagram->SetCanvas(canvas);
        diagram->ApplyGridSettings();
    }
    frame->Show(true);
    view.Activate(true);
    return true;
}

// Presses tool on the current palette (releasing another one).
void InsertTool(int32_t kind, int menuId)
{
    // Nothing happens while no tool is pressed, or when this kind has no tool for the menu id (a
    // negative tool).
    AX_ShellServices& shell = AX_GetShellServices();
    const int32_t tool = AX_FindInsertTool(kind, menuId);
    if (shell.GetCurrentToolId() == AX_TOOL_NONE || tool < 0)
        return;
    shell.SelectTool(tool);
}
} // namespace

// Defines one kind's document and view from a prefix. AX_Class yields AX_ClassDiagDocument and
// AX_ClassDiagView, the classes the kind table names. The document sets its kind code and owns a
// new diagram. The view binds each Insert item of its kind to OnInsertElement. Both have default
// constructors, so templates can create them by class info.
#define AX_IMPLEMENT_KIND(Prefix, Kind, DiagramClass)                                                                  \
    wxIMPLEMENT_DYNAMIC_CLASS(Prefix##DiagDocument, AX_DiagramDocument);                                               \
    Prefix##DiagDocument::Prefix##DiagDocument()                                                                       \
    {                                                                                                                  \
        SetKindCode(Kind);                                                                                             \
        SetDiagram(std::make_unique<DiagramClass>(this));                                                              \
    }                                                                                                                  \
    wxIMPLEMENT_DYNAMIC_CLASS(Prefix##DiagView, AX_DiagramView);                                                       \
    Prefix##DiagView::Prefix##DiagView()                                                                               \
    {                                                                                                                  \
        for (const AX_KindTool& tool : AX_GetKindTools(Kind))                                                          \
            Bind(wxEVT_MENU, &Prefix##DiagView::OnInsertElement, this, tool.insertId);                                 \
    }                                                                                                                  \
    bool Prefix##DiagView::OnCreate(wxDocument* doc, long)                                                             \
    {                                                                                                                  \
        return CreateKindWindows(*this, doc, Kind);                                                                    \
    }                                                                                                                  \
    void Prefix##DiagView::OnInsertElement(wxCommandEvent& event)                                                      \
    {                                                                                                                  \
        InsertTool(Kind, event.GetId());                                                                               \
    }

// The class info is abstract because the only constructor takes the owning document. The diagram's
// title comes from the kind table, so AX_ClassDiagram gets "Class Diagram".
#define AX_IMPLEMENT_KIND_DIAGRAM(Name, Kind)                                                                          \
    wxIMPLEMENT_ABSTRACT_CLASS(Name, AX_Diagram);                                                                      \
    Name::Name(AX_DiagramDocument* owner) : AX_Diagram(owner, AX_GetDiagramKindTitle(Kind)) {}

AX_IMPLEMENT_KIND_DIAGRAM(AX_UseCaseDiagram, AX_DiagramKindUseCase)
AX_IMPLEMENT_KIND_DIAGRAM(AX_ClassDiagram, AX_DiagramKindClass)
AX_IMPLEMENT_KIND_DIAGRAM(AX_PackageDiagram, AX_DiagramKindPackage)
AX_IMPLEMENT_KIND_DIAGRAM(AX_StateDiagram, AX_DiagramKindStatechart)
AX_IMPLEMENT_KIND_DIAGRAM(AX_ActivityDiagram, AX_DiagramKindActivity)
AX_IMPLEMENT_KIND_DIAGRAM(AX_ComponentDiagram, AX_DiagramKindComponent)

namespace
{
// The sequence diagram takes its title as an argument.
class KindSequenceDiagram : public AX_SequenceDiagram
{
public:
    // The title is looked up in the kind table, as for the other kinds.
    explicit KindSequenceDiagram(AX_DiagramDocument* owner)
        : AX_SequenceDiagram(owner, AX_GetDiagramKindTitle(AX_DiagramKindSequence))
    {}
};
} // namespace

// The sequence kind uses KindSequenceDiagram, since its diagram class needs the title passed in.
AX_IMPLEMENT_KIND(AX_UseCase, AX_DiagramKindUseCase, AX_UseCaseDiagram)
AX_IMPLEMENT_KIND(AX_Class, AX_DiagramKindClass, AX_ClassDiagram)
AX_IMPLEMENT_KIND(AX_Sequence, AX_DiagramKindSequence, KindSequenceDiagram)
AX_IMPLEMENT_KIND(AX_Package, AX_DiagramKindPackage, AX_PackageDiagram)
AX_IMPLEMENT_KIND(AX_State, AX_DiagramKindStatechart, AX_StateDiagram)
AX_IMPLEMENT_KIND(AX_Activity, AX_DiagramKindActivity, AX_ActivityDiagram)
AX_IMPLEMENT_KIND(AX_Component, AX_DiagramKindComponent, AX_ComponentDiagram)
