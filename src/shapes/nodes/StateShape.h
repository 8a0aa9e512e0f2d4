// AX_StateShape: the nodes of statecharts and activity diagrams, one class for five state types.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Initial, final and history states are small fixed-size symbols in icon
// mode with their name in the icon label below; states and action states
// lay out their name and actions inside a rounded box. Never shared.
class AX_StateShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_StateShape);

public:
    enum StateType
    {
        Initial = 1,
        Normal = 2,
        Final = 3,
        History = 4,
        Action = 5
    };

    // A state (type 2), 46 x 28, element kind 11.
    AX_StateShape();

    // Sets the type, the element kind of types 1 to 5 (any other type keeps
    // the kind) and icon mode for the pseudo-states; the label follows at the
    // next drawing.
    void SetStateType(int32_t type);
    int32_t GetStateType() const { return m_stateType; }
    // False for states and action states, true for every other type.
    bool IsPseudoState() const { return m_stateType != Normal && m_stateType != Action; }
    const wxString& GetStateActions() const { return m_stateActions; }
    void SetStateActions(const wxString& actions) { m_stateActions = actions; }
    // Corner radius of the box: 14 for action states, 10 otherwise.
    double GetBoxRadius() const { return m_stateType == Action ? 14.0 : 10.0; }

    // Replaces the class-wide state style; shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);
    const AX_Style& GetStyle() const override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // On the circle of a pseudo-state; on the box, or on the arc of a
    // rounded corner, of the others.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    // The actions become the extras text first.
    void UpdateTexts(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    void LayoutRegions() override;
    void GetDefaultSize(double* width, double* height) const override;

private:
    // A pseudo-state's layout: its default size and its label below it.
    void LayoutPseudoState(wxDC& dc);
    void DrawSymbol(wxDC& dc, double left, double top);

    int32_t m_stateType = Normal;
    wxString m_stateActions;
};
