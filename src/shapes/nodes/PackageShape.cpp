// The package shape: folder outline, texts below the tab, the "global" mark and its keys.
#include "shapes/nodes/PackageShape.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/ClassStyles.h"
#include "shapes/element/BoxDrawing.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"

#include <wx/dc.h>

// Registered with the element shape as its base class.
wxIMPLEMENT_DYNAMIC_CLASS(AX_PackageShape, AX_ElementShape);

AX_PackageShape::AX_PackageShape() : AX_NodeElementShape(AX_KindPackage, 62.0, 48.0)
{
    // Attributes, operations and extras are hidden. Icon mode is turned on and cannot be switched
    // off.
    SetShowAttributes(false);
    SetShowOperations(false);
    SetShowExtras(false);
    SetIconModeSwitchable(false);
    SetIconModeFlag(true);
    ApplyStyle(GetStyle());
    SetElementName("NewPackage");
}

const AX_Style& AX_PackageShape::GetStyle() const
{
    return AX_GetClassStyle(AX_StyleClass::Package);
}

void AX_PackageShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Package, style);
}

void AX_PackageShape::GetDefaultSize(double* width, double* height) const
{
    *width = 62.0;
    *height = 48.0;
}

void AX_PackageShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, m_pen, m_brush);
    const double left = GetX() - GetWidth() / 2.0;
    // Only the top is rounded to a device position; left is used as it is.
    const double top = oglDeviceRound(GetY() - GetHeight() / 2.0);
    // The tab is 44 wide and 15 high, at the top-left corner.
    AX_DrawBox(dc, left, top, kTabWidth, kTabHeight + 1.0, 0.0);
    // The box's top edge runs over the tab's lower two rows.
    AX_DrawBox(dc, left, top + 13.0, GetWidth(), GetHeight() - kTabHeight, 0.0);
}

void AX_PackageShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    RegionStack stack;
    // Texts start 18 below the top: the 14 of the tab plus a gap of 4.
    stack.top = top + kTabHeight + kTabGap;
    stack.centreX = GetX();
    stack.lineLeft = left;
    stack.lineRight = left + GetWidth();
    // Compartment lines use each region's pen and the element's compartment rule.
    stack.regionPens = true;
    stack.lineBelow = [this](int index, double unclipped) { return CompartmentLineBelow(index, unclipped); };
    DrawRegionStack(dc, stack);
    if (!m_isGlobal)
        return;
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("global", &w, &h);
    // The word's top sits h + 4 above the bottom edge and 8 in from the left edge, inside the room
    // that LayoutRegions keeps.
    dc.DrawText("global", oglDeviceTruncate(left + kGlobalLeft),
                oglDeviceTruncate(top + GetHeight() - h - kGlobalBottom));
}

bool AX_PackageShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    double width = 0.0, height = 0.0;
    // x1 and y1 are unused. The end is found on the bounding box from the centre towards (x2, y2).
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, GetX(), GetY(), x2, y2, x3, y3);
    const double left = GetX() - GetWidth() / 2.0, top = GetY() - GetHeight() / 2.0;
    // A point above the tab's bottom and right of the tab lies in the empty strip beside the tab.
    // It is moved down 13 onto the box's top edge; for example, top 100 gives 113.
    if (*y3<top + kTabHeight&& * x3> left + kTabWidth)
        *y3 += 13.0;
    return true;
}

void AX_PackageShape::LayoutRegions()
{
    // A shape with fewer regions than RegionCount is not laid out.
    if (m_regions.size() < RegionCount)
        return;
    // No extra width is added. The extra height is 24 when the package is global, so the word fits
    // below the last text.
    WithCanvasDC([this](wxDC& dc) { LayoutInBox(dc, nullptr, m_isGlobal ? kGlobalRoom : 0.0); });
}

void AX_PackageShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    if (auto* target = dynamic_cast<AX_PackageShape*>(&copy))
        target->m_isGlobal = m_isGlobal;
}

void AX_PackageShape::WriteAttributes(wxExpr* clause)
{
    AX_ElementShape::WriteAttributes(clause);
    // The key is written only when set. ReadAttributes defaults the value to false when the key is
    // missing.
    if (clause && m_isGlobal)
        clause->AddAttributeValue("global", 1);
}

void AX_PackageShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // Reset first, so that a clause without "global" clears the mark.
    m_isGlobal = false;
    clause->GetAttributeValue("global", m_isGlobal);
    // Registers the package's stereotype with the extension handler under "Package".
    AX_TheExtensionHandler.AddStereotype("Package", GetStereotype());
    AX_AttachEvtHandler(*this);
    // Icon mode is set again after the element's keys are read, keeping it on and not switchable.
    SetIconModeSwitchable(false);
    SetIconModeFlag(true);
}
