// The relationship line: kind setters with their arrowheads, dashed drawing,
// role and multiplicity labels, point editing and clause keys.
#include "shapes/lines/RelationshipShape.h"

#include "shapes/OutputMode.h"
#include "shapes/lines/LineArrowHeads.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_RelationshipShape, AX_BaseRelationshipShape);

// Both visibilities start at 0, which writes as no key and labels without a prefix. Switching
// point editing on lets the base class insert points on a segment press and handle drags.
AX_RelationshipShape::AX_RelationshipShape() : visiFrom(0), visiTo(0), navigable(false)
{
    pointEditing = true;
}

AX_RelationshipShape::~AX_RelationshipShape() = default;

void AX_RelationshipShape::SetAnchor()
{
    relationKind = AX_RelationAnchor;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
}

void AX_RelationshipShape::SetDependency()
{
    relationKind = AX_RelationDependency;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    // The open arrow is 16 long and sits at the to end.
    AddArrow(AX_ArrowOpen, ARROW_POSITION_END, 16.0, 0.0, "Dependency", nullptr, -1);
}

// Clears only the start arrows, so any navigability arrow at the end stays. With flag false the
// kind falls back to association. For example, SetAggregation(false) on a composition leaves a
// plain association that keeps its end arrow.
void AX_RelationshipShape::SetAggregation(bool flag)
{
    relationKind = AX_RelationAssociation;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    if (!flag)
        return;
    relationKind = AX_RelationAggregation;
    AddArrow(AX_ArrowHollowDiamond, ARROW_POSITION_START, ArrowHeadSize, 0.0, "Aggregate", nullptr, -1);
}

// Clears the same start arrows as SetAggregation, so switching between aggregation and composition
// swaps the diamond instead of adding a second one.
void AX_RelationshipShape::SetComposition(bool flag)
{
    relationKind = AX_RelationAssociation;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    if (!flag)
        return;
    relationKind = AX_RelationComposition;
    AddArrow(AX_ArrowFilledDiamond, ARROW_POSITION_START, ArrowHeadSize, 0.0, "Composite", nullptr, -1);
}

// Touches only the end arrows and the flag, never relationKind. Whatever end arrow there was is
// replaced.
void AX_RelationshipShape::SetNavigable(bool flag)
{
    ClearArrowsAtPosition(ARROW_POSITION_END);
    navigable = flag;
    if (flag)
        AddArrow(AX_ArrowOpen, ARROW_POSITION_END, 16.0, 0.0, "Association", nullptr, -1);
}

void AX_RelationshipShape::SetGeneralization()
{
    relationKind = AX_RelationGeneralization;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    // Generalization and realization get the same 24-long hollow triangle; only the kind differs,
    // and OnDraw dashes the realization.
    AddArrow(AX_ArrowHollowTriangle, ARROW_POSITION_END, 24.0, 0.0, "Generalisation", nullptr, -1);
}

void AX_RelationshipShape::SetRealization()
{
    relationKind = AX_RelationRealization;
    ClearArrowsAtPosition(ARROW_POSITION_START);
    ClearArrowsAtPosition(ARROW_POSITION_END);
    AddArrow(AX_ArrowHollowTriangle, ARROW_POSITION_END, 24.0, 0.0, "Realisation", nullptr, -1);
}

// For an aggregation or composition the diamond is set first; SetNavigable then clears only end
// arrows, so the diamond stays. Any other kind leaves the line as it was.
void AX_RelationshipShape::SetNewLineKind(int kind)
{
    switch (kind)
    {
    case AX_RelationAnchor: SetAnchor(); break;
    case AX_RelationDependency: SetDependency(); break;
    case AX_RelationAssociation: SetNavigable(true); break;
    case AX_RelationAggregation:
        SetAggregation(true);
        SetNavigable(true);
        break;
    case AX_RelationComposition:
        SetComposition(true);
        SetNavigable(true);
        break;
    case AX_RelationGeneralization: SetGeneralization(); break;
    case AX_RelationRealization: SetRealization(); break;
    default: break;
    }
}

// Dependency and association have their own stereotype lists; every other kind shares
// "Relationship".
wxString AX_RelationshipShape::StereotypeListName(int kind)
{
    if (kind == AX_RelationDependency)
        return "Dependency";
    return kind == AX_RelationAssociation ? "Association" : "Relationship";
}

wxString AX_RelationshipShape::VisibilityPrefix(int visibility)
{
    static const char* const prefixes[] = {"", "+", "#", "-"};
    // Visibilities 0 to 3 map to "", "+", "#" and "-"; any other value shows as "?".
    return visibility >= 0 && visibility <= 3 ? wxString(prefixes[visibility]) : wxString("?");
}

// The texts follow the region order: stereotype, name, from multiplicity, from role, to
// multiplicity, to role. A role is prefixed only when it has a name, so "owner" with visiFrom 1
// gives "+owner".
void AX_RelationshipShape::UpdateTexts(wxDC& dc)
{
    auto role = [](const wxString& name, int visibility) {
        return name.empty() ? wxString() : VisibilityPrefix(visibility) + name;
    };
    FormatLabels(dc, {StereotypeText(), lineName, multiFrom, role(roleFrom, visiFrom), multiTo, role(roleTo, visiTo)});
}

void AX_RelationshipShape::OnDraw(wxDC& dc)
{
    if (!BeginDrawing(dc))
        return;
    const std::vector<wxPoint> points = DrawingPoints();
    const wxColour colour = m_pen && m_pen->IsOk() ? m_pen->GetColour() : *wxBLACK;
    // Anchor, dependency and realization are dashed; the other kinds keep the pen that
    // BeginDrawing put on the dc.
    const bool dashed = relationKind == AX_RelationAnchor || relationKind == AX_RelationDependency ||
                        relationKind == AX_RelationRealization;
    bool pathDrawn = false;
    // Dashes go on the dc only, so the line's own pen is what gets saved.
    if (dashed && relationKind == AX_RelationRealization && EndsAtIconClass())
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
    else if (dashed && AX_IsOutputMode())
    {
        // In output mode the dashes are drawn as segments with a solid pen, and DrawPath is
        // skipped.
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        AX_DrawDashedPolyline(dc, static_cast<int>(points.size()), points.data());
        pathDrawn = true;
    }
    else if (dashed)
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, static_cast<wxPenStyle>(AX_DashStyle)));
    if (!pathDrawn)
        DrawPath(dc, points);
    // Arrowheads are drawn solid after the path, whatever pen the path used.
    DrawArrowsSolid(dc);
}

void AX_RelationshipShape::DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base,
                                         const wxRealPoint& second, const wxRealPoint& tip, const wxRealPoint& shift)
{
    // A generalization or realization of an interface shown as an icon has no triangle.
    if (arrow.GetType() == AX_ArrowHollowTriangle && EndsAtIconClass())
        return;
    // Draws with the line's own pen and brush, whatever pen the dashed path left on the dc.
    AX_DrawLineArrowHead(dc, arrow.GetType(), arrow.GetSize(), base, second, tip, shift, m_pen, m_brush);
}

bool AX_RelationshipShape::MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd)
{
    // Only anchors may end on another line.
    return ReattachEnd(dc, x, y, atFromEnd, relationKind == AX_RelationAnchor);
}

// Writes the base keys first, even for a null clause. Empty texts, zero visibilities and a false
// navigable flag are left out, so reading keeps the defaults for them.
void AX_RelationshipShape::WriteAttributes(wxExpr* clause)
{
    AX_BaseRelationshipShape::WriteAttributes(clause);
    if (!clause)
        return;
    auto text = [clause](const char* key, const wxString& value) {
        if (!value.empty())
            clause->AddAttributeValueString(key, value);
    };
    text("multifrom", multiFrom);
    text("rolefrom", roleFrom);
    if (visiFrom != 0)
        clause->AddAttributeValue("visifrom", static_cast<long>(visiFrom));
    text("multito", multiTo);
    text("roleto", roleTo);
    if (visiTo != 0)
        clause->AddAttributeValue("visito", static_cast<long>(visiTo));
    if (navigable)
        clause->AddAttributeValue("navigable", 1L);
    // The diagram reads anchors after the lines they may end on.
    if (relationKind == AX_RelationAnchor)
        clause->AddAttributeValue("readlast", 1L);
}

void AX_RelationshipShape::ReadAttributes(wxExpr* clause)
{
    // Unlike WriteAttributes, a null clause returns before the base class reads anything.
    if (!clause)
        return;
    AX_BaseRelationshipShape::ReadAttributes(clause);
    clause->GetAttributeValue("multifrom", multiFrom);
    clause->GetAttributeValue("rolefrom", roleFrom);
    clause->GetAttributeValue("multito", multiTo);
    clause->GetAttributeValue("roleto", roleTo);
    long value = 0;
    // Only the low byte is kept: a stored 257 reads as visibility 1.
    if (clause->GetAttributeValue("visifrom", value))
        visiFrom = static_cast<uint8_t>(value & 0xff);
    if (clause->GetAttributeValue("visito", value))
        visiTo = static_cast<uint8_t>(value & 0xff);
    if (clause->GetAttributeValue("navigable", value))
        navigable = value != 0;
    // Adds the read stereotype to the list of this kind's stereotypes.
    AX_TheExtensionHandler.AddStereotype(StereotypeListName(relationKind), stereotype);
    // Lines read from a clause get an event handler of the editing layer, when one is registered.
    AttachNewHandler();
}

void AX_RelationshipShape::Copy(wxShape& copy)
{
    AX_BaseRelationshipShape::Copy(copy);
    auto* target = dynamic_cast<AX_RelationshipShape*>(&copy);
    // A copy that is not a relationship line gets only the base fields.
    if (!target)
        return;
    target->multiFrom = multiFrom;
    target->roleFrom = roleFrom;
    target->visiFrom = visiFrom;
    target->multiTo = multiTo;
    target->roleTo = roleTo;
    target->visiTo = visiTo;
    target->navigable = navigable;
}
