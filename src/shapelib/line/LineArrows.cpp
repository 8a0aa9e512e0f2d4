// The arrowheads of a line: list operations, placing along the line and the
// drawing of the kinds the library knows.
#include "shapelib/line/LineShape.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
// Straight-line distance between two points.
double Distance(const wxRealPoint& a, const wxRealPoint& b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// The direction from base to tip, 0..2π, for rotating a metafile arrowhead.
double ArrowAngle(const wxRealPoint& base, const wxRealPoint& tip)
{
    const double x1 = base.x, y1 = base.y, x2 = tip.x, y2 = tip.y;
    // Base and tip at the same point give no direction, so 0.
    if (x1 == x2 && y1 == y2)
        return 0.0;
    // Vertical segment, where the slope would divide by zero: a tip above the base gives 3π/2,
    // below gives π/2.
    if (x1 == x2)
        return y1 > y2 ? 3.0 * M_PI / 2.0 : M_PI / 2.0;
    // atan only covers -π/2..π/2, so the quadrant is fixed below: tip (1, 1) from (0, 0) stays
    // π/4, tip (-1, 1) gives -π/4 + π = 3π/4, tip (1, -1) gives -π/4 + 2π = 7π/4.
    const double angle = std::atan((y2 - y1) / (x2 - x1));
    if (x2 < x1)
        return angle + M_PI;
    if (y2 < y1)
        return angle + 2.0 * M_PI;
    return angle;
}

void DrawCircleArrow(wxDC& dc, const wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& tip,
                     const wxBrush* fill)
{
    const double size = arrow.GetSize();
    double cx = 0, cy = 0;
    // GetPointOnLine supplies the circle's centre at half the arrow's size along the line; the
    // bounding square is size wide around it.
    GetPointOnLine(base.x, base.y, tip.x, tip.y, size / 2.0, &cx, &cy);
    // Without a fill brush the circle takes the dc's current brush.
    if (fill)
        dc.SetBrush(*fill);
    // Corner and size are truncated separately: size 10 at centre (15.7, 20.2) gives a 10 by 10
    // ellipse at (10, 15).
    dc.DrawEllipse(oglDeviceTruncate(cx - size / 2.0), oglDeviceTruncate(cy - size / 2.0), oglDeviceTruncate(size),
                   oglDeviceTruncate(size));
}

void DrawTriangleArrow(wxDC& dc, const wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& tip)
{
    double tx = 0, ty = 0, s1x = 0, s1y = 0, s2x = 0, s2y = 0;
    // Head length is the arrow's size and its width a third of that; the call returns the tip and
    // the two side points.
    oglGetArrowPoints(base.x, base.y, tip.x, tip.y, arrow.GetSize(), arrow.GetSize() / 3.0, &tx, &ty, &s1x, &s1y, &s2x,
                      &s2y);
    // The tip repeats as the fourth point, closing the outline explicitly.
    const wxPoint points[4] = {{oglDeviceTruncate(tx), oglDeviceTruncate(ty)},
                               {oglDeviceTruncate(s1x), oglDeviceTruncate(s1y)},
                               {oglDeviceTruncate(s2x), oglDeviceTruncate(s2y)},
                               {oglDeviceTruncate(tx), oglDeviceTruncate(ty)}};
    dc.DrawPolygon(4, points, 0, 0, wxODDEVEN_RULE);
}
} // namespace

wxArrowHead* wxLineShape::AddArrow(int type, int end, double arrowSize, double xOffset, const wxString& name,
                                   std::unique_ptr<AX_ArrowMetaFile> mf, long arrowId)
{
    // Recorded before the list changes.
    NoteGeometryChange();
    // The list owns the new arrowhead; the returned pointer is valid only while it stays in the
    // list.
    m_arcArrows.push_back(std::make_unique<wxArrowHead>(type, end, arrowSize, xOffset, name, std::move(mf), arrowId));
    return m_arcArrows.back().get();
}

bool wxLineShape::AddArrowOrdered(std::unique_ptr<wxArrowHead> arrow, const oglArrowList& referenceList, int end)
{
    // On this failure the passed arrowhead is destroyed with its unique_ptr.
    if (!arrow || referenceList.empty())
        return false;
    NoteGeometryChange();
    const wxString name = arrow->GetName();
    // An arrowhead named first in the reference list always goes to the very front.
    if (referenceList.front()->GetName() == name)
    {
        m_arcArrows.insert(m_arcArrows.begin(), std::move(arrow));
        return true;
    }
    // current counts the existing arrowheads at this end that follow the reference order. Example:
    // list [A at end, X elsewhere], reference [A, B, C], inserting C: A matches so current becomes
    // 1, B and C do not advance it, and C is inserted at 1, giving [A, C, X].
    size_t current = 0;
    for (const auto& reference : referenceList)
    {
        // Once every existing arrowhead has been passed the loop stops and the new one is
        // appended.
        if (current >= m_arcArrows.size())
            break;
        const wxArrowHead& here = *m_arcArrows[current];
        if (here.GetPosition() == end && here.GetName() == reference->GetName())
            current++;
        if (name == reference->GetName())
        {
            m_arcArrows.insert(m_arcArrows.begin() + static_cast<std::ptrdiff_t>(current), std::move(arrow));
            return true;
        }
    }
    // A name absent from the reference list also lands at the end.
    m_arcArrows.push_back(std::move(arrow));
    return true;
}

void wxLineShape::ClearArrowsAtPosition(int end)
{
    // -1 means every position.
    if (end == -1)
    {
        m_arcArrows.clear();
        return;
    }
    // Any other value outside start..middle removes nothing.
    if (end < ARROW_POSITION_START || end > ARROW_POSITION_MIDDLE)
        return;
    m_arcArrows.erase(std::remove_if(m_arcArrows.begin(), m_arcArrows.end(),
                                     [end](const auto& arrow) { return arrow->GetPosition() == end; }),
                      m_arcArrows.end());
}

bool wxLineShape::ClearArrow(const wxString& name)
{
    // Matches the name at any position.
    return DeleteArrowHead(-1, name);
}

bool wxLineShape::DeleteArrowHead(int position, const wxString& name)
{
    // Only the first match is removed; later arrowheads with the same name and position stay.
    auto it = std::find_if(m_arcArrows.begin(), m_arcArrows.end(), [&](const auto& arrow) {
        return (position == -1 || arrow->GetPosition() == position) && arrow->GetName() == name;
    });
    if (it == m_arcArrows.end())
        return false;
    m_arcArrows.erase(it);
    return true;
}

bool wxLineShape::DeleteArrowHead(long arrowId)
{
    auto it = std::find_if(m_arcArrows.begin(), m_arcArrows.end(),
                           [arrowId](const auto& arrow) { return arrow->GetId() == arrowId; });
    if (it == m_arcArrows.end())
        return false;
    m_arcArrows.erase(it);
    return true;
}

wxArrowHead* wxLineShape::FindArrowHead(int position, const wxString& name)
{
    for (const auto& arrow : m_arcArrows)
    {
        if ((position == -1 || arrow->GetPosition() == position) && arrow->GetName() == name)
            return arrow.get();
    }
    return nullptr;
}

wxArrowHead* wxLineShape::FindArrowHead(long arrowId)
{
    for (const auto& arrow : m_arcArrows)
    {
        if (arrow->GetId() == arrowId)
            return arrow.get();
    }
    return nullptr;
}

// Side effect: the line is reset to a horizontal segment from (0, 0) of the returned width and
// re-initialised.
double wxLineShape::FindMinimumWidth()
{
    double width = 0.0;
    for (size_t i = 0; i < m_arcArrows.size(); i++)
    {
        width += m_arcArrows[i]->GetSize();
        // Spacing after the last arrowhead is not counted: two arrowheads of size 10 and spacing 5
        // give (10 + 5 + 10) × 1.4 = 35, and no arrowheads give 20.
        if (i + 1 < m_arcArrows.size())
            width += m_arcArrows[i]->GetSpacing();
    }
    width = width > 0.0 ? width * 1.4 : 20.0;
    SetEnds(0.0, 0.0, width, 0.0);
    Initialise();
    return width;
}

void wxLineShape::DrawArrows(wxDC& dc)
{
    // Running positions of start, end and middle arrowheads.
    double running[3] = {0.0, 0.0, 0.0};
    for (const auto& arrowPtr : m_arcArrows)
    {
        wxArrowHead* arrow = arrowPtr.get();
        const int position = arrow->GetPosition();
        // Arrowheads at an unknown position are skipped and move no running position.
        if (position < ARROW_POSITION_START || position > ARROW_POSITION_MIDDLE)
            continue;
        // A middle arrowhead takes the running position as its offset; its
        // stored offset stays as it is.
        const double offset = position == ARROW_POSITION_MIDDLE ? running[position] : arrow->GetXOffset();
        // A nonzero offset, unless offsets are ignored, is passed as proportional, a fraction of
        // the segment, and does not advance the running position.
        if (offset != 0.0 && !m_ignoreArrowOffsets)
        {
            DrawArrow(dc, arrow, offset, true);
            continue;
        }
        // Otherwise drawn at the running distance in plain units, which then grows by size plus
        // spacing: sizes 10 and spacing 5 put the next arrowhead at the same end at 15.
        DrawArrow(dc, arrow, running[position], false);
        running[position] += arrow->GetSize() + arrow->GetSpacing();
    }
}

namespace
{
// Where an arrowhead goes: the tip, the point it points away from, and the
// sideways shift both are drawn with.
struct ArrowPlace
{
    wxRealPoint base, tip, shift;
};

// False for a position that has no place on the line.
bool PlaceArrow(const std::vector<wxRealPoint>& points, const wxArrowHead& arrow, double xOffset, bool proportional,
                bool ignoreOffsets, ArrowPlace* place)
{
    // points must hold at least two entries for points[n - 2].
    const size_t n = points.size();
    const wxRealPoint last = points[n - 1], secondLast = points[n - 2];
    wxRealPoint towards;
    switch (arrow.GetPosition())
    {
    case ARROW_POSITION_START:
        // A start arrowhead sits on the first segment, pointing towards points[0].
        place->base = points[1];
        towards = points[0];
        break;
    case ARROW_POSITION_END:
        place->base = secondLast;
        towards = last;
        break;
    // A middle arrowhead sits on the last segment, pointing towards its midpoint.
    case ARROW_POSITION_MIDDLE:
        place->base = secondLast;
        towards = wxRealPoint((last.x + secondLast.x) / 2.0, (last.y + secondLast.y) / 2.0);
        break;
    default: return false;
    }
    const wxRealPoint base = place->base;
    // Proportional offsets scale by the segment's length: 0.5 on a 40-unit segment gives 20.
    const double offset = proportional ? xOffset * Distance(base, towards) : xOffset;
    GetPointOnLine(base.x, base.y, towards.x, towards.y, offset, &place->tip.x, &place->tip.y);
    place->shift = wxRealPoint(0.0, 0.0);
    // The y offset shifts sideways, perpendicular to base–tip: on a horizontal line θ is 0, so the
    // shift is (0, -yOffset), upwards on screen.
    if (arrow.GetYOffset() != 0.0 && !ignoreOffsets)
    {
        const wxRealPoint tip = place->tip;
        // A vertical line, where the slope would divide by zero, takes π/2, shifting by (yOffset,
        // 0).
        const double theta = tip.x == base.x ? M_PI / 2.0 : std::atan((tip.y - base.y) / (tip.x - base.x));
        place->shift = wxRealPoint(arrow.GetYOffset() * std::sin(theta), -arrow.GetYOffset() * std::cos(theta));
    }
    return true;
}

void DrawMetaFileArrow(wxDC& dc, const ArrowPlace& place, AX_ArrowMetaFile& drawing, bool erasing)
{
    wxRealPoint ref;
    // The drawing is placed half its own width along the line from the base.
    GetPointOnLine(place.base.x, place.base.y, place.tip.x, place.tip.y, drawing.GetWidth() / 2.0, &ref.x, &ref.y);
    if (drawing.GetRotateable())
        drawing.Rotate(0.0, 0.0, ArrowAngle(place.base, place.tip));
    // When erasing, the drawing is not drawn; a rectangle in the dc's current pen and brush covers
    // its bounds padded by 2 units on every side.
    if (!erasing)
    {
        drawing.Draw(dc, ref.x + place.shift.x, ref.y + place.shift.y);
        return;
    }
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    drawing.GetBounds(&minX, &minY, &maxX, &maxY);
    dc.DrawRectangle(oglDeviceTruncate(ref.x + minX + place.shift.x - 2.0),
                     oglDeviceTruncate(ref.y + minY + place.shift.y - 2.0), oglDeviceTruncate(maxX - minX + 4.0),
                     oglDeviceTruncate(maxY - minY + 4.0));
}
} // namespace

void wxLineShape::DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset)
{
    ArrowPlace place;
    // Nothing is drawn without points, without an arrowhead, or for an unknown position.
    if (!HasPoints() || !arrow ||
        !PlaceArrow(m_lineControlPoints, *arrow, xOffset, proportionalOffset, m_ignoreArrowOffsets, &place))
        return;
    // Base and tip move by the same shift, so the arrowhead's direction is unchanged.
    const wxRealPoint base(place.base.x + place.shift.x, place.base.y + place.shift.y);
    const wxRealPoint tip(place.tip.x + place.shift.x, place.tip.y + place.shift.y);
    switch (arrow->GetType())
    {
    // A hollow circle is filled with the white background brush.
    case ARROW_HOLLOW_CIRCLE: DrawCircleArrow(dc, *arrow, base, tip, g_oglWhiteBackgroundBrush); break;
    // A filled circle uses the line's brush, or the dc's current one when the line has none.
    case ARROW_FILLED_CIRCLE: DrawCircleArrow(dc, *arrow, base, tip, m_brush); break;
    case ARROW_ARROW:
        if (m_brush)
            dc.SetBrush(*m_brush);
        DrawTriangleArrow(dc, *arrow, base, tip);
        break;
    case ARROW_METAFILE:
        // Gets the unshifted place; the shift is added inside when drawing or erasing.
        if (arrow->GetMetaFile())
            DrawMetaFileArrow(dc, place, *arrow->GetMetaFile(), m_erasing);
        break;
    default: break;
    }
}
