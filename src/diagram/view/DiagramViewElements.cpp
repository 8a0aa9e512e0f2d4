// AX_DiagramView's element and property commands: properties, hide details, autosize, straighten, repository binding,
// deep copy, deep delete and message operations.
#include "diagram/view/DiagramView.h"

#include "diagram/command/DiagramCommand.h"
#include "diagram/command/ElementSync.h"
#include "diagram/command/HideDetailsCommand.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/view/ViewCommandIds.h"
#include "shapelib/canvas/CanvasDC.h"

#include "model/repository/ElementRepository.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapes/PropertyEditor.h"
#include "shapes/element/ElementShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/lines/BaseRelationshipShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/shell/ShellServices.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <memory>

namespace
{
// Compares every field of the diagram record listed here, so that only a real change made in the
// dialog marks the document modified; fields of AX_DiagramRec not listed here are ignored by the
// comparison.
bool SameRecord(const AX_DiagramRec& a, const AX_DiagramRec& b)
{
    return a.name == b.name && a.useDefaultRepository == b.useDefaultRepository &&
           a.useDefaultExport == b.useDefaultExport && a.useDefaultImport == b.useDefaultImport &&
           a.repositoryPath == b.repositoryPath && a.exportPath == b.exportPath && a.importPath == b.importPath &&
           a.hideDetails == b.hideDetails && a.inZoom == b.inZoom && a.outZoom == b.outZoom && a.width == b.width &&
           a.height == b.height && a.documentation == b.documentation;
}

// Yields null when the shape's handler is not an AX_EvtHandler, so every caller checks the result
// before use.
AX_EvtHandler* HandlerOf(wxShape& shape)
{
    return dynamic_cast<AX_EvtHandler*>(shape.GetEventHandler());
}

// Yields the shape only when it is an element shape marked shared; a null shape, any other shape
// and an unshared element all give null.
AX_ElementShape* SharedElement(wxShape* shape)
{
    auto* element = dynamic_cast<AX_ElementShape*>(shape);
    return element && element->IsShared() ? element : nullptr;
}
} // namespace

// Reads the repository's elements of the given kind (empty filter string), shows their names in a
// single-choice prompt and copies the chosen entry into item. Returns false, leaving item
// untouched, with no repository, when the list cannot be read (after telling the problem), on a
// cancelled prompt or on an index outside the list.
bool AX_SelectElementFromRepository(wxWindow*, AX_ElementRepository* repository, int32_t kind, AX_ElementListItem& item)
{
    if (!repository)
        return false;
    AX_ElementList list;
    if (!repository->GetElementList(kind, wxString(), list))
    {
        AX_TellProblem("Accessing repository failed.");
        return false;
    }
    wxArrayString names;
    // Names are added in list order, so the chosen index maps straight back into list.
    for (const AX_ElementListItem& listed : list)
        names.Add(wxString::FromUTF8(listed.name));
    const int chosen = AX_AskSingleChoice("Select element", "Element repository", names);
    // A negative choice stands for a cancelled prompt.
    if (chosen < 0 || static_cast<size_t>(chosen) >= list.size())
        return false;
    item = list[static_cast<size_t>(chosen)];
    return true;
}

// Null when m_selected is empty, otherwise the first shape of GetSelection().
wxShape* AX_DiagramView::FirstSelected() const
{
    return m_selected.empty() ? nullptr : GetSelection().front();
}

void AX_DiagramView::RefreshOpenDiagrams(AX_ElementShape* shape)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    // Without a document a null manager is passed on; shape may be null, as EditDiagramProperties
    // passes.
    AX_RefreshDiagrams(document ? document->GetDocumentManager() : nullptr, shape);
}

void AX_DiagramView::OnElementProperties(wxCommandEvent&)
{
    wxShape* shape = FindSelectedShape();
    // Nothing happens when no shape is selected or its handler is not an AX_EvtHandler.
    if (AX_EvtHandler* handler = shape ? HandlerOf(*shape) : nullptr)
        handler->EditProperties();
}

void AX_DiagramView::OnDiagramProperties(wxCommandEvent&)
{
    EditDiagramProperties();
}

// The dialog edits a copy of the record; kept holds the values from before, so only a confirmed
// and changed record re-zooms, marks the document and updates its views. Open diagrams are
// refreshed in every case, cancelled dialog included.
void AX_DiagramView::EditDiagramProperties()
{
    if (!m_canvas)
        return;
    if (auto* diagram = dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()))
    {
        AX_DiagramRec record;
        diagram->GetDiagramRec(record);
        const AX_DiagramRec kept = record;
        if (AX_PropertyEditor().ShowDiagramDialog(diagram, record))
        {
            // Written back on every confirmed dialog, changed or not.
            diagram->SetDiagramRec(record);
            if (!SameRecord(record, kept) && GetDocument())
            {
                // The zoom fields may have changed, so the view is laid out again at its in-zoom.
                ApplyZoom();
                GetDocument()->Modify(true);
                GetDocument()->UpdateAllViews();
            }
        }
    }
    RefreshOpenDiagrams(nullptr);
}

void AX_DiagramView::OnHideDetails(wxCommandEvent& event)
{
    // Without a diagram or the shell's popup item nothing changes, not even the check mark.
    auto* diagram = m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
    wxMenu* popup = AX_GetShellServices().GetDiagramPopupMenu();
    wxMenuItem* item = popup ? popup->FindItem(AX_ID_HIDE_DETAILS) : nullptr;
    if (!diagram || !item)
        return;
    // The popup item holds the state last chosen, in whichever diagram. When
    // the command comes from that item, the toolkit has already toggled it.
    const bool hide = event.GetEventObject() == popup ? item->IsChecked() : !item->IsChecked();
    item->Check(hide);
    // A diagram that already shows what was chosen is left unchanged and
    // unmarked; otherwise the flag, written to the file, changes by an edit.
    AX_DiagramDocument* document = GetDiagramDocument();
    wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr;
    if (hide != diagram->GetHideDetails() && history)
        history->Submit(new AX_HideDetailsCommand(document, hide), true);
}

// Toggles auto size of the first selected shape when it is an element or a note; any other shape,
// or none, leaves everything as is.
void AX_DiagramView::OnAutosize(wxCommandEvent&)
{
    wxShape* shape = FirstSelected();
    if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
        element->SetAutoSize(!element->GetAutoSize());
    else if (auto* note = dynamic_cast<AX_NoteShape*>(shape))
        note->SetAutoSize(!note->GetAutoSize());
    else
        return;
    if (!m_canvas)
        return;
    // The toggle has already happened when there is no canvas, but then the document is not marked
    // and nothing is redrawn.
    if (GetDocument())
        GetDocument()->Modify(true);
    oglCanvasDC prepared(m_canvas);
    wxDC& dc = prepared.Get();
    // Texts are measured, the shape is moved to its own position with display on so it is drawn at
    // its new size, and texts are measured again after the move.
    shape->UpdateTexts(dc);
    shape->Move(dc, shape->GetX(), shape->GetY(), true);
    shape->UpdateTexts(dc);
    m_canvas->Refresh();
}

// Builds one command holding a step per selected line; each step owns a straightened copy of the
// line and refers to the original. Shapes that are not lines are skipped, and a copy that is not a
// line is freed by its unique_ptr.
void AX_DiagramView::OnStraightenLines(wxCommandEvent&)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    if (!document || !document->GetCommandProcessor())
        return;
    auto command = std::make_unique<AX_DiagramCommand>("Straighten lines", document);
    for (wxShape* shape : GetSelection())
    {
        auto* line = dynamic_cast<wxLineShape*>(shape);
        if (!line)
            continue;
        std::unique_ptr<wxShape> copy(line->CreateNewCopy(true, true));
        if (auto* straight = dynamic_cast<wxLineShape*>(copy.get()))
        {
            straight->Straighten(nullptr);
            // release hands ownership of the copy to the command state.
            command->AddState(new AX_CommandState(AX_StepStraighten, copy.release(), line));
        }
    }
    // Submitted also without a step, so that Undo offers it.
    document->GetCommandProcessor()->Submit(command.release(), true);
}

// Works only on the first selected shape, and only when it is a shared element. The repository is
// opened at the diagram's repository path, or at an empty path without a diagram.
void AX_DiagramView::OnSelectFromRepository(wxCommandEvent&)
{
    AX_ElementShape* element = SharedElement(FirstSelected());
    if (!element || !m_canvas)
        return;
    auto* diagram = dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram());
    std::unique_ptr<AX_ElementRepository> repository =
        AX_NewElementRepository(diagram ? diagram->GetRepositoryPath() : wxString());
    if (!repository)
    {
        AX_TellProblem("Cannot access element repository.");
        return;
    }
    AX_ElementListItem item;
    AX_EvtHandler* handler = HandlerOf(*element);
    // The element is rebound only when the user picked an entry and the shape has an
    // AX_EvtHandler; open diagrams are refreshed also after a cancel.
    if (AX_SelectElementFromRepository(GetFrame(), repository.get(), element->GetKindCode(), item) && handler)
        handler->AssignElement(item.elementId);
    RefreshOpenDiagrams(element);
}

// Renames a message line to the label of the menu item that sent the event; the event object must
// be a wxMenu and the selected shape of class AX_MessageShape. The renamed copy goes into an
// undoable step, and the original shape stays unchanged until the command applies it.
void AX_DiagramView::OnEditShapeProperties(wxCommandEvent& event)
{
    wxShape* shape = FindSelectedShape();
    auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    AX_DiagramDocument* document = GetDiagramDocument();
    if (!shape || !menu || !document || !document->GetCommandProcessor() ||
        !AX_IsShapeOfClass(*shape, "AX_MessageShape"))
        return;
    std::unique_ptr<wxShape> copy(shape->CreateNewCopy(true, true));
    auto* message = dynamic_cast<AX_BaseRelationshipShape*>(copy.get());
    if (!message)
        return;
    message->SetLineName(menu->GetLabelText(event.GetId()));
    auto* state = new AX_CommandState(AX_StepEditProperties, copy.release(), shape);
    document->GetCommandProcessor()->Submit(new AX_DiagramCommand("Edit properties", document, state), true);
}

// Copies the first selected element shape as a new, separate element placed beside it; selecting a
// shape that is not an element does nothing.
void AX_DiagramView::OnDeepCopy(wxCommandEvent&)
{
    wxShape* source = FirstSelected();
    AX_DiagramDocument* document = GetDiagramDocument();
    if (!source || !document || !document->GetCommandProcessor())
        return;
    std::unique_ptr<wxShape> copy(source->CreateNewCopy(true, true));
    auto* element = dynamic_cast<AX_ElementShape*>(copy.get());
    // The copy is freed by its unique_ptr on every early return.
    if (!element)
        return;
    // The copy stands alone: lines are not copied.
    copy->GetLines().clear();
    if (!copy->GetFont(0))
    {
        AX_TellProblem("Font problems.");
        return;
    }
    // New identifiers keep the copy from sharing ids with its source.
    copy->AssignNewIds();
    // Offset 20 units right and down: a source at (100, 50) gets its copy at (120, 70).
    copy->SetX(source->GetX() + 20.0);
    copy->SetY(source->GetY() + 20.0);
    // Zeroing the id makes NameNewElement treat the copy as a new element and give it a fresh name
    // in the diagram's package.
    element->Element().elementId = 0;
    if (!NameNewElement(*copy))
        return;
    // Selected only once nothing can drop the copy any more.
    SelectAll(false);
    SelectShape(copy.get());
    // The state takes ownership of the copy; null is passed as the original shape.
    auto* state = new AX_CommandState(AX_StepAddShapeSelect, copy.release(), nullptr);
    document->GetCommandProcessor()->Submit(new AX_DiagramCommand("Deep copy", document, state), true);
}

// Needs m_canvas to be non-null, which OnDeepDelete checks before calling. On any failure the
// problem is told, false is returned and the element's id is kept.
bool AX_DiagramView::DeleteFromRepository(AX_ElementShape& element)
{
    auto* diagram = dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram());
    std::unique_ptr<AX_ElementRepository> repository =
        AX_NewElementRepository(diagram ? diagram->GetRepositoryPath() : wxString());
    if (!repository)
    {
        AX_TellProblem("Cannot access element repository.");
        return false;
    }
    if (!repository->DeleteElement(&element))
    {
        AX_TellProblem("Repository delete failed.");
        return false;
    }
    // Open diagrams are refreshed before the id is cleared.
    RefreshOpenDiagrams(&element);
    // Undoing the cut stores the element anew.
    element.Element().elementId = 0;
    return true;
}

// A shared element is removed from the repository first, only after the user confirms; declining,
// a missing canvas or a failed delete leaves the diagram as is. Any other shape is cut straight
// away. Only the first selected shape is cut.
void AX_DiagramView::OnDeepDelete(wxCommandEvent&)
{
    wxShape* shape = FirstSelected();
    if (!shape)
        return;
    if (AX_ElementShape* element = SharedElement(shape))
    {
        if (!AX_GetPrompt().AskYesNo("Are you sure to delete the element from repository?", "Confirmation") ||
            !m_canvas || !DeleteFromRepository(*element))
            return;
    }
    DoCut(oglShapeList{shape});
}
