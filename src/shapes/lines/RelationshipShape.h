// AX_RelationshipShape: anchor, dependency, association (with aggregation
// and composition), generalization and realization lines, with roles,
// multiplicities, navigability and their own arrowheads.
#pragma once

#include "shapes/lines/BaseRelationshipShape.h"

class AX_RelationshipShape : public AX_BaseRelationshipShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_RelationshipShape);

public:
    AX_RelationshipShape();
    ~AX_RelationshipShape() override;

    void OnDraw(wxDC& dc) override;
    void UpdateTexts(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    void DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& second,
                       const wxRealPoint& tip, const wxRealPoint& shift) override;
    bool MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd) override;

    // The kind setters: the only operations that change the arrowheads.
    void SetAnchor();
    void SetDependency();
    // Association (3), or with the flag an aggregation (4) with its hollow
    // diamond at the start; the end arrowhead is left alone.
    void SetAggregation(bool flag);
    void SetComposition(bool flag);
    // The open arrow at the end; the kind is left alone.
    void SetNavigable(bool flag);
    void SetGeneralization();
    void SetRealization();
    // The setters a line drawn by the user gets for its relation kind (1-7):
    // new associations, aggregations and compositions are navigable.
    void SetNewLineKind(int kind);

    // The stereotype list a relation kind offers and registers under:
    // "Dependency", "Association", or "Relationship" for every other kind.
    static wxString StereotypeListName(int kind);
    // Visibility codes 0 none, 1 "+", 2 "#", 3 "-"; anything else shows "?".
    static wxString VisibilityPrefix(int visibility);

    const wxString& GetMultiFrom() const { return multiFrom; }
    void SetMultiFrom(const wxString& text) { multiFrom = text; }
    const wxString& GetRoleFrom() const { return roleFrom; }
    void SetRoleFrom(const wxString& text) { roleFrom = text; }
    uint8_t GetVisiFrom() const { return visiFrom; }
    void SetVisiFrom(uint8_t visibility) { visiFrom = visibility; }
    const wxString& GetMultiTo() const { return multiTo; }
    void SetMultiTo(const wxString& text) { multiTo = text; }
    const wxString& GetRoleTo() const { return roleTo; }
    void SetRoleTo(const wxString& text) { roleTo = text; }
    uint8_t GetVisiTo() const { return visiTo; }
    void SetVisiTo(uint8_t visibility) { visiTo = visibility; }
    bool IsNavigable() const { return navigable; }

private:
    wxString multiFrom;
    wxString roleFrom;
    uint8_t visiFrom;
    wxString multiTo;
    wxString roleTo;
    uint8_t visiTo;
    bool navigable;
};
