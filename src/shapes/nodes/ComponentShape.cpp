// The component shape: box and lugs, texts centred in the box, line ends and its keys.
#include "shapes/nodes/ComponentShape.h"

#include "shapes/ClassStyles.h"
#include "shapes/element/BoxDrawing.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/OglGeometry.h"

#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ComponentShape, AX_ElementShape);

// Attributes, operations and extras are hidden and icon mode is fixed on; the style is copied from
// the class-wide component style at construction.
AX_ComponentShape::AX_ComponentShape() : AX_NodeElementShape(AX_KindComponent, 62.0, 48.0)
{
    SetShowAttributes(false);
    SetShowOperations(false);
    SetShowExtras(false);
    SetIconModeSwitchable(false);
    SetIconModeFlag(true);
    SetShared(false);
    ApplyStyle(GetStyle());
}

const AX_Style& AX_ComponentShape::GetStyle() const
{
    return AX_GetClassStyle(AX_StyleClass::Component);
}

void AX_ComponentShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Component, style);
}

void AX_ComponentShape::GetDefaultSize(double* width, double* height) const
{
    *width = 62.0;
    *height = 48.0;
}

double AX_ComponentShape::GetLugWidth(double width)
{
    // Example: width 62 gives 8.9, raised to 16; width 140 gives 20; width 500 gives 71, cut to
    // 52.
    return std::max(std::min(width / 7.0, 52.0), 16.0);
}

double AX_ComponentShape::GetLugHeight() const
{
    // Example: height 48 gives 8; height 30 gives 5, raised to 8.
    return std::max(GetHeight() / 6.0, 8.0);
}

double AX_ComponentShape::LugTop(bool lower) const
{
    const double top = GetY() - GetHeight() / 2.0;
    const double third = GetHeight() / 3.0;
    // Each lug is centred on a third-of-height line: height 48 puts the upper lug's top 12 below
    // the shape's top and the lower one's 28 below.
    return (lower ? top + GetHeight() - third : top + third) - GetLugHeight() / 2.0;
}

void AX_ComponentShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, m_pen, m_brush);
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    const double lw = GetLugWidth(GetWidth()), lh = GetLugHeight();
    // The box starts half a lug right of the outline and keeps its right edge there, so the lugs,
    // drawn after it, stick out by half their width.
    AX_DrawBox(dc, left + lw / 2.0, top, GetWidth() - lw / 2.0, GetHeight(), 0.0);
    for (bool lower : {false, true})
        AX_DrawBox(dc, left, LugTop(lower), lw, lh, 0.0);
}

void AX_ComponentShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
    const double left = GetX() - GetWidth() / 2.0;
    // Example: width 62 gives a lug of 16, so the box spans left+8 to left+62 and its middle lies
    // 4 right of the shape's centre.
    RegionStack stack;
    stack.top = GetY() - GetHeight() / 2.0;
    // The middle of the box, which starts half a lug right of the outline.
    stack.centreX = GetX() + GetLugWidth(GetWidth()) / 4.0;
    stack.lineLeft = left;
    stack.lineRight = left + GetWidth();
    stack.regionPens = true;
    stack.lineBelow = [this](int index, double unclipped) { return CompartmentLineBelow(index, unclipped); };
    DrawRegionStack(dc, stack);
}

bool AX_ComponentShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    double width = 0.0, height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, GetX(), GetY(), x2, y2, x3, y3);
    const double left = GetX() - GetWidth() / 2.0;
    const double lw = GetLugWidth(GetWidth()), lh = GetLugHeight();
    // Ends right of the box's left edge stay on the bounding box; ends in the lug strip move onto
    // a lug when their y lies within it, otherwise onto the box's left edge at the same y.
    if (*x3 >= left + lw / 2.0)
        return true;
    for (bool lower : {false, true})
    {
        const double lugTop = LugTop(lower);
        if (lugTop <= *y3 && *y3 < lugTop + lh)
        {
            oglFindEndForBox(lw, lh, left + lw / 2.0, lugTop + lh / 2.0, x2, y2, x3, y3);
            return true;
        }
    }
    *x3 = left + lw / 2.0;
    return true;
}

void AX_ComponentShape::LayoutRegions()
{
    // With fewer regions than RegionCount nothing is laid out.
    if (m_regions.size() < RegionCount)
        return;
    WithCanvasDC([this](wxDC& dc) {
        LayoutInBox(
            dc, [](double width) { return GetLugWidth(width) + 2 * kOuterMargin + kInnerMargin; }, 0.0);
    });
}

void AX_ComponentShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // Shared and icon mode are reset after the base read, whatever the clause held.
    SetShared(false);
    AX_TheExtensionHandler.AddStereotype("Component", GetStereotype());
    AX_AttachEvtHandler(*this);
    SetIconModeSwitchable(false);
    SetIconModeFlag(true);
}
