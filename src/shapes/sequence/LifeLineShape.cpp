// The lifeline shape: its dashed line, the owner's activation bars, hits and selection passed to the owner.
#include "shapes/sequence/LifeLineShape.h"

#include "shapes/OutputMode.h"
#include "shapes/element/IconLabelShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/ShapeHelpers.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(AX_LifeLineShape, wxShape);

namespace
{
constexpr double kBarHalfWidth = 4.0;

void DrawBar(wxDC& dc, const AX_ObjectShape& owner, const AX_FocusRec& bar)
{
    // Each bar is 8 units wide, centred on the owner's x plus offx. For an owner at (100, 200) and
    // a bar with offx 4, posy 30 and len 16, the rectangle is drawn at (100, 230) with size 8 x
    // 16.
    const int left = oglDeviceRound(owner.GetX() + bar.offx - kBarHalfWidth);
    const int top = oglDeviceRound(owner.GetY() + bar.posy);
    dc.DrawRectangle(left, top, oglDeviceRound(2 * kBarHalfWidth), oglDeviceRound(bar.len));
}
} // namespace

AX_LifeLineShape::AX_LifeLineShape() : owner(nullptr), length(1) {}

AX_LifeLineShape::AX_LifeLineShape(AX_ObjectShape* ownerShape, int32_t lineLength)
    : owner(ownerShape), length(lineLength)
{
    if (!owner)
        return;
    SetParent(owner);
    ApplyStyle(owner->GetStyle());
    // The line's top sits at the bottom of the owner's box. For example, an owner at y 50 with
    // height 40 and length 200 gives a centre of 50 + 20 + 100 = 170, so the line spans from 70 to
    // 270.
    SetPosition(owner->GetX(), owner->GetY() + owner->GetHeight() / 2.0 + length / 2.0);
}

void AX_LifeLineShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
}

void AX_LifeLineShape::SetLength(int32_t newLength)
{
    if (newLength == length)
        return;
    // The canvas is refreshed before and after the change, so both the old extent and the new one
    // are repainted.
    RefreshOnCanvas();
    // The top is kept fixed. Going from length 200 to 300 with the top at 70 moves the centre from
    // 170 to 220.
    const double top = GetY() - length / 2.0;
    length = newLength;
    SetY(top + newLength / 2.0);
    RefreshOnCanvas();
}

void AX_LifeLineShape::OnDraw(wxDC& dc)
{
    const double x = GetX();
    double top = GetY() - length / 2.0;
    const double bottom = top + length;
    // The drawn line starts below the owner's icon label, lowered by the label's height.
    if (owner && owner->GetIconLabel())
        top += owner->GetIconLabel()->GetHeight();
    if (m_pen)
        oglSetPen(dc, *m_pen);
    if (m_brush)
        oglSetBrush(dc, *m_brush);
    const int x1 = oglDeviceRound(x), y1 = oglDeviceRound(top), y2 = oglDeviceRound(bottom);
    // Output mode uses the dashed-line helper. Otherwise a 1-wide pen in the dash style is used,
    // in the shape pen's colour, or black when that pen is unset or not OK.
    if (AX_IsOutputMode())
        AX_DrawDashedLine(dc, x1, y1, x1, y2);
    else
    {
        const wxColour colour = m_pen && m_pen->IsOk() ? m_pen->GetColour() : *wxBLACK;
        dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, static_cast<wxPenStyle>(AX_DashStyle)));
        dc.DrawLine(x1, y1, x1, y2);
    }
    // The shape's pen is restored after the dash pen has been used.
    if (m_pen)
        oglSetPen(dc, *m_pen);
}

void AX_LifeLineShape::OnDrawContents(wxDC& dc)
{
    if (!owner)
        return;
    // Each bar once, level by level in list order, so inner bars lie on top.
    std::map<int, std::vector<const AX_FocusRec*>> byLevel;
    for (const auto& bar : owner->GetFocuses())
        byLevel[oglDeviceTruncate(bar->offx)].push_back(bar.get());
    for (const auto& level : byLevel)
    {
        for (const AX_FocusRec* bar : level.second)
            DrawBar(dc, *owner, *bar);
    }
    // The owner's messages are redrawn last, so they lie over the bars.
    owner->RedrawLines(dc);
}

void AX_LifeLineShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = 1.0;
    *height = length;
}

bool AX_LifeLineShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    // Ends are computed against a 1-wide box of the line's length, so lines meet the lifeline
    // itself.
    oglFindEndForBox(1.0, length, GetX(), GetY(), x2, y2, x3, y3);
    return true;
}

bool AX_LifeLineShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    const wxRealPoint top(GetX(), GetY() - length / 2.0), bottom(GetX(), GetY() + length / 2.0);
    // A click within the tolerance (10 by default) of the segment counts as a hit. The reported
    // distance is measured from the lifeline's centre, not from the segment.
    if (!AX_HitTestSegment(&top, &bottom, x, y, tolerance))
        return false;
    if (attachment)
        *attachment = 0;
    if (distance)
        *distance = std::hypot(x - GetX(), y - GetY());
    return true;
}

void AX_LifeLineShape::Select(bool select, wxDC* dc)
{
    if (!owner || owner->Selected() == select)
        return;
    // The lifeline itself always stays unselected, and the request is passed on only when it would
    // change the owner's state.
    m_selected = false;
    owner->Select(select, dc);
}

void AX_LifeLineShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    auto* target = dynamic_cast<AX_LifeLineShape*>(&copy);
    if (!target)
        return;
    // The copy shares the same owner pointer, not a copy of the owner.
    target->owner = owner;
    target->length = length;
    target->tolerance = tolerance;
    target->startX = startX;
    target->startY = startY;
}
