// AX_ActorShape: an actor, drawn as a stick figure with its name below.
#pragma once

#include "shapes/nodes/NodeElementShape.h"

// Element kind 1 with the stereotype "actor", in icon mode from the start.
// Outside icon mode it is a box with its texts, without compartment lines.
class AX_ActorShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_ActorShape);

public:
    AX_ActorShape();

    // 34 x 47 in icon mode, 34 x 37 otherwise.
    void GetDefaultSize(double* width, double* height) const override;
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    // Icon mode only when the file says so.
    void ReadAttributes(wxExpr* clause) override;
};
