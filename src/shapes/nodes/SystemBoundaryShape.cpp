// The system-boundary shape: frame, frame-only hit test, the label's place and reading.
#include "shapes/nodes/SystemBoundaryShape.h"

#include "shapes/element/IconLabelShape.h"
#include "shapes/handler/EvtHandler.h"

#include "model/kinds/ElementKinds.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <cmath>

// The class is registered against AX_ElementShape, even though the constructor below initialises
// AX_NodeElementShape.
wxIMPLEMENT_DYNAMIC_CLASS(AX_SystemBoundaryShape, AX_ElementShape);

// The frame is built at 296 x 200 with auto-size off, so its texts never resize it. The
// transparent brush leaves whatever lies inside the frame visible.
AX_SystemBoundaryShape::AX_SystemBoundaryShape() : AX_NodeElementShape(AX_KindSystemBoundary, 296.0, 200.0)
{
    SetIconModeFlag(true);
    SetAutoSize(false);
    SetIconModeSwitchable(false);
    SetPen(wxBLACK_PEN);
    SetBrush(wxTRANSPARENT_BRUSH);
    SetElementName("System");
    SetSize(296.0, 200.0);
}

void AX_SystemBoundaryShape::OnDraw(wxDC& dc)
{
    // The label is made ready before the base draw, so that a label created or re-measured in this
    // pass is drawn with the frame.
    EnsureLabelForDrawing(dc);
    // The brush is reset on every draw, so the inside stays unfilled even if a style gave the
    // shape another brush.
    SetBrush(wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    AX_ElementShape::OnDraw(dc);
    // A label the user moved keeps its place relative to the frame.
    AX_IconLabelShape* label = GetIconLabel();
    // The offset is only taken when the frame still stands where PlaceIconLabel last put the
    // label. For example, if the frame moved from x 100 to 150, GetX() is 150 while m_placedX is
    // 100, so the label's stale place is not recorded as the user's choice.
    if (label && GetX() == m_placedX && GetY() == m_placedY)
    {
        m_labelOffsetX = label->GetX() - GetX();
        m_labelOffsetY = label->GetY() - GetY();
    }
}

void AX_SystemBoundaryShape::OnDrawContents(wxDC& dc)
{
    PrepareTextsDC(dc);
}

bool AX_SystemBoundaryShape::DoHitTest(double x, double y, int* attachment, double* distance)
{
    *attachment = 0;
    *distance = 0.0;
    // The edges are derived from the centre. For a 296 x 200 frame centred at (0, 0), left is
    // -148, right is 148, top is -100 and bottom is 100.
    const double left = GetX() - GetWidth() / 2.0, right = GetX() + GetWidth() / 2.0;
    const double top = GetY() - GetHeight() / 2.0, bottom = GetY() + GetHeight() / 2.0;
    const bool acrossWidth = x >= left && x <= right;
    const bool acrossHeight = y >= top && y <= bottom;
    // The tolerance reaches both sides of a line. With the frame above, (0, -103) hits the top
    // edge because its distance is 3, while (0, 0) misses.
    const bool nearTopOrBottom = std::fabs(y - top) <= kHitTolerance || std::fabs(y - bottom) <= kHitTolerance;
    const bool nearLeftOrRight = std::fabs(x - left) <= kHitTolerance || std::fabs(x - right) <= kHitTolerance;
    // A point beyond a corner, such as (150, -102), lies neither across the width nor across the
    // height, so it misses even though it is near both lines.
    return (acrossWidth && nearTopOrBottom) || (acrossHeight && nearLeftOrRight);
}

void AX_SystemBoundaryShape::PlaceIconLabel(wxDC&, double width, double height)
{
    // Without a label there is nothing to place, and the stored offsets and placed position stay
    // as they were.
    AX_IconLabelShape* label = GetIconLabel();
    if (!label)
        return;
    label->SetMovable(true);
    label->SetSize(width, height);
    // The corner default applies only after construction or a read. For a 296 x 200 frame and a
    // 60-wide label, offsetX = 148 - 30 - 14 = 104 and offsetY = 100 - 16 = 84, both measured from
    // the frame's centre.
    if (m_labelPending)
    {
        // Inside the bottom-right corner.
        m_labelOffsetX = GetWidth() / 2.0 - width / 2.0 - 14.0;
        m_labelOffsetY = GetHeight() / 2.0 - 16.0;
        m_labelPending = false;
    }
    label->SetX(GetX() + m_labelOffsetX);
    label->SetY(GetY() + m_labelOffsetY);
    // Recording where the frame was at this placement lets OnDraw tell a user's label drag from a
    // frame move.
    m_placedX = GetX();
    m_placedY = GetY();
}

void AX_SystemBoundaryShape::Copy(wxShape& copy)
{
    AX_ElementShape::Copy(copy);
    // The offsets and the placed position are copied only when the copy is itself a system
    // boundary; for any other target, only the base copy applies.
    if (auto* target = dynamic_cast<AX_SystemBoundaryShape*>(&copy))
    {
        target->m_labelPending = m_labelPending;
        target->m_labelOffsetX = m_labelOffsetX;
        target->m_labelOffsetY = m_labelOffsetY;
        target->m_placedX = m_placedX;
        target->m_placedY = m_placedY;
    }
}

void AX_SystemBoundaryShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_ElementShape::ReadAttributes(clause);
    // Reading drops any offset the user chose, so the next placement puts the label back into the
    // bottom-right corner.
    m_labelPending = true;
    SetBrush(wxTRANSPARENT_BRUSH);
    AX_AttachEvtHandler(*this);
    SetIconModeSwitchable(false);
    // These are forced after the base read, so whatever the clause held, the frame stays in
    // non-switchable icon mode.
    SetIconModeFlag(true);
}
