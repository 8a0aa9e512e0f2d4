// The command table's enable rules on the active diagram view, answered for both kinds of frame.
#include "app/menus/EnableRules.h"

#include "app/frame/Frame.h"
#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/document/Diagram.h"
#include "diagram/kinds/DiagramKinds.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/view/DiagramView.h"
#include "shapelib/line/LineShape.h"

#include <wx/cmdproc.h>
#include <wx/docmdi.h>

namespace
{
wxCommandProcessor* ProcessorOf(const AX_DiagramView& view)
{
    return view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr;
}

bool IsClassDiagram(const AX_DiagramView& view)
{
    const AX_Diagram* diagram = view.GetAXDiagram();
    return diagram && diagram->GetTitle() == AX_GetDiagramKindTitle(AX_DiagramKindClass);
}

bool LineSelected(const AX_DiagramView& view)
{
    oglShapeList lines;
    view.FindSelectedShapes(lines, CLASSINFO(wxLineShape));
    return !lines.empty();
}

// The rules that ask the view; false without one.
bool ViewRuleHolds(AX_EnableRule rule, const AX_DiagramView& view)
{
    switch (rule)
    {
    case AX_EnableRule::ClassDiagram: return IsClassDiagram(view);
    case AX_EnableRule::Selection: return !view.GetSelection().empty();
    case AX_EnableRule::ShapeSelected: return view.FindSelectedShape() != nullptr;
    case AX_EnableRule::OneSelected: return view.GetSelection().size() == 1;
    case AX_EnableRule::LineSelected: return LineSelected(view);
    case AX_EnableRule::ClipboardHasShapes: return AX_GetDiagramShell().GetClipboard().HasShapes();
    // ProcessorOf is called twice: the first call checks for a null processor before the second
    // one is dereferenced.
    case AX_EnableRule::CanUndo: return ProcessorOf(view) && ProcessorOf(view)->CanUndo();
    case AX_EnableRule::CanRedo: return ProcessorOf(view) && ProcessorOf(view)->CanRedo();
    // Any rule not listed holds whenever a view exists. Always and Library also land here, but
    // AX_RuleHolds settles them before this switch is reached.
    default: return true;
    }
}
} // namespace

bool AX_RuleHolds(AX_EnableRule rule, const AX_DiagramView* view)
{
    // Always and Library are settled before the view is looked at, so they hold even when no
    // diagram frame is active.
    if (rule == AX_EnableRule::Always || rule == AX_EnableRule::Library)
        return true;
    // Every other rule is false without a view.
    return view && ViewRuleHolds(rule, *view);
}

AX_DiagramView* AX_ActiveDiagramView()
{
    // Null when there is no main frame, when its active child is not a wxDocMDIChildFrame, or when
    // that frame's view is not an AX_DiagramView.
    auto* child = AX_TheMainFrame ? dynamic_cast<wxDocMDIChildFrame*>(AX_TheMainFrame->GetActiveChild()) : nullptr;
    return child ? dynamic_cast<AX_DiagramView*>(child->GetView()) : nullptr;
}

bool AX_AnswerCommandEvent(wxEvent& event)
{
    // Commands not built yet are answered first, whatever the event type.
    if (AX_AnswerNotBuilt(event))
        return true;
    // Other event types return false and go on to the normal handlers.
    if (event.GetEventType() != wxEVT_UPDATE_UI)
        return false;
    const AX_Command* command = AX_FindCommand(event.GetId());
    // Unknown ids, and commands whose rule is Always or Library, are left to other handlers.
    if (!command || command->rule == AX_EnableRule::Always || command->rule == AX_EnableRule::Library)
        return false;
    // The type check above is what permits this downcast. A null active view disables every rule
    // that needs one.
    static_cast<wxUpdateUIEvent&>(event).Enable(AX_RuleHolds(command->rule, AX_ActiveDiagramView()));
    return true;
}
