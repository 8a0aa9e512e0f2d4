// Splitting a division and moving the edges between divisions, by code or
// by dragging a division's handle.
#include "shapelib/composite/DivisionShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <wx/dc.h>

// Splits a division in two and moves the edges that divisions share. Each division names its
// neighbour on each side, and the sibling created by Divide is spliced into those links. Moving an
// edge finds every division in the parent whose opposite side names this one and adjusts that
// division's matching edge. A handle drag first tests all those adjustments, then applies them
// only if each one is allowed. The drag saves the division's starting place and size in one
// file-level record, and restores them when the move is refused or there is no parent.
wxIMPLEMENT_DYNAMIC_CLASS(wxDivisionControlPoint, wxControlPoint);

bool wxDivisionShape::Divide(int direction)
{
    wxCompositeShape* parent = GetParentComposite();
    // Without a parent composite, nothing is split.
    if (!parent)
        return false;
    // The original box is captured first because both halves are placed from it after the resizes.
    const double x1 = GetX() - GetWidth() / 2.0, y1 = GetY() - GetHeight() / 2.0;
    const double width = GetWidth(), height = GetHeight();
    const bool vertical = direction == wxVERTICAL;
    oglWithCanvasDC(m_canvas, [&](wxDC& dc) {
        // Deselecting first removes this division's handles before its size changes.
        if (Selected())
            Select(false, &dc);
        wxDivisionShape* added = parent->OnCreateDivision();
        added->Show(true);
        Erase(dc);
        // The sibling is linked before it joins the parent's list, so the loop in LinkNewDivision
        // scans only the existing divisions.
        LinkNewDivision(*added, direction);
        parent->GetDivisions().push_back(added);
        parent->AddChild(added, parent->FindContainerImage());
        // The handles face each other across the new shared edge: bottom and top for a vertical
        // split, right and left for a horizontal one.
        m_handleSide = vertical ? DIVISION_SIDE_BOTTOM : DIVISION_SIDE_RIGHT;
        added->SetHandleSide(vertical ? DIVISION_SIDE_TOP : DIVISION_SIDE_LEFT);
        // A 100 by 80 division with its top at 0, split vertically, becomes two 100 by 40 halves
        // centred at y 20 and y 60.
        const double newW = vertical ? width : width * 0.5, newH = vertical ? height * 0.5 : height;
        SetSize(newW, newH, true);
        if (vertical)
            Move(dc, GetX(), y1 + height * 0.25, true);
        else
            Move(dc, x1 + width * 0.25, GetY(), true);
        added->SetSize(newW, newH, true);
        if (vertical)
            added->Move(dc, GetX(), y1 + height * 3.0 * 0.25, true);
        else
            added->Move(dc, x1 + width * 3.0 * 0.25, GetY(), true);
        // The parent's handles are rebuilt because its set of divisions has changed.
        if (parent->Selected())
        {
            parent->DeleteControlPoints(&dc);
            parent->MakeControlPoints();
            parent->MakeMandatoryControlPoints();
        }
        parent->Draw(dc);
    });
    return true;
}

void wxDivisionShape::LinkNewDivision(wxDivisionShape& added, int direction)
{
    const bool vertical = direction == wxVERTICAL;
    for (wxDivisionShape* division : GetParentComposite()->GetDivisions())
    {
        // A vertical split puts the sibling below this division, so any division whose top
        // neighbour was this one now has the sibling above it. A horizontal split does the same
        // for left neighbours.
        wxDivisionShape*& side = vertical ? division->m_topSide : division->m_leftSide;
        if (side == this)
            side = &added;
    }
    // The sibling takes over this division's outer links on the far side and points back at this
    // division on the near side.
    added.m_topSide = vertical ? this : m_topSide;
    added.m_bottomSide = m_bottomSide;
    added.m_leftSide = vertical ? m_leftSide : this;
    added.m_rightSide = m_rightSide;
    if (vertical)
        m_bottomSide = &added;
    else
        m_rightSide = &added;
}

bool wxDivisionShape::ResizeAdjoining(int side, double newPos, bool test)
{
    wxCompositeShape* parent = GetParentComposite();
    // With no parent, there is nothing to adjust, which counts as allowed.
    if (!parent)
        return true;
    for (wxDivisionShape* division : parent->GetDivisions())
    {
        bool ok = true;
        switch (side)
        {
        case DIVISION_SIDE_LEFT:
            if (division->m_rightSide == this)
                ok = division->AdjustRight(newPos, test);
            break;
        case DIVISION_SIDE_TOP:
            if (division->m_bottomSide == this)
                ok = division->AdjustBottom(newPos, test);
            break;
        case DIVISION_SIDE_RIGHT:
            if (division->m_leftSide == this)
                ok = division->AdjustLeft(newPos, test);
            break;
        case DIVISION_SIDE_BOTTOM:
            if (division->m_topSide == this)
                ok = division->AdjustTop(newPos, test);
            break;
        default: break;
        }
        // In test mode the first refusal stops the walk. Otherwise every matching division is
        // adjusted and the results are ignored.
        if (test && !ok)
            return false;
    }
    return true;
}

// The low edge means the left or top one; the opposite edge stays put. For example, with centre
// 50, width 40 and the left edge moved to 40, the kept edge is at 70, so the new width is 30 and
// the new centre is 55.
bool wxDivisionShape::AdjustEdge(bool alongX, bool lowEdge, double position, bool test)
{
    const double centre = alongX ? GetX() : GetY();
    const double half = (alongX ? GetWidth() : GetHeight()) / 2.0;
    // The edge that stays where it is.
    const double kept = lowEdge ? centre + half : centre - half;
    // Moving the edge onto or past the kept edge is refused, so the size stays positive.
    if (lowEdge ? position >= kept : position <= kept)
        return false;
    if (test)
        return true;
    const double size = lowEdge ? kept - position : position - kept;
    const double newCentre = (kept + position) / 2.0;
    if (alongX)
        SetSize(size, GetHeight(), true);
    else
        SetSize(GetWidth(), size, true);
    oglWithCanvasDC(m_canvas,
                    [&](wxDC& dc) { Move(dc, alongX ? newCentre : GetX(), alongX ? GetY() : newCentre, true); });
    return true;
}

bool wxDivisionShape::AdjustLeft(double left, bool test)
{
    return AdjustEdge(true, true, left, test);
}

bool wxDivisionShape::AdjustTop(double top, bool test)
{
    return AdjustEdge(false, true, top, test);
}

bool wxDivisionShape::AdjustRight(double right, bool test)
{
    return AdjustEdge(true, false, right, test);
}

bool wxDivisionShape::AdjustBottom(double bottom, bool test)
{
    return AdjustEdge(false, false, bottom, test);
}

namespace
{
// The division's place and size when its handle drag began; one drag at a time.
struct DragStart
{
    double x = 0, y = 0, width = 0, height = 0;
};
// Only one record exists, so a second drag that begins before the first ends overwrites it.
DragStart s_dragStart;

// Whether position lies strictly inside (low, high).
bool Inside(double position, double low, double high)
{
    return position > low && position < high;
}

// Whether the division's edge on its handle side may move to (x, y): inside
// the parent, short of the division's own opposite edge, and every adjoining
// division keeps a positive size. Moves the adjoining divisions when it may.
bool MoveEdge(wxDivisionShape& division, const wxCompositeShape& parent, double x, double y)
{
    const double px1 = parent.GetX() - parent.GetWidth() / 2.0, px2 = parent.GetX() + parent.GetWidth() / 2.0;
    const double py1 = parent.GetY() - parent.GetHeight() / 2.0, py2 = parent.GetY() + parent.GetHeight() / 2.0;
    const double dx1 = division.GetX() - division.GetWidth() / 2.0;
    const double dx2 = division.GetX() + division.GetWidth() / 2.0;
    const double dy1 = division.GetY() - division.GetHeight() / 2.0;
    const double dy2 = division.GetY() + division.GetHeight() / 2.0;
    const int side = division.GetHandleSide();
    bool inside = true;
    switch (side)
    {
    // The edge must stay strictly inside the parent and short of the division's own opposite edge.
    case DIVISION_SIDE_LEFT: inside = Inside(x, px1, px2) && x < dx2; break;
    case DIVISION_SIDE_TOP: inside = Inside(y, py1, py2) && y < dy2; break;
    case DIVISION_SIDE_RIGHT: inside = Inside(x, px1, px2) && x > dx1; break;
    case DIVISION_SIDE_BOTTOM: inside = Inside(y, py1, py2) && y > dy1; break;
    // An unknown handle side is allowed and moves nothing.
    default: return true;
    }
    const double position = side == DIVISION_SIDE_LEFT || side == DIVISION_SIDE_RIGHT ? x : y;
    // Every neighbour is tested first, so either all of them move or none does.
    if (!inside || !division.ResizeAdjoining(side, position, true))
        return false;
    // Only the adjoining divisions are adjusted here.
    division.ResizeAdjoining(side, position, false);
    return true;
}
} // namespace

wxDivisionControlPoint::wxDivisionControlPoint(wxShapeCanvas* canvas, wxShape* object, double size, double the_xoffset,
                                               double the_yoffset, int the_type)
    : wxControlPoint(canvas, object, size, the_xoffset, the_yoffset, the_type)
{
    SetEraseObject(false);
}

void wxDivisionControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    // The start is recorded before the base drag begins, so it is the division's geometry before
    // any drag changes.
    if (auto* division = dynamic_cast<wxDivisionShape*>(m_shape))
        s_dragStart = {division->GetX(), division->GetY(), division->GetWidth(), division->GetHeight()};
    wxControlPoint::OnBeginDragLeft(x, y, keys, attachment);
}

void wxDivisionControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    // The base end-drag runs first. Whatever it did to the division is undone by the restore below
    // when the move is refused.
    wxControlPoint::OnEndDragLeft(x, y, keys, attachment);
    auto* division = dynamic_cast<wxDivisionShape*>(m_shape);
    if (!division)
        return;
    wxCompositeShape* parent = division->GetParentComposite();
    oglWithCanvasDC(division->GetCanvas(), [&](wxDC& dc) {
        if (!parent || !MoveEdge(*division, *parent, x, y))
        {
            division->SetSize(s_dragStart.width, s_dragStart.height, true);
            division->Move(dc, s_dragStart.x, s_dragStart.y, true);
        }
        if (parent)
            parent->Draw(dc);
        division->GetEventHandler()->OnDrawControlPoints(dc);
    });
}
