// The use-case shape: its ellipse, line ends and reading.
#include "shapes/nodes/UseCaseShape.h"

#include "shapes/handler/EvtHandler.h"

#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"

wxIMPLEMENT_DYNAMIC_CLASS(AX_UseCaseShape, AX_ElementShape);

namespace
{
// The same kind name keys the figure drawing, the perimeter lookup and the stereotype
// registration, so all three refer to one figure.
const char kUseCaseKindName[] = "Use case";
}

// The use case starts as a 96 x 40 ellipse in icon mode, with its label inside and no way to
// switch icon mode off.
AX_UseCaseShape::AX_UseCaseShape() : AX_NodeElementShape(AX_KindUseCase, 96.0, 40.0)
{
    SetIconModeFlag(true);
    SetLabelInside(true);
    SetIconModeSwitchable(false);
    SetSize(96.0, 40.0);
    SetElementName("NewUseCase");
}

void AX_UseCaseShape::OnDraw(wxDC& dc)
{
    DrawFigureOrBox(dc, kUseCaseKindName);
}

void AX_UseCaseShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
}

bool AX_UseCaseShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    // Line ends are computed from the same figure that OnDraw draws, so that they meet its
    // outline.
    return GetFigureOrBoxPoint(kUseCaseKindName, x1, y1, x2, y2, x3, y3);
}

void AX_UseCaseShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // The base read may change these settings, so label-inside and icon mode are forced again
    // afterwards.
    SetLabelInside(true);
    // The stereotype that was read is registered under the use-case kind name.
    AX_TheExtensionHandler.AddStereotype(kUseCaseKindName, GetStereotype());
    AX_AttachEvtHandler(*this);
    SetIconModeSwitchable(false);
    SetIconModeFlag(true);
}
