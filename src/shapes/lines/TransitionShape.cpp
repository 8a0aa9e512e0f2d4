// The transition line: its label, solid drawing with an open arrow, point
// editing as the relationship line's, and clause keys.
#include "shapes/lines/TransitionShape.h"

#include "shapes/lines/LineArrowHeads.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"

#include <wx/dc.h>

// Registers the class with wxWidgets' dynamic class system under AX_BaseRelationshipShape, so it
// can be created from its class name.
wxIMPLEMENT_DYNAMIC_CLASS(AX_TransitionShape, AX_BaseRelationshipShape);

// navigable starts true, but no arrowhead is added here; the end arrow appears only after
// SetTransitionKind or SetNavigable(true).
AX_TransitionShape::AX_TransitionShape() : navigable(true)
{
    pointEditing = true;
}

AX_TransitionShape::~AX_TransitionShape() = default;

void AX_TransitionShape::SetTransitionKind()
{
    relationKind = AX_RelationTransition;
    // Clearing both ends first removes arrows of an earlier kind, and repeated calls still leave a
    // single end arrow.
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    AddArrow(AX_ArrowOpen, ARROW_POSITION_END, 16.0, 0.0, "Transition", nullptr, -1);
}

void AX_TransitionShape::SetNavigable(bool flag)
{
    // Clearing first keeps repeated SetNavigable(true) calls from stacking arrows; arrows at the
    // start are not touched.
    ClearArrowsAtPosition(ARROW_POSITION_END);
    navigable = flag;
    if (flag)
        AddArrow(AX_ArrowOpen, ARROW_POSITION_END, 16.0, 0.0, "Transition", nullptr, -1);
}

wxString AX_TransitionShape::TransitionText() const
{
    // Example: event "tick", guard "n>0" and action "reset" give "tick [n>0] /" with "reset" on a
    // second line.
    wxString text = event;
    if (!guard.empty())
        text += " [" + guard + "]";
    if (!action.empty())
        text += " /\n" + action;
    return text;
}

// Only the first two of the six label slots get text: the stereotype and the transition label.
void AX_TransitionShape::UpdateTexts(wxDC& dc)
{
    // The line's name is never shown on a transition.
    FormatLabels(dc, {StereotypeText(), TransitionText(), wxString(), wxString(), wxString(), wxString()});
}

void AX_TransitionShape::DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& second,
                                       const wxRealPoint& tip, const wxRealPoint& shift)
{
    // Arrowheads of any other type draw nothing here.
    if (arrow.GetType() == AX_ArrowOpen)
        AX_DrawLineArrowHead(dc, AX_ArrowOpen, arrow.GetSize(), base, second, tip, shift, m_pen, m_brush);
}

bool AX_TransitionShape::MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd)
{
    return ReattachEnd(dc, x, y, atFromEnd, false);
}

void AX_TransitionShape::WriteAttributes(wxExpr* clause)
{
    AX_BaseRelationshipShape::WriteAttributes(clause);
    if (!clause)
        return;
    // Empty texts are left out of the clause, while navigable is always written, as 1 or 0.
    if (!event.empty())
        clause->AddAttributeValueString("event", event);
    if (!guard.empty())
        clause->AddAttributeValueString("guard", guard);
    if (!action.empty())
        clause->AddAttributeValueString("action", action);
    clause->AddAttributeValue("navigable", navigable ? 1L : 0L);
}

void AX_TransitionShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_BaseRelationshipShape::ReadAttributes(clause);
    // Missing keys keep the current values; navigable changes only when its key is found, so a
    // clause without it keeps the constructor's true.
    clause->GetAttributeValue("event", event);
    clause->GetAttributeValue("guard", guard);
    clause->GetAttributeValue("action", action);
    long value = 0;
    if (clause->GetAttributeValue("navigable", value))
        navigable = value != 0;
    // The stereotype just read is registered in the "Transition" stereotype list.
    AX_TheExtensionHandler.AddStereotype("Transition", stereotype);
    AttachNewHandler();
}

void AX_TransitionShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    // The base part is copied for any target, the transition fields only when the target is a
    // transition shape.
    auto* target = dynamic_cast<AX_TransitionShape*>(&copy);
    if (!target)
        return;
    target->event = event;
    target->guard = guard;
    target->action = action;
    target->navigable = navigable;
}
