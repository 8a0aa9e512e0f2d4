// AX_TransitionShape: the arrow between states and activity nodes, with its
// trigger event, guard and action shown as one label in the middle.
#pragma once

#include "shapes/lines/BaseRelationshipShape.h"

class AX_TransitionShape : public AX_BaseRelationshipShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_TransitionShape);

public:
    AX_TransitionShape();
    ~AX_TransitionShape() override;

    void UpdateTexts(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    void DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& second,
                       const wxRealPoint& tip, const wxRealPoint& shift) override;
    // Lines are never targets, whatever the diagram kind.
    bool MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd) override;

    // Kind 11, with only the open arrow at the end; navigable keeps its value.
    void SetTransitionKind();
    // Shows or hides the open arrow at the end.
    void SetNavigable(bool flag);
    // The label: event, " [guard]" and " /" with the action on a second line.
    wxString TransitionText() const;

    const wxString& GetEvent() const { return event; }
    void SetEvent(const wxString& text) { event = text; }
    const wxString& GetGuard() const { return guard; }
    void SetGuard(const wxString& text) { guard = text; }
    const wxString& GetAction() const { return action; }
    void SetAction(const wxString& text) { action = text; }
    bool IsNavigable() const { return navigable; }

private:
    wxString event;
    wxString guard;
    wxString action;
    bool navigable;
};
