// The actor shape: its figure or box, its texts, line ends and reading.
#include "shapes/nodes/ActorShape.h"

#include "shapes/handler/EvtHandler.h"

#include "model/kinds/ElementKinds.h"

wxIMPLEMENT_DYNAMIC_CLASS(AX_ActorShape, AX_ElementShape);

namespace
{
const char kActorKindName[] = "Actor";
}

AX_ActorShape::AX_ActorShape() : AX_NodeElementShape(AX_KindActor, 34.0, 47.0)
{
    SetStereotype("actor");
    SetIconModeFlag(true);
    SetSize(34.0, 47.0);
    SetElementName("NewActor");
}

void AX_ActorShape::GetDefaultSize(double* width, double* height) const
{
    *width = 34.0;
    *height = IsIconMode() ? 47.0 : 37.0;
}

void AX_ActorShape::OnDraw(wxDC& dc)
{
    DrawFigureOrBox(dc, kActorKindName);
}

void AX_ActorShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
    // In icon mode the label shows the name; it is drawn with the shape.
    if (IsIconMode())
        return;
    RegionStack stack;
    stack.top = GetY() - GetHeight() / 2.0;
    stack.centreX = GetX();
    DrawRegionStack(dc, stack);
}

bool AX_ActorShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    return GetFigureOrBoxPoint(kActorKindName, x1, y1, x2, y2, x3, y3);
}

void AX_ActorShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    SetIconModeFlag(false);
    AX_ElementShape::ReadAttributes(clause);
    AX_AttachEvtHandler(*this);
}
