// Labels of a line (six text regions and their label boxes) and the handles
// on its points with their drag protocol.
#include "shapelib/line/LineShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineControlPoint.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/pen.h>

// Positions 0 and 1 sit at the midpoint of the middle segment, 2 and 3 at the first point, and the
// rest at the last point. On an early return the outputs are left untouched, which is why callers
// set them to 0 first.
void wxLineShape::GetLabelPosition(int position, double* x, double* y)
{
    if (!x || !y || !HasPoints() || position < 0 || position >= LINE_LABEL_COUNT)
        return;
    const size_t n = m_lineControlPoints.size();
    wxRealPoint point;
    if (position <= 1)
    {
        // The middle segment: from point n/2 - 1 to the next.
        const size_t i = n / 2 - 1;
        const wxRealPoint& a = m_lineControlPoints[i];
        const wxRealPoint& b = m_lineControlPoints[i + 1];
        point = wxRealPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    }
    else
        point = position <= 3 ? m_lineControlPoints.front() : m_lineControlPoints.back();
    *x = point.x;
    *y = point.y;
}

namespace
{
// Fills a white box of the region's size centred on (cx, cy). It serves both as the label's
// background and as its eraser. The region's font is set here so that the text drawn after it uses
// that font.
void DrawLabelBox(wxDC& dc, const wxShapeRegion& region, double cx, double cy)
{
    dc.SetPen(*g_oglWhiteBackgroundPen);
    dc.SetBrush(*g_oglWhiteBackgroundBrush);
    if (region.GetFont())
        dc.SetFont(*region.GetFont());
    const double w = region.GetWidth(), h = region.GetHeight();
    dc.DrawRectangle(oglDeviceTruncate(cx - w / 2.0), oglDeviceTruncate(cy - h / 2.0), oglDeviceTruncate(w),
                     oglDeviceTruncate(h));
}
} // namespace

// The region's own x and y are an offset from the label's anchor on the line, so the label follows
// the line when it moves. Nothing is drawn while labels are disabled (during a middle-handle drag)
// or when the region has no formatted text.
void wxLineShape::DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || m_disableLabel || region->GetFormattedText().empty())
        return;
    const double cx = x + region->GetX(), cy = y + region->GetY();
    DrawLabelBox(dc, *region, cx, cy);
    // Gives back the line's pen in place of the white pen that the box left on the DC.
    if (m_pen)
        dc.SetPen(*m_pen);
    oglSetTextForeground(dc, region->GetActualColourObject());
    dc.SetTextBackground(g_oglWhiteBackgroundBrush->GetColour());
    oglDrawFormattedText(dc, region->GetFormattedText(), cx, cy, region->GetWidth(), region->GetHeight(),
                         region->GetFormatMode());
}

// Paints only the white box at the label's place, which wipes out its text.
void wxLineShape::EraseRegion(wxDC& dc, wxShapeRegion* region, double x, double y)
{
    if (!region || m_disableLabel || region->GetFormattedText().empty())
        return;
    DrawLabelBox(dc, *region, x + region->GetX(), y + region->GetY());
}

// Labels are drawn only while handles are shown. Each region is placed at its own anchor plus its
// offset.
void wxLineShape::OnDrawContents(wxDC& dc)
{
    if (!m_drawHandles || m_disableLabel)
        return;
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        wxShapeRegion* region = GetRegion(i);
        if (!region)
            continue;
        double x = 0, y = 0;
        GetLabelPosition(i, &x, &y);
        DrawRegion(dc, region, x, y);
    }
}

void wxLineShape::FormatText(wxDC& dc, const wxString& s, int regionId)
{
    wxShapeRegion* region = StartFormatting(dc, regionId);
    if (!region)
        return;
    double w = region->GetWidth(), h = region->GetHeight();
    // A region with no size yet but with text gets 100 by 50, so it has room for wrapping: the
    // lines wrap at w - 5, which is 95 here.
    if (w == 0.0 && h == 0.0 && !s.empty())
    {
        w = 100.0;
        h = 50.0;
        region->SetSize(w, h);
    }
    region->FormatLines(dc, s, w - 5.0);
    wxShapeTextLineList& lines = region->GetFormattedText();
    double actualW = w, actualH = h;
    if (region->GetFormatMode() & FORMAT_SIZE_TO_CONTENTS)
    {
        oglGetCentredTextExtent(dc, lines, GetX(), GetY(), w, h, &actualW, &actualH);
        // Only a real change of size redraws. The old box is erased first, while the region still
        // has its old size, so that it wipes what is on screen. The label shape is deselected and
        // erased before resizing and selected and drawn again after, so that its handles match its
        // new size.
        if (actualW != w || actualH != h)
        {
            double xx = 0, yy = 0;
            GetLabelPosition(regionId, &xx, &yy);
            EraseRegion(dc, region, xx, yy);
            wxLabelShape* label = GetLabelShape(regionId);
            if (label)
            {
                label->Select(false, &dc);
                label->Erase(dc);
                label->SetSize(actualW, actualH);
            }
            region->SetSize(actualW, actualH);
            if (label)
            {
                label->Select(true, &dc);
                label->Draw(dc);
            }
        }
    }
    // Centres the text on the line's x and y, using the final size.
    oglCentreText(dc, lines, GetX(), GetY(), actualW, actualH, region->GetFormatMode());
    m_formatted = true;
}

// An overridable factory for the label shape. Select stores the result in m_labelObjects, which
// then owns it.
wxLabelShape* wxLineShape::OnCreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h)
{
    return new wxLabelShape(parent, region, w, h);
}

void wxLineShape::Select(bool select, wxDC* dc)
{
    wxShape::Select(select, dc);
    if (!select)
    {
        // Deselecting the line removes its label shapes as well.
        DeleteLabelShapes(dc);
        return;
    }
    for (int i = 0; i < LINE_LABEL_COUNT; i++)
    {
        wxShapeRegion* region = GetRegion(i);
        if (!region || region->GetFormattedText().empty())
            continue;
        // An existing label shape is deselected and taken off the canvas before it is replaced, so
        // the canvas never keeps a pointer to a freed shape.
        if (auto& old = m_labelObjects[i])
        {
            old->Select(false);
            old->RemoveFromCanvas(m_canvas);
            old.reset();
        }
        m_labelObjects[i].reset(OnCreateLabelShape(this, region, region->GetWidth(), region->GetHeight()));
        wxLabelShape* label = m_labelObjects[i].get();
        label->AddToCanvas(m_canvas);
        label->Show(true);
        double xp = 0, yp = 0;
        GetLabelPosition(i, &xp, &yp);
        // With a DC the label is moved and redrawn. Without one, only its coordinates are set.
        if (dc)
            label->Move(*dc, xp + region->GetX(), yp + region->GetY());
        else
        {
            label->SetX(xp + region->GetX());
            label->SetY(yp + region->GetY());
        }
        label->Select(true, dc);
    }
}

bool wxLineShape::OnLabelMovePre(wxDC& dc, wxLabelShape* labelShape, double x, double y, double, double, bool)
{
    if (!labelShape)
        return false;
    // A label shape with no region accepts the move without changing anything.
    wxShapeRegion* region = labelShape->GetShapeRegion();
    if (!region)
        return true;
    region->SetSize(labelShape->GetWidth(), labelShape->GetHeight());
    int i = -1;
    // Finds the region's index by pointer. When the region is not found, i stays -1,
    // GetLabelPosition returns early, and the anchor stays (0, 0), so the offset becomes the drop
    // point itself.
    for (size_t k = 0; k < m_regions.size(); k++)
    {
        if (m_regions[k].get() == region)
            i = static_cast<int>(k);
    }
    double xx = 0, yy = 0;
    GetLabelPosition(i, &xx, &yy);
    // Stores the drop point relative to the anchor. For example, an anchor at (100, 50) and a drop
    // at (130, 40) give an offset of (30, -10).
    region->SetPosition(x - xx, y - yy);
    labelShape->SetX(x);
    labelShape->SetY(y);
    labelShape->FormatText(dc, region->GetText(), i);
    DrawRegion(dc, region, xx, yy);
    RefreshLineArea();
    return true;
}

void wxLineShape::OnDrawControlPoints(wxDC& dc)
{
    // Labels are drawn before the base class draws the handles, and only while handles are shown.
    // Erasing, below, wipes the labels in either case.
    if (m_drawHandles)
    {
        for (auto& label : m_labelObjects)
        {
            if (label)
                label->Draw(dc);
        }
    }
    wxShape::OnDrawControlPoints(dc);
}

void wxLineShape::OnEraseControlPoints(wxDC& dc)
{
    for (auto& label : m_labelObjects)
    {
        if (label)
            label->Erase(dc);
    }
    wxShape::OnEraseControlPoints(dc);
}

void wxLineShape::MakeControlPoints()
{
    if (!m_canvas || !HasPoints())
        return;
    const size_t n = m_lineControlPoints.size();
    for (size_t i = 0; i < n; i++)
    {
        // The first point gets a from-end handle, the last a to-end handle, and the rest middle
        // handles: 3 points give FROM, LINE, TO. A single point gets FROM.
        const int type =
            i == 0 ? CONTROL_POINT_ENDPOINT_FROM : (i + 1 == n ? CONTROL_POINT_ENDPOINT_TO : CONTROL_POINT_LINE);
        const wxRealPoint& p = m_lineControlPoints[i];
        auto handle = std::make_unique<wxLineControlPoint>(m_canvas, this, CONTROL_POINT_SIZE, p.x, p.y, type, i);
        // The canvas gets a raw pointer; m_controlPoints keeps ownership of the handle.
        m_canvas->AddShape(handle.get());
        m_controlPoints.push_back(std::move(handle));
    }
}

void wxLineShape::ResetControlPoints()
{
    if (!m_canvas || !HasPoints())
        return;
    // Uses the smaller count, so that handles made before points were added or removed do not
    // index past either list; handles or points beyond it are left as they are.
    const size_t n = std::min(m_controlPoints.size(), m_lineControlPoints.size());
    for (size_t i = 0; i < n; i++)
    {
        m_controlPoints[i]->SetX(m_lineControlPoints[i].x);
        m_controlPoints[i]->SetY(m_lineControlPoints[i].y);
    }
}

// The default accepts every move. It is false only for a handle whose point is gone, and then
// nothing changes. Once the point is set, the event handler places the line's links again.
bool wxLineShape::OnMoveMiddleControlPoint(wxDC& dc, wxLineControlPoint* lpt, const wxRealPoint& pt)
{
    wxRealPoint* point = lpt ? lpt->GetPoint() : nullptr;
    if (!point)
        return false;
    lpt->SetX(pt.x);
    lpt->SetY(pt.y);
    *point = pt;
    GetEventHandler()->OnMoveLink(dc, true);
    return true;
}

// Moves the handle even when its point is gone. The line is shown as an outline rather than
// redrawn during the drag.
void wxLineShape::MoveMiddleHandle(wxDC& dc, wxLineControlPoint* lpt, double x, double y)
{
    lpt->SetX(x);
    lpt->SetY(y);
    if (wxRealPoint* point = lpt->GetPoint())
        *point = wxRealPoint(x, y);
    GetEventHandler()->OnMoveLink(dc, false);
    ShowRubberBand();
}

// The outline is copied into the drawing function, so a later change to the point list does not
// alter a band that is already shown.
void wxLineShape::ShowRubberBand()
{
    if (!m_canvas)
        return;
    std::vector<wxPoint> band;
    AX_OutlineOverlay::Bounds bounds{0, 0, 0, 0};
    for (const wxRealPoint& p : m_lineControlPoints)
    {
        band.emplace_back(oglDeviceRound(p.x), oglDeviceRound(p.y));
        const bool first = band.size() == 1;
        bounds.left = first ? p.x : std::min(bounds.left, p.x);
        bounds.top = first ? p.y : std::min(bounds.top, p.y);
        bounds.right = first ? p.x : std::max(bounds.right, p.x);
        bounds.bottom = first ? p.y : std::max(bounds.bottom, p.y);
    }
    // Widens the box by 2 units to cover the pen. Points (10, 20) and (50, 5) give a box from (8,
    // 3) to (52, 22).
    bounds = {bounds.left - 2, bounds.top - 2, bounds.right + 2, bounds.bottom + 2};
    m_canvas->GetOutlineOverlay().Show(
        [band](wxDC& dc) {
            // A line with fewer than two points draws nothing.
            if (band.size() >= 2)
                dc.DrawLines(static_cast<int>(band.size()), band.data());
        },
        &bounds);
}

// Mouse capture is taken for both kinds of handle. For a middle handle, the start position is kept
// so the end of the drag can put it back, the line is erased, and labels are disabled so that none
// is drawn at an old place. The band is then shown at the snapped point. End handles only change
// the cursor.
void wxLineShape::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* lpt = dynamic_cast<wxLineControlPoint*>(pt);
    if (!lpt || !m_canvas)
        return;
    m_canvas->CaptureMouseIfFree();
    if (lpt->m_type == CONTROL_POINT_LINE)
    {
        if (wxRealPoint* point = lpt->GetPoint())
            lpt->m_dragStartPos = *point;
        oglCanvasDC canvasDC(m_canvas);
        wxDC& dc = canvasDC.Get();
        m_canvas->Snap(&x, &y);
        Erase(dc);
        SetDisableLabel(true);
        MoveMiddleHandle(dc, lpt, x, y);
        return;
    }
    if (lpt->m_type == CONTROL_POINT_ENDPOINT_FROM || lpt->m_type == CONTROL_POINT_ENDPOINT_TO)
    {
        if (g_oglBullseyeCursor)
            m_canvas->SetCursor(*g_oglBullseyeCursor);
    }
}

void wxLineShape::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int, int)
{
    auto* lpt = dynamic_cast<wxLineControlPoint*>(pt);
    // Only middle handles follow the mouse; an end handle's drag shows only the cursor.
    if (!lpt || !m_canvas || lpt->m_type != CONTROL_POINT_LINE)
        return;
    // The band is replaced as a whole; the erasing call has nothing to do.
    if (!draw)
        return;
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    m_canvas->Snap(&x, &y);
    MoveMiddleHandle(dc, lpt, x, y);
}

void wxLineShape::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int, int)
{
    auto* lpt = dynamic_cast<wxLineControlPoint*>(pt);
    if (!lpt || !m_canvas)
        return;
    // Capture and outline are released for every handle, and labels are enabled again.
    m_canvas->ReleaseMouseIfHeld();
    m_canvas->GetOutlineOverlay().Clear();
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    SetDisableLabel(false);
    if (lpt->m_type == CONTROL_POINT_LINE)
    {
        m_canvas->Snap(&x, &y);
        const wxRealPoint start = lpt->m_dragStartPos;
        lpt->SetX(start.x);
        lpt->SetY(start.y);
        // The point goes back to its start before the handler is asked, so the handler sees the
        // old geometry and a refused move leaves the line as it was.
        if (wxRealPoint* point = lpt->GetPoint())
            *point = start;
        // A refused move leaves the ends where they belong to the old point.
        if (!OnMoveMiddleControlPoint(dc, lpt, wxRealPoint(x, y)))
            GetEventHandler()->OnMoveLink(dc, false);
        RefreshLineArea();
        return;
    }
    // Back to the standard cursor after the bullseye of an end drag.
    m_canvas->SetCursor(wxNullCursor);
    // The end shape, not the line, picks the new attachment from the drop point. A missing end
    // skips this.
    wxShape* end = lpt->m_type == CONTROL_POINT_ENDPOINT_FROM ? m_from : m_to;
    if (end && (lpt->m_type == CONTROL_POINT_ENDPOINT_FROM || lpt->m_type == CONTROL_POINT_ENDPOINT_TO))
        end->MoveLineToNewAttachment(dc, this, x, y);
}
