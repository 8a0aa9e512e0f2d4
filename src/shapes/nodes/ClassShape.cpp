// The class shape: construction, stereotype and kind, drawing and line ends.
#include "shapes/nodes/ClassShape.h"

#include "shapes/ElementKindTable.h"
#include "shapes/element/BoxDrawing.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DrawTools.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/icons/StereotypeIcon.h"

#include "model/kinds/ExtensionHandler.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ClassShape, AX_ElementShape);

// Class kind, with a 60 x 40 default size passed to the node base.
AX_ClassShape::AX_ClassShape() : AX_NodeElementShape(AX_KindClass, 60.0, 40.0)
{
    SetElementName("NewClass");
}

// Delegates to the default constructor, so the name is set before the stereotype, which also picks
// the kind.
AX_ClassShape::AX_ClassShape(const wxString& stereotype, bool iconMode) : AX_ClassShape()
{
    SetStereotype(stereotype);
    SetIconModeFlag(iconMode);
}

void AX_ClassShape::SetStereotype(const wxString& text)
{
    AX_ElementShape::SetStereotype(text);
    // The test is exact and case-sensitive: "Interface" gives the interface kind, while the icon
    // stereotype "interface" keeps the class kind.
    Element().kindCode = text == "Interface" ? AX_KindInterface : AX_KindClass;
}

bool AX_ClassShape::HasIconStereotype() const
{
    const wxString& stereotype = GetStereotype();
    return stereotype == "interface" || stereotype == "boundary" || stereotype == "control" || stereotype == "entity";
}

void AX_ClassShape::GetDefaultSize(double* width, double* height) const
{
    // Both tests are needed: icon mode with any other stereotype falls back to the 60 x 40 box.
    if (IsIconMode() && HasIconStereotype())
    {
        AX_StereotypeIcon::GetIconSize(AX_GetElementKindName(GetKindCode()), GetStereotype(), *width, *height);
        return;
    }
    *width = 60.0;
    *height = 40.0;
}

void AX_ClassShape::OnDraw(wxDC& dc)
{
    EnsureLabelForDrawing(dc);
    // When the icon figure is drawn, the box and its thicker pen are skipped.
    if (DrawIconFigure(dc, AX_GetElementKindName(GetKindCode())))
        return;
    // The pen pointer is saved and put back after drawing, so the width-2 pen from the global pen
    // list serves only this draw; without a pen nothing is thickened.
    const wxPen* normalPen = m_pen;
    if (Element().isActive && m_pen)
        m_pen = wxThePenList->FindOrCreatePen(m_pen->GetColour(), 2, wxPENSTYLE_SOLID);
    if (Element().isParametrized)
        DrawParametrized(dc);
    else
        AX_ElementShape::OnDraw(dc);
    m_pen = normalPen;
}

void AX_ClassShape::DrawParametrized(wxDC& dc)
{
    // The body is moved down and narrowed by kParamBoxOverlap, freeing the top-right corner; the
    // parameter box is drawn last with a white brush, so it covers the body where they overlap.
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    AX_SetOutlineTools(dc, m_pen, m_brush);
    AX_DrawBox(dc, left, top + kParamBoxOverlap, GetWidth() - kParamBoxOverlap, GetHeight() - kParamBoxOverlap,
               GetCornerRadius());
    double boxWidth = 0.0, boxHeight = 0.0;
    GetParamBoxSize(&boxWidth, &boxHeight);
    // Without a pen the dotted box falls back to black.
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    oglSetPen(dc, *wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
    oglSetBrush(dc, *wxWHITE_BRUSH);
    AX_DrawBox(dc, left + GetWidth() - boxWidth, top, boxWidth, boxHeight, 0.0);
}

void AX_ClassShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
    // In icon mode the label shows the name; it is drawn with the shape.
    if (IsIconMode())
        return;
    const bool parametrized = Element().isParametrized;
    double boxWidth = 0.0, boxHeight = 0.0;
    if (parametrized)
        GetParamBoxSize(&boxWidth, &boxHeight);
    const double left = GetX() - GetWidth() / 2.0;
    RegionStack stack;
    stack.top = GetY() - GetHeight() / 2.0;
    stack.centreX = GetX();
    // The parameters start inside the box, since their region is not centred.
    stack.centreXOf = [=](int index) {
        return parametrized && index == RegionParameters ? GetX() + GetWidth() - boxWidth : GetX();
    };
    stack.lineLeft = left;
    // When parametrized, compartment lines stop short by the overlap, at the narrowed body's right
    // edge.
    stack.lineRight = left + GetWidth() - (parametrized ? kParamBoxOverlap : 0.0);
    stack.lineBelow = [this](int index, double unclipped) { return CompartmentLineBelow(index, unclipped); };
    DrawRegionStack(dc, stack);
}

bool AX_ClassShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    return GetFigureOrBoxPoint(AX_GetElementKindName(GetKindCode()), x1, y1, x2, y2, x3, y3);
}

void AX_ClassShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // Registered after the base read, so the stereotype from the clause is offered in the "Class"
    // list.
    AX_TheExtensionHandler.AddStereotype("Class", GetStereotype());
    AX_AttachEvtHandler(*this);
}
