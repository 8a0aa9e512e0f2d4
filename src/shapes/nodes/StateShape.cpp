// The state shape: the five state types, their symbols, layouts, line ends and keys.
#include "shapes/nodes/StateShape.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include "shapes/ClassStyles.h"
#include "shapes/element/BoxDrawing.h"
#include "shapes/element/IconLabelShape.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"
#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_StateShape, AX_ElementShape);

AX_StateShape::AX_StateShape() : AX_NodeElementShape(AX_KindState, 46.0, 28.0)
{
    // Never shared. Extras stay visible because they show the state's actions.
    SetShared(false);
    SetShowAttributes(false);
    SetShowOperations(false);
    SetShowExtras(true);
    ApplyStyle(GetStyle());
}

const AX_Style& AX_StateShape::GetStyle() const
{
    return AX_GetClassStyle(AX_StyleClass::State);
}

void AX_StateShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::State, style);
}

void AX_StateShape::SetStateType(int32_t type)
{
    // The table is indexed by type - 1. For example, type 3 (Final) gives AX_KindFinalState.
    static const int32_t kKinds[] = {AX_KindInitialState, AX_KindState, AX_KindFinalState, AX_KindHistoryState,
                                     AX_KindActionState};
    m_stateType = type;
    // A type outside 1 to 5 is stored but keeps the current element kind.
    if (type >= Initial && type <= Action)
        Element().kindCode = kKinds[type - Initial];
    // A label left from a pseudo-state type would keep hiding the texts.
    if (IsPseudoState())
        SetIconModeFlag(true);
    else
        SetIconMode(false);
}

void AX_StateShape::GetDefaultSize(double* width, double* height) const
{
    double side = 0.0;
    // Pseudo-states are small squares: 15, 18 and 17. States, action states and any other type use
    // 46 x 28.
    switch (m_stateType)
    {
    case Initial: side = 15.0; break;
    case Final: side = 18.0; break;
    case History: side = 17.0; break;
    default:
        *width = 46.0;
        *height = 28.0;
        return;
    }
    *width = *height = side;
}

void AX_StateShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, m_pen, m_brush);
    // The label is created before the symbol is drawn, so a new or just-read pseudo-state gets its
    // label on its first drawing.
    EnsureLabelForDrawing(dc);
    DrawSymbol(dc, GetX() - GetWidth() / 2.0, GetY() - GetHeight() / 2.0);
    // DrawSymbol may leave a black or white brush on the dc, so the shape's brush is set again
    // afterwards.
    if (m_brush)
        oglSetBrush(dc, *m_brush);
}

void AX_StateShape::DrawSymbol(wxDC& dc, double left, double top)
{
    const wxCoord l = oglDeviceRound(left), t = oglDeviceRound(top), w = oglDeviceRound(GetWidth()),
                  h = oglDeviceRound(GetHeight());
    switch (m_stateType)
    {
    case Initial:
        oglSetBrush(dc, *wxBLACK_BRUSH);
        dc.DrawEllipse(l, t, w, h);
        return;
    case Final:
        oglSetBrush(dc, *wxWHITE_BRUSH);
        dc.DrawEllipse(l, t, w, h);
        oglSetBrush(dc, *wxBLACK_BRUSH);
        // The inner disc is inset 3 on each side. For example, a final state of 18 gets a black
        // disc of 12.
        dc.DrawEllipse(oglDeviceRound(left + 3), oglDeviceRound(top + 3), oglDeviceRound(GetWidth() - 6),
                       oglDeviceRound(GetHeight() - 6));
        return;
    case History:
    {
        oglSetBrush(dc, *wxWHITE_BRUSH);
        dc.DrawEllipse(l, t, w, h);
        // An "H" is drawn with a pen of width 1 in the shape's pen colour, or black without a pen.
        // Its bars are 6 apart around the centre and run from 4 below the top to 4 above the
        // bottom, with a crossbar at mid height.
        const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
        oglSetPen(dc, *wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_SOLID));
        const wxCoord x1 = oglDeviceRound(GetX() - 3), x2 = oglDeviceRound(GetX() + 3);
        const wxCoord y1 = oglDeviceRound(top + 4), y2 = oglDeviceRound(top + GetHeight() - 4);
        const wxCoord ym = oglDeviceRound(top + GetHeight() / 2.0);
        dc.DrawLine(x1, y1, x1, y2);
        dc.DrawLine(x2, y1, x2, y2);
        dc.DrawLine(x1, ym, x2, ym);
        return;
    }
    // States, action states and other types get a rounded box: radius 14 for action states, 10
    // otherwise.
    default: AX_DrawBox(dc, left, top, GetWidth(), GetHeight(), GetBoxRadius());
    }
}

void AX_StateShape::OnDrawContents(wxDC& dc)
{
    // Pseudo-states draw their texts as the element does, since their regions are laid out at zero
    // size.
    if (IsPseudoState())
    {
        AX_ElementShape::OnDrawContents(dc);
        return;
    }
    PrepareTextsDC(dc);
    const double left = GetX() - GetWidth() / 2.0;
    RegionStack stack;
    stack.top = GetY() - GetHeight() / 2.0;
    stack.centreX = GetX();
    stack.lineLeft = left;
    stack.lineRight = left + GetWidth();
    // Only the stereotype, name, tagged values and extras are drawn. The attributes and operations
    // take no room.
    stack.takesRoom = [](int index) {
        return index == RegionStereotype || index == RegionName || index == RegionTaggedValues || index == RegionExtras;
    };
    // A line follows only the tagged values or the extras, above the bottom edge and not after the
    // last region. It also needs visible extras and actions that are not empty.
    stack.lineBelow = [this](int index, double unclipped) {
        return (index == RegionTaggedValues || index == RegionExtras) && unclipped < GetY() + GetHeight() / 2.0 &&
               index + 1 < RegionCount && IsRegionVisible(RegionExtras) && !Element().extraData.empty();
    };
    DrawRegionStack(dc, stack);
}

bool AX_StateShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    if (IsPseudoState())
    {
        // The end point lies on a circle whose radius is half the width, around the centre.
        oglFindEndForCircle(GetWidth() / 2.0, GetX(), GetY(), x2, y2, x3, y3);
        return true;
    }
    double width = 0.0, height = 0.0;
    GetBoundingBoxMax(&width, &height);
    oglFindEndForBox(width, height, GetX(), GetY(), x2, y2, x3, y3);
    const double r = GetBoxRadius();
    const double left = GetX() - width / 2.0, right = GetX() + width / 2.0;
    const double top = GetY() - height / 2.0, bottom = GetY() + height / 2.0;
    // Example: a 46 x 28 box centred at (100, 100) with radius 10 has left 77 and top 86. The
    // point (80, 88) is near both, so it is moved onto the circle around (87, 96).
    const bool nearLeft = *x3 - left < r, nearRight = right - *x3 < r;
    const bool nearTop = *y3 - top < r, nearBottom = bottom - *y3 < r;
    // A point near only one edge, or near none, stays on the straight edge found above.
    if (!(nearLeft || nearRight) || !(nearTop || nearBottom))
        return true;
    // The corner's arc, in the order top-left, top-right, bottom-left, bottom-right.
    const double cx = nearLeft ? left + r : right - r;
    const double cy = nearTop ? top + r : bottom - r;
    oglFindEndForCircle(r, cx, cy, x2, y2, x3, y3);
    return true;
}

void AX_StateShape::LayoutRegions()
{
    if (m_regions.size() < RegionCount)
        return;
    WithCanvasDC([this](wxDC& dc) {
        if (IsPseudoState())
            LayoutPseudoState(dc);
        else
            LayoutInBox(dc, nullptr, 0.0);
    });
}

void AX_StateShape::LayoutPseudoState(wxDC& dc)
{
    // Every region is zero-sized, so no text is laid out inside the symbol.
    for (auto& region : m_regions)
        region->SetSize(0.0, 0.0);
    double width = 0.0, height = 0.0;
    GetDefaultSize(&width, &height);
    // Every pseudo-state type has a non-zero default size, so it is always resized to that size.
    if (width != 0.0 && height != 0.0)
        ResizeTo(width, height);
    AX_IconLabelShape* label = GetIconLabel();
    if (!label)
        return;
    // The label is widened for measuring, then fitted to its text, then placed using its fitted
    // size.
    label->WidenForMeasuring();
    label->FitToText();
    PlaceIconLabel(dc, label->GetWidth(), label->GetHeight());
}

void AX_StateShape::UpdateTexts(wxDC& dc)
{
    // The actions are copied into the extras text before the element formats its texts, so the
    // extras region shows them.
    Element().extraData = m_stateActions;
    AX_ElementShape::UpdateTexts(dc);
}

void AX_StateShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    if (auto* target = dynamic_cast<AX_StateShape*>(&copy))
    {
        target->m_stateType = m_stateType;
        target->m_stateActions = m_stateActions;
    }
}

void AX_StateShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    // The actions are also copied before writing, so they are saved under the element's extras
    // key.
    Element().extraData = m_stateActions;
    AX_ElementShape::WriteAttributes(clause);
    clause->AddAttributeValue("statetype", static_cast<long>(m_stateType));
}

void AX_StateShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // The actions come back from the extras text that the element read.
    m_stateActions = Element().extraData;
    SetShared(false);
    // Without a "statetype" key the current type is kept.
    int type = m_stateType;
    if (clause->GetAttributeValue("statetype", type))
        m_stateType = type;
    // Applied even without the key, so the element kind and icon mode match the type after
    // reading.
    SetStateType(m_stateType);
    // Registers the state's stereotype with the extension handler under "State".
    AX_TheExtensionHandler.AddStereotype("State", GetStereotype());
    AX_AttachEvtHandler(*this);
}
