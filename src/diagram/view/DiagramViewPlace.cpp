// AX_DiagramView: placing a shape of the current palette tool, and the Insert menu's common tools.
#include "diagram/view/DiagramView.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/ViewCommandIds.h"
#include "shapelib/canvas/CanvasDC.h"

#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/StatusLine.h"
#include "shapes/SymbolTable.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"
#include "shapes/shell/ShellServices.h"

#include <wx/cmdproc.h>

#include <memory>

namespace
{
// A new text box or note with its own identifiers and event handler.
wxShape* NewFreeText(AX_FreeTextShape* shape, const wxString& text)
{
    shape->SetText(text);
    shape->AssignNewIds();
    AX_AttachEvtHandler(*shape);
    return shape;
}

// Sizes a new shape to its texts as the canvas measures them, then centres it
// on (x, y): sizing keeps a shape's top-left corner, so a shape centred before
// it grew from its prototype's size would land right of and below the click.
void CentreNewShape(wxShape& shape, wxShapeCanvas* canvas, double x, double y)
{
    if (canvas)
    {
        shape.SetCanvas(canvas);
        oglCanvasDC dc(canvas);
        shape.UpdateTexts(dc.Get());
    }
    shape.SetX(x);
    shape.SetY(y);
}

// Element kinds placed without a name: objects and the initial, final and history states.
bool IsPlacedUnnamed(int32_t kindCode)
{
    return kindCode == 6 || kindCode == 8 || kindCode == 9 || kindCode == 10;
}
} // namespace

wxShape* AX_DiagramView::MakeToolShape(int32_t toolId, wxString& commandName) const
{
    if (toolId == AX_TOOL_TEXT_BOX)
    {
        commandName = "Text box";
        return NewFreeText(new AX_TextShape, "{}");
    }
    if (toolId == AX_TOOL_NOTE)
    {
        commandName = "Note";
        return NewFreeText(new AX_NoteShape, wxString());
    }
    AX_SymbolTable* table = AX_GetShellServices().GetSymbolTable();
    AX_Symbol* symbol = table ? table->FindById(toolId) : nullptr;
    wxShape* prototype = symbol ? symbol->GetPrototype() : nullptr;
    if (!prototype)
        return nullptr;
    commandName = symbol->GetName();
    return prototype->CreateNewCopy(true, true);
}

bool AX_DiagramView::NameNewElement(wxShape& shape) const
{
    auto* element = dynamic_cast<AX_ElementShape*>(&shape);
    if (!element || element->GetElementId() != 0)
        return true;
    element->SetElementName("NoName");
    auto* diagram = m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
    if (!diagram)
    {
        AX_TellProblem("Cannot set element data.");
        return false;
    }
    wxString package;
    diagram->GetPackagePath(package);
    wxString name;
    if (!IsPlacedUnnamed(element->GetKindCode()))
        diagram->MakeNewElementName(name, package, element->GetKindCode(), element->IsShared());
    element->SetElementName(name);
    element->SetLocation(package);
    return true;
}

void AX_DiagramView::CreateElementAt(double x, double y)
{
    AX_ShellServices& shell = AX_GetShellServices();
    AX_DiagramDocument* document = GetDiagramDocument();
    if (shell.IsLineTool() || !document || !document->GetCommandProcessor())
        return;
    const int32_t tool = shell.GetCurrentToolId();
    if (tool == AX_TOOL_POINTER)
    {
        // The shapes' texts give way to the empty one, drawn alone.
        const AX_StatusTextHold status;
        SelectAll(false);
        AX_SetStatusText(wxString());
        if (m_canvas)
            m_canvas->Refresh();
        return;
    }
    AX_SetStatusText(wxString());
    wxString commandName;
    std::unique_ptr<wxShape> shape(MakeToolShape(tool, commandName));
    if (!shape)
        return;
    if (!shape->GetFont(0))
    {
        AX_TellProblem("Font problems.");
        return;
    }
    if (tool != AX_TOOL_TEXT_BOX && tool != AX_TOOL_NOTE)
        shape->AssignNewIds();
    shape->SetX(x);
    shape->SetY(y);
    if (!NameNewElement(*shape))
        return;
    CentreNewShape(*shape, m_canvas, x, y);
    auto* step = new AX_CommandState(AX_StepAddShapeSelect, shape.release(), nullptr);
    document->GetCommandProcessor()->Submit(new AX_DiagramCommand(commandName, document, step), true);
    shell.SelectPointerTool();
}

void AX_DiagramView::OnInsertTool(wxCommandEvent& event)
{
    AX_ShellServices& shell = AX_GetShellServices();
    if (shell.GetCurrentToolId() == AX_TOOL_NONE)
        return;
    switch (event.GetId())
    {
    case AX_ID_INSERT_CONSTRAINT: shell.SelectTool(AX_TOOL_TEXT_BOX); break;
    case AX_ID_INSERT_NOTE: shell.SelectTool(AX_TOOL_NOTE); break;
    case AX_ID_INSERT_ANCHOR: shell.SelectTool(AX_TOOL_ANCHOR); break;
    default: break;
    }
}
