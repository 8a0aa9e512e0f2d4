// AX_DiagramView: the event table and the selection and clipboard commands.
#include "diagram/view/DiagramView.h"

#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/command/DiagramCommand.h"
#include "diagram/command/ElementSync.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/kinds/DiagramKinds.h"
#include "diagram/kinds/KindDiagrams.h"
#include "diagram/manager/DocManager.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/view/ViewCommandIds.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapes/lines/RelationshipShape.h"

#include <wx/cmdproc.h>

// Both ranges are inclusive: every id from constraint to anchor goes to OnInsertTool, and every
// message operation id goes to OnEditShapeProperties.
wxBEGIN_EVENT_TABLE(AX_DiagramView, wxView)
    EVT_MENU(wxID_CUT, AX_DiagramView::OnCut)
    EVT_MENU(wxID_COPY, AX_DiagramView::OnCopy)
    EVT_MENU(wxID_PASTE, AX_DiagramView::OnPaste)
    EVT_MENU(AX_ID_DELETE, AX_DiagramView::OnDelete)
    EVT_MENU(AX_ID_SELECT_ALL, AX_DiagramView::OnSelectAll)
    EVT_MENU(AX_ID_SWITCH_ZOOM, AX_DiagramView::OnSwitchZoom)
    EVT_MENU(AX_ID_ZOOM_IN, AX_DiagramView::OnZoomIn)
    EVT_MENU(AX_ID_ZOOM_OUT, AX_DiagramView::OnZoomOut)
    EVT_MENU(AX_ID_REFRESH, AX_DiagramView::OnRefresh)
    EVT_MENU_RANGE(AX_ID_INSERT_CONSTRAINT, AX_ID_INSERT_ANCHOR, AX_DiagramView::OnInsertTool)
    EVT_MENU(AX_ID_EXPORT, AX_DiagramView::OnExport)
    EVT_MENU(AX_ID_EXPORT_ALL, AX_DiagramView::OnExportAll)
    EVT_MENU(AX_ID_ELEMENT_PROPERTIES, AX_DiagramView::OnElementProperties)
    EVT_MENU(AX_ID_DIAGRAM_PROPERTIES, AX_DiagramView::OnDiagramProperties)
    EVT_MENU(AX_ID_HIDE_DETAILS, AX_DiagramView::OnHideDetails)
    EVT_MENU(AX_ID_AUTOSIZE, AX_DiagramView::OnAutosize)
    EVT_MENU(AX_ID_STRAIGHTEN, AX_DiagramView::OnStraightenLines)
    EVT_MENU(AX_ID_SELECT_FROM_REPOSITORY, AX_DiagramView::OnSelectFromRepository)
    EVT_MENU(AX_ID_DEEP_COPY, AX_DiagramView::OnDeepCopy)
    EVT_MENU(AX_ID_DEEP_DELETE, AX_DiagramView::OnDeepDelete)
    EVT_MENU_RANGE(AX_ID_MESSAGE_OPERATION_FIRST, AX_ID_MESSAGE_OPERATION_LAST, AX_DiagramView::OnEditShapeProperties)
wxEND_EVENT_TABLE()

namespace
{
bool IsAnchorLine(const wxShape& shape)
{
    const auto* line = dynamic_cast<const AX_RelationshipShape*>(&shape);
    // Relationship lines of relation kind 1 are the ones AddCutStates holds back for its second
    // pass.
    return line && line->GetRelationKind() == 1;
}
} // namespace

void AX_DiagramView::OnSelectAll(wxCommandEvent&)
{
    SelectAll(true);
}

void AX_DiagramView::CopySelectionToClipboard()
{
    if (AX_Diagram* diagram = GetAXDiagram())
        AX_GetDiagramShell().GetClipboard().CopyShapes(*diagram);
}

void AX_DiagramView::OnCut(wxCommandEvent&)
{
    if (!GetAXDiagram())
        return;
    // The clipboard copy comes first and reads the diagram itself. With nothing selected, DoCut
    // still submits an empty "Cut".
    CopySelectionToClipboard();
    oglShapeList shapes;
    FindSelectedShapes(shapes);
    DoCut(shapes);
}

void AX_DiagramView::OnDelete(wxCommandEvent& event)
{
    // Delete is Cut, so deleting also replaces the clipboard's content.
    OnCut(event);
}

void AX_DiagramView::DoCut(const oglShapeList& shapes)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    // Without a command processor nothing is cut, since there would be nowhere to keep the undo.
    if (!document || !document->GetCommandProcessor())
        return;
    auto* command = new AX_DiagramCommand("Cut", document);
    AddCutStates(*command, shapes);
    // The processor runs the command and, with the second argument true, keeps it in its history
    // for undo.
    document->GetCommandProcessor()->Submit(command, true);
}

void AX_DiagramView::AddCutStates(AX_DiagramCommand& command, const oglShapeList& shapes)
{
    // An empty list adds no steps, and AddConnectedLines is skipped as well.
    if (shapes.empty())
        return;
    for (wxShape* shape : shapes)
    {
        if (IsAnchorLine(*shape))
            continue;
        auto* state = new AX_CommandState(AX_StepCut, nullptr, shape);
        // Lines go in through InsertState, ahead of the shapes added with AddState, so a line is
        // cut before the shapes it joins.
        if (dynamic_cast<wxLineShape*>(shape))
            command.InsertState(state);
        else
            command.AddState(state);
    }
    // Anchor lines are inserted only after every other step is placed, which puts them ahead of
    // the lines they hang on. For example, with shapes [A, L, K], where L is a line and K an
    // anchor line, the steps become K, L, A.
    for (wxShape* shape : shapes)
    {
        if (IsAnchorLine(*shape))
            command.InsertState(new AX_CommandState(AX_StepCut, nullptr, shape));
    }
    // Lines joined to the cut shapes are added even when they were not selected.
    command.AddConnectedLines();
}

void AX_DiagramView::OnCopy(wxCommandEvent&)
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!diagram)
        return;
    // Output mode holds only while the copy is made, and is switched off again at the end. The
    // refresh makes the canvas draw in that mode.
    SetOutputMode(true);
    if (m_canvas)
        m_canvas->Refresh();
    // Activity diagrams get their swimlane output height computed before the shapes are copied.
    if (dynamic_cast<AX_ActivityDiagram*>(diagram))
        AX_ComputeSwimlaneOutputHeight(*diagram);
    AX_DiagramClipboard& clipboard = AX_GetDiagramShell().GetClipboard();
    // The system clipboard is only written when the shapes were copied.
    if (clipboard.CopyShapes(*diagram))
        clipboard.CopyToSystemClipboard(1.0);
    SetOutputMode(false);
}

void AX_DiagramView::OnPaste(wxCommandEvent&)
{
    if (AX_Diagram* diagram = GetAXDiagram())
        AX_GetDiagramShell().GetClipboard().PasteShapes(diagram, nullptr, 20.0, 20.0);
}

void AX_DiagramView::OnRefresh(wxCommandEvent&)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    wxDocManager* manager = document ? document->GetDocumentManager() : nullptr;
    // Other managers, including none, go through the free function.
    if (auto* docManager = dynamic_cast<AX_DocManager*>(manager))
        docManager->RefreshDiagrams(nullptr);
    else
        AX_RefreshDiagrams(manager, nullptr);
}
