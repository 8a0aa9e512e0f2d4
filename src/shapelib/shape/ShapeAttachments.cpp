// Attachment points of a shape, the lines that end at it, their order along a
// side, moving a line to another attachment, and branching attachments.
#include "shapelib/shape/Shape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace
{
// Index 0..3 of the rotation among 0, pi/2, pi, 3pi/2; -1 for any other angle.
int QuarterTurns(double rotation)
{
    // The rough comparison lets a rotation built up by floating arithmetic still match its quarter
    // turn; for example, 1.5707963 gives 1.
    for (int i = 0; i < 4; i++)
    {
        if (oglRoughlyEqual(rotation, i * M_PI / 2.0))
            return i;
    }
    return -1;
}

// Erases every copy of line, not only the first; a list without it is left as it was.
void RemoveFrom(oglLineList& list, const wxLineShape* line)
{
    list.erase(std::remove(list.begin(), list.end(), line), list.end());
}

bool Contains(const oglLineList& list, const wxLineShape* line)
{
    return std::find(list.begin(), list.end(), line) != list.end();
}

// Inserts line into list as the shape's AddLine places it.
void PlaceLine(oglLineList& list, wxLineShape* line, int position)
{
    // Position -1 appends only when the line is missing, so a line already listed keeps its place.
    // Any other value first takes the line out and then inserts it at that index; an index out of
    // range appends. For example, [a,b,c] with b at position 0 becomes [a,c] and then [b,a,c].
    if (position == -1)
    {
        if (!Contains(list, line))
            list.push_back(line);
        return;
    }
    RemoveFrom(list, line);
    if (position >= 0 && position < static_cast<int>(list.size()))
        list.insert(list.begin() + position, line);
    else
        list.push_back(line);
}
} // namespace

// Without user points the four sides 0..3 are the attachments. With points the count is one more
// than the largest id, and never below 4, so ids {0,7} give 8 and ids {1,2} give 4.
int wxShape::GetNumberOfAttachments() const
{
    if (m_attachmentPoints.empty())
        return 4;
    int maxN = 3;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        maxN = std::max(maxN, point.m_id);
    return maxN + 1;
}

// With user points only ids that are present are valid, so 5 can be valid while 0 is not.
bool wxShape::AttachmentIsValid(int attachment) const
{
    if (m_attachmentPoints.empty())
        return attachment >= 0 && attachment < 4;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
    {
        if (point.m_id == attachment)
            return true;
    }
    return false;
}

// Subtracts the quarter turns and wraps once, which covers inputs 0..3. For example, rotation pi
// (2 turns) maps physical 1 to -1 and then to logical 3. Any other angle leaves the number
// unchanged.
int wxShape::PhysicalToLogicalAttachment(int physicalAttachment) const
{
    const int turns = QuarterTurns(m_rotation);
    if (turns < 0)
        return physicalAttachment;
    int i = physicalAttachment - turns;
    if (i < 0)
        i += 4;
    return i;
}

// This is the inverse of PhysicalToLogicalAttachment. For example, rotation pi/2 (1 turn) maps
// logical 3 to 4 and then to physical 0.
int wxShape::LogicalToPhysicalAttachment(int logicalAttachment) const
{
    const int turns = QuarterTurns(m_rotation);
    if (turns < 0)
        return logicalAttachment;
    int i = logicalAttachment + turns;
    if (i > 3)
        i -= 4;
    return i;
}

// Dispatches on the attachment mode. Mode none gives the centre. Branching gives the tip of the
// nth branch. Edge uses either a user point offset from the centre or a spot on a side of the
// bounding box. Any other mode returns false without writing x or y.
bool wxShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int no_arcs, wxLineShape* line)
{
    // Position and box are read below, so the layout must be current first.
    EnsureLaidOut();
    if (m_attachmentMode == ATTACHMENT_MODE_NONE)
    {
        *x = m_xpos;
        *y = m_ypos;
        return true;
    }
    if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING)
    {
        wxRealPoint point, stem;
        GetBranchingAttachmentPoint(attachment, nth, point, stem);
        *x = point.x;
        *y = point.y;
        return true;
    }
    if (m_attachmentMode != ATTACHMENT_MODE_EDGE)
        return false;
    if (!m_attachmentPoints.empty())
    {
        for (const wxAttachmentPoint& point : m_attachmentPoints)
        {
            if (point.m_id == attachment)
            {
                *x = m_xpos + point.m_x;
                *y = m_ypos + point.m_y;
                return true;
            }
        }
        *x = m_xpos;
        *y = m_ypos;
        // An id that no user point carries yields the centre but reports failure.
        return false;
    }
    double w = 0, h = 0;
    GetBoundingBoxMax(&w, &h);
    const double left = m_xpos - w / 2, right = m_xpos + w / 2;
    const double top = m_ypos - h / 2, bottom = m_ypos + h / 2;
    // Indexed by physical side (0 top, 1 right, 2 bottom, 3 left). Each side runs from its lower
    // coordinate to its higher one.
    const wxRealPoint corners[4][2] = {{{left, top}, {right, top}},
                                       {{right, top}, {right, bottom}},
                                       {{left, bottom}, {right, bottom}},
                                       {{left, top}, {left, bottom}}};
    // After a quarter-turn rotation a logical side lands on another physical side; for example,
    // logical 0 at rotation pi/2 uses side 1, the right side. Ids outside 0..3 fail without
    // writing x or y.
    const int physical = LogicalToPhysicalAttachment(attachment);
    if (physical < 0 || physical > 3)
        return false;
    const wxRealPoint pt = CalcSimpleAttachment(corners[physical][0], corners[physical][1], nth, no_arcs, line);
    *x = pt.x;
    *y = pt.y;
    return true;
}

bool wxShape::GetAttachmentPositionEdge(int attachment, double* x, double* y, int nth, int no_arcs, wxLineShape* line)
{
    // Branching is swapped for edge only for the duration of this call, so callers get the point
    // on the side rather than the branch tip. The old mode is restored even when the lookup fails.
    const int oldMode = m_attachmentMode;
    if (m_attachmentMode == ATTACHMENT_MODE_BRANCHING)
        m_attachmentMode = ATTACHMENT_MODE_EDGE;
    const bool success = GetAttachmentPosition(attachment, x, y, nth, no_arcs, line);
    m_attachmentMode = oldMode;
    return success;
}

wxRealPoint wxShape::CalcSimpleAttachment(const wxRealPoint& pt1, const wxRealPoint& pt2, int nth, int noArcs,
                                          wxLineShape* line)
{
    // The line's alignment is asked for the end that touches this shape: its to end when this
    // shape is the target.
    const bool isEnd = line && line->GetTo() == this;
    const bool horizontal = oglRoughlyEqual(pt1.y, pt2.y);
    // Along the side: x for a horizontal side, y for a vertical one.
    const double a1 = horizontal ? pt1.x : pt1.y, a2 = horizontal ? pt2.x : pt2.y;
    const double first = std::min(a1, a2), second = std::max(a1, a2);
    double along;
    const wxRealPoint* next = nullptr;
    // When aligning to the next handle, the point follows the line's next control point, clamped
    // to the side. For example, a handle at x 150 on a side from 0 to 100 gives 100.
    if (m_spaceAttachments && line && line->GetAlignmentType(isEnd) == LINE_ALIGNMENT_TO_NEXT_HANDLE)
        next = line->GetNextControlPoint(this);
    if (next)
        along = std::min(second, std::max(first, horizontal ? next->x : next->y));
    else if (m_spaceAttachments)
        along = first + (nth + 1) * (second - first) / (noArcs + 1);
    else
        along = first + (second - first) / 2.0;
    return horizontal ? wxRealPoint(along, pt1.y) : wxRealPoint(pt1.x, along);
}

bool wxShape::AttachmentSortTest(int attachment, const wxRealPoint& pt1, const wxRealPoint& pt2)
{
    // Top and bottom sides order by x and left and right sides by y, after rotation. Equal
    // coordinates count as in order, and an unknown side never does.
    switch (LogicalToPhysicalAttachment(attachment))
    {
    case 0:
    case 2: return pt1.x <= pt2.x;
    case 1:
    case 3: return pt1.y <= pt2.y;
    default: return false;
    }
}

// The scale is the new size over the current minimum box, so this must run while the box still has
// the old size. For example, w 50 and width 100 double every x offset. A zero dimension leaves
// that axis unscaled.
void wxShape::SetAttachmentSize(double width, double height)
{
    double w = 0, h = 0;
    GetBoundingBoxMin(&w, &h);
    const double scaleX = w == 0.0 ? 1.0 : width / w;
    const double scaleY = h == 0.0 ? 1.0 : height / h;
    for (wxAttachmentPoint& point : m_attachmentPoints)
    {
        point.m_x *= scaleX;
        point.m_y *= scaleY;
    }
}

void wxShape::AddLine(wxLineShape* line, wxShape* other, int attachFrom, int attachTo, int positionFrom, int positionTo)
{
    // Nothing is linked unless both the line and the other shape are given.
    if (!line || !other)
        return;
    // Both shapes' lists are updated, so each end knows the line, before the line's ends and
    // attachments are set.
    PlaceLine(m_lines, line, positionFrom);
    PlaceLine(other->m_lines, line, positionTo);
    line->SetFrom(this);
    line->SetTo(other);
    line->SetAttachments(attachFrom, attachTo);
}

void wxShape::RemoveLine(wxLineShape* line)
{
    if (!line)
        return;
    // The far end is the to shape when this shape is the from shape, otherwise the from shape. The
    // line's own end pointers are not touched.
    wxShape* other = line->GetFrom() == this ? line->GetTo() : line->GetFrom();
    if (other)
        RemoveFrom(other->m_lines, line);
    RemoveFrom(m_lines, line);
}

int wxShape::GetLinePosition(wxLineShape* line) const
{
    const auto found = std::find(m_lines.begin(), m_lines.end(), line);
    // A line that is not listed also gives 0, the same as the first position.
    return found == m_lines.end() ? 0 : static_cast<int>(found - m_lines.begin());
}

bool wxShape::LineEndsHere(const wxLineShape* line, int attachment) const
{
    // Both ends are checked, so a line from this shape to itself matches at either of its
    // attachments.
    return (line->GetFrom() == this && line->GetAttachmentFrom() == attachment) ||
           (line->GetTo() == this && line->GetAttachmentTo() == attachment);
}

int wxShape::GetAttachmentLineCount(int attachment) const
{
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const wxLineShape* l) { return LineEndsHere(l, attachment); }));
}

void wxShape::EraseLinks(wxDC& dc, int attachment, bool recurse)
{
    // An invisible shape erases nothing, its children included. Attachment -1 selects every line.
    if (!m_visible)
        return;
    for (wxLineShape* line : m_lines)
    {
        if (attachment == -1 || LineEndsHere(line, attachment))
            line->GetEventHandler()->OnErase(dc);
    }
    if (!recurse)
        return;
    for (wxShape* child : m_children)
        child->EraseLinks(dc, attachment, true);
}

void wxShape::DrawLinks(wxDC& dc, int attachment, bool recurse)
{
    // These are the same rules as EraseLinks: nothing for an invisible shape, and -1 means every
    // line.
    if (!m_visible)
        return;
    for (wxLineShape* line : m_lines)
    {
        if (attachment == -1 || LineEndsHere(line, attachment))
            line->Draw(dc);
    }
    if (!recurse)
        return;
    for (wxShape* child : m_children)
        child->DrawLinks(dc, attachment, true);
}

void wxShape::ApplyAttachmentOrdering(const oglLineList& ordering)
{
    // Lines named in ordering come first, in that order. The others follow in their previous
    // relative order, and names not in the list are ignored. For example, [a,b,c] with ordering
    // [c,x,a] gives [c,a,b].
    oglLineList remaining = m_lines;
    m_lines.clear();
    for (wxLineShape* line : ordering)
    {
        if (Contains(remaining, line))
        {
            RemoveFrom(remaining, line);
            m_lines.push_back(line);
        }
    }
    m_lines.insert(m_lines.end(), remaining.begin(), remaining.end());
    OnLinesReordered();
}

void wxShape::SortLines(int attachment, oglLineList& linesToSort)
{
    // Lines at other attachments keep their order at the front. Then come the lines of this
    // attachment in linesToSort order, then any of them that linesToSort left out. For example,
    // [a,b,c,d] with b and d at the attachment and linesToSort [d,b] gives [a,c,d,b].
    oglLineList moved;
    oglLineList kept;
    for (wxLineShape* line : m_lines)
        (LineEndsHere(line, attachment) ? moved : kept).push_back(line);
    m_lines = kept;
    for (wxLineShape* line : linesToSort)
    {
        if (Contains(moved, line))
        {
            RemoveFrom(moved, line);
            m_lines.push_back(line);
        }
    }
    m_lines.insert(m_lines.end(), moved.begin(), moved.end());
    OnLinesReordered();
}

void wxShape::OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering)
{
    if (!line)
        return;
    // When the line both starts and ends here, only its to end moves.
    if (line->GetTo() == this)
        line->SetAttachmentTo(attachment);
    else
        line->SetAttachmentFrom(attachment);
    ApplyAttachmentOrdering(ordering);
    // Without a canvas only the data changes. With one, the lines are moved at once, and the whole
    // canvas is repainted unless quick edit mode is on.
    if (!m_canvas)
        return;
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    MoveLinks(dc);
    if (!m_canvas->GetQuickEditMode())
        m_canvas->Refresh(false);
}

bool wxShape::MoveLineToNewAttachment(wxDC& dc, wxLineShape* to_move, double x, double y)
{
    if (m_attachmentMode == ATTACHMENT_MODE_NONE || !to_move)
        return false;
    int newAttachment = 0;
    double distance = 0;
    // HitTest picks the attachment nearest the drop point; a miss changes nothing and returns
    // false.
    if (!HitTest(x, y, &newAttachment, &distance))
        return false;
    // The old drawing of every line is erased before the lines are reordered and redrawn.
    EraseLinks(dc, -1, false);
    oglLineList newOrdering = m_lines;
    RemoveFrom(newOrdering, to_move);
    // The start sits far below any real coordinate, so the first candidate only has to lie at or
    // after the drop point.
    wxRealPoint last(-99999.9, -99999.9);
    const wxRealPoint here(x, y);
    bool inserted = false;
    // Inserts before the first line at the new attachment whose end lies at or after the drop
    // point, with the previous line's end at or before it. For example, ends at x 10 and 50 on the
    // top side with a drop at 30: 10 fails, then 50 passes, giving 10, moved line, 50. With no
    // such line the moved line goes last.
    for (auto it = newOrdering.begin(); it != newOrdering.end() && !inserted; ++it)
    {
        wxLineShape* other = *it;
        if (!LineEndsHere(other, newAttachment))
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        other->GetEnds(&x1, &y1, &x2, &y2);
        // This is the end of the other line that touches this shape: its second point when this
        // shape is its target.
        const wxRealPoint thisEnd = other->GetTo() == this ? wxRealPoint(x2, y2) : wxRealPoint(x1, y1);
        if (AttachmentSortTest(newAttachment, here, thisEnd) && AttachmentSortTest(newAttachment, last, here))
        {
            newOrdering.insert(it, to_move);
            inserted = true;
            break;
        }
        last = thisEnd;
    }
    if (!inserted)
        newOrdering.push_back(to_move);
    // Routed through the event handler so an override can react. The base version sets the
    // attachment and applies the ordering.
    GetEventHandler()->OnChangeAttachment(newAttachment, to_move, newOrdering);
    return true;
}

wxRealPoint wxShape::GetBranchingAttachmentRoot(int attachment)
{
    double w = 0, h = 0;
    // The root is the midpoint of the physical side of the largest bounding box. Any other side
    // gives the origin.
    GetBoundingBoxMax(&w, &h);
    switch (LogicalToPhysicalAttachment(attachment))
    {
    case 0: return wxRealPoint(m_xpos, m_ypos - h / 2.0);
    case 1: return wxRealPoint(m_xpos + w / 2.0, m_ypos);
    case 2: return wxRealPoint(m_xpos, m_ypos + h / 2.0);
    case 3: return wxRealPoint(m_xpos - w / 2.0, m_ypos);
    default: return wxRealPoint(0.0, 0.0);
    }
}

bool wxShape::GetBranchingAttachmentInfo(int attachment, wxRealPoint& root, wxRealPoint& neck, wxRealPoint& shoulder1,
                                         wxRealPoint& shoulder2)
{
    const int n = GetAttachmentLineCount(attachment);
    // With no lines nothing is written and false is returned.
    if (n == 0)
        return false;
    // This is the length of the crossbar. For example, spacing 10 and 3 lines give 20, so the
    // shoulders sit 10 either side of the neck, which lies the neck length outward from the root.
    const double total = m_branchSpacing * (n - 1);
    root = GetBranchingAttachmentRoot(attachment);
    switch (LogicalToPhysicalAttachment(attachment))
    {
    case 0:
    case 2:
    {
        const double dy = LogicalToPhysicalAttachment(attachment) == 0 ? -m_branchNeckLength : m_branchNeckLength;
        neck = wxRealPoint(m_xpos, root.y + dy);
        shoulder1 = wxRealPoint(root.x - total / 2.0, neck.y);
        shoulder2 = wxRealPoint(root.x + total / 2.0, neck.y);
        break;
    }
    case 1:
    case 3:
    {
        const double dx = LogicalToPhysicalAttachment(attachment) == 1 ? m_branchNeckLength : -m_branchNeckLength;
        neck = wxRealPoint(root.x + dx, root.y);
        shoulder1 = wxRealPoint(neck.x, neck.y - total / 2.0);
        shoulder2 = wxRealPoint(neck.x, neck.y + total / 2.0);
        break;
    }
    default: break;
    }
    return true;
}

bool wxShape::GetBranchingAttachmentPoint(int attachment, int n, wxRealPoint& pt, wxRealPoint& stemPt)
{
    wxRealPoint root, neck, shoulder1, shoulder2;
    // The result of GetBranchingAttachmentInfo is not checked, and this method always returns
    // true.
    GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
    switch (LogicalToPhysicalAttachment(attachment))
    {
    case 0:
    case 2:
    {
        const double dy = LogicalToPhysicalAttachment(attachment) == 0 ? -m_branchStemLength : m_branchStemLength;
        // Branch n sits n spacings from shoulder1, with its tip a stem length further out. For
        // example, shoulder1.x 90, spacing 10 and n 2 give x 110, with the stem point at neck
        // height.
        pt = wxRealPoint(shoulder1.x + n * m_branchSpacing, neck.y + dy);
        stemPt = wxRealPoint(pt.x, neck.y);
        break;
    }
    case 1:
    case 3:
    {
        const double dx = LogicalToPhysicalAttachment(attachment) == 1 ? m_branchStemLength : -m_branchStemLength;
        pt = wxRealPoint(neck.x + dx, shoulder1.y + n * m_branchSpacing);
        stemPt = wxRealPoint(neck.x, pt.y);
        break;
    }
    default: break;
    }
    return true;
}

void wxShape::OnDrawBranches(wxDC& dc, int attachment, bool erase)
{
    const int count = GetAttachmentLineCount(attachment);
    if (count == 0)
        return;
    // On a canvas, erasing repaints the shape's area instead of drawing in white.
    if (erase && m_canvas)
    {
        RefreshOnCanvas();
        return;
    }
    wxRealPoint root, neck, shoulder1, shoulder2;
    GetBranchingAttachmentInfo(attachment, root, neck, shoulder1, shoulder2);
    dc.SetPen(erase ? *wxWHITE_PEN : *wxBLACK_PEN);
    dc.SetBrush(erase ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
    // Coordinates are truncated to device integers for drawing.
    auto line = [&dc](const wxRealPoint& a, const wxRealPoint& b) {
        dc.DrawLine(oglDeviceTruncate(a.x), oglDeviceTruncate(a.y), oglDeviceTruncate(b.x), oglDeviceTruncate(b.y));
    };
    line(root, neck);
    // A single line gets no crossbar and no blob.
    if (count > 1)
        line(shoulder1, shoulder2);
    for (int i = 0; i < count; i++)
    {
        wxRealPoint pt, stemPt;
        GetBranchingAttachmentPoint(attachment, i, pt, stemPt);
        line(stemPt, pt);
        if ((m_branchStyle & BRANCHING_ATTACHMENT_BLOB) && count > 1)
            dc.DrawEllipse(oglDeviceTruncate(stemPt.x - 3.0), oglDeviceTruncate(stemPt.y - 3.0), 6, 6);
    }
}

void wxShape::OnDrawBranches(wxDC& dc, bool erase)
{
    if (m_attachmentMode != ATTACHMENT_MODE_BRANCHING)
        return;
    // Every number below the count is tried, including gaps between user ids. Attachments without
    // lines draw nothing.
    const int n = GetNumberOfAttachments();
    for (int i = 0; i < n; i++)
        OnDrawBranches(dc, i, erase);
}
