// The divided shape: band layout, drawing, attachments at the band ends and
// the band handles.
#include "shapelib/composite/DividedShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/composite/Constraint.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/DrawTools.h"

#include "model/support/Prompt.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

// Lays out a rectangle's text regions as stacked horizontal bands and keeps everything that
// depends on them consistent. GetBands computes each band's extent from the region proportions,
// and SetRegionSizes, OnDrawContents, the band handles and the handle drag all read it. Attachment
// positions at the band ends instead read the geometry that SetRegionSizes stored in each region.
// A band handle shows an outline line while dragged, and on release it rewrites the proportions of
// its two bands, reformats the text, resizes the regions, redraws the shape and moves its links.
wxIMPLEMENT_DYNAMIC_CLASS(wxDividedShape, wxRectangleShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxDividedShapeControlPoint, wxControlPoint);

wxDividedShape::wxDividedShape(double w, double h) : wxRectangleShape(w, h)
{
    ClearRegions();
}

std::vector<wxDividedShape::Band> wxDividedShape::GetBands() const
{
    // One walk serves layout, drawing, handles and drags, so they agree.
    std::vector<Band> bands;
    const size_t n = m_regions.size();
    if (n == 0)
        return bands;
    const double share = 1.0 / static_cast<double>(n);
    const double bottom = GetY() + GetHeight() / 2.0;
    double current = GetY() - GetHeight() / 2.0;
    for (const auto& region : m_regions)
    {
        double px = 0, py = 0;
        region->GetProportion(&px, &py);
        // With height 100 centred at 0 and proportions 0, 0.5, 0 for three bands (share 1/3), the
        // bands run -50 to -16.67, -16.67 to 33.33, and 33.33 to 66.67. The last is clamped to a
        // bottom of 50. Each later band starts at the clamped bottom, so proportions summing past
        // 1 leave the later bands with zero height.
        const double end = current + (py <= 0.0 ? share : py) * GetHeight();
        const double clamped = std::min(end, bottom);
        bands.push_back({current, end, clamped});
        current = clamped;
    }
    return bands;
}

void wxDividedShape::SetRegionSizes()
{
    const std::vector<Band> bands = GetBands();
    for (size_t i = 0; i < bands.size(); i++)
    {
        const Band& band = bands[i];
        // The region's height is the unclamped share (end - top), while its y is the middle of the
        // clamped band, stored relative to the shape's centre.
        m_regions[i]->SetSize(GetWidth(), band.end - band.top);
        m_regions[i]->SetPosition(0.0, band.top + (band.bottom - band.top) * 0.5 - GetY());
    }
}

void wxDividedShape::OnDrawContents(wxDC& dc)
{
    // The pen and colours are set before the label check, so they are applied even when no text is
    // drawn.
    if (m_pen)
        dc.SetPen(*m_pen);
    if (m_textColour.IsOk())
        dc.SetTextForeground(m_textColour);
    if (m_brush && m_brush->IsOk())
        dc.SetTextBackground(m_brush->GetColour());
    // Disabling the label suppresses the divider lines as well as the text.
    if (m_disableLabel)
        return;
    dc.SetBackgroundMode(wxTRANSPARENT);
    const double left = GetX() - GetWidth() / 2.0, right = GetX() + GetWidth() / 2.0;
    const double bottom = GetY() + GetHeight() / 2.0;
    const std::vector<Band> bands = GetBands();
    for (size_t i = 0; i < bands.size(); i++)
    {
        wxShapeRegion& region = *m_regions[i];
        const Band& band = bands[i];
        if (region.GetFont())
            dc.SetFont(*region.GetFont());
        oglSetTextForeground(dc, region.GetActualColourObject());
        // The text is centred in the clamped band, with an inset of 4 in each dimension.
        oglDrawFormattedText(dc, region.GetFormattedText(), GetX(), band.top + (band.bottom - band.top) / 2.0,
                             GetWidth() - 4.0, band.bottom - band.top - 4.0, region.GetFormatMode());
        // A divider is drawn at the end of the band's share, and only when that end lies within
        // the shape and the band is not the last one. The region's pen is used when it has one;
        // otherwise the pen already set on the DC is kept.
        if (band.end <= bottom && i + 1 < bands.size())
        {
            if (wxPen* pen = region.GetActualPen())
                dc.SetPen(*pen);
            dc.DrawLine(oglDeviceRound(left), oglDeviceRound(band.end), oglDeviceRound(right),
                        oglDeviceRound(band.end));
        }
    }
}

void wxDividedShape::EditRegions()
{
    AX_GetPrompt().Tell("EditRegions() is unimplemented.", "OGL", AX_Prompt::Icon::Information);
}

void wxDividedShape::OnRightClick(double x, double y, int keys, int attachment)
{
    // Ctrl with a right click goes to region editing; any other right click goes to the rectangle
    // handling.
    if (keys & KEY_CTRL)
        EditRegions();
    else
        wxRectangleShape::OnRightClick(x, y, keys, attachment);
}

// The recursive flag is ignored. The regions are sized last because GetBands reads the new height.
void wxDividedShape::SetSize(double w, double h, bool)
{
    SetAttachmentSize(w, h);
    SetBoxSize(w, h);
    SetRegionSizes();
}

bool wxDividedShape::BandAttachmentIsValid(int attachment) const
{
    if (attachment < 0)
        return false;
    // With two bands, ids 0 to 5 are always valid; ids above that are answered by the rectangle's
    // own check.
    if (attachment <= 2 * static_cast<int>(m_regions.size()) + 1)
        return true;
    return wxRectangleShape::AttachmentIsValid(attachment);
}

int wxDividedShape::GetNumberOfAttachments() const
{
    // With two bands and no custom points, this gives 6; a custom point with id 9 would raise it
    // to 10.
    int highest = 2 * static_cast<int>(m_regions.size()) + 1;
    for (const wxAttachmentPoint& point : m_attachmentPoints)
        highest = std::max(highest, point.m_id);
    return highest + 1;
}

double wxDividedShape::SpreadAlong(double low, double high, int nth, int count, bool alongX, wxLineShape* line)
{
    // With spacing turned off, or a count below zero, every line attaches at the middle of the
    // span.
    if (!m_spaceAttachments || count + 1 <= 0)
        return (low + high) / 2.0;
    // Picks the alignment of whichever line end touches this shape; it is the "to" end when the
    // line's target is this shape.
    const bool isEnd = line && line->GetTo() == this;
    if (line && (line->GetAlignmentType(isEnd) & LINE_ALIGNMENT_TO_NEXT_HANDLE))
    {
        // The line's next control point is clamped into the span, so the attachment stays on this
        // edge.
        if (const wxRealPoint* next = line->GetNextControlPoint(this))
            return std::clamp(alongX ? next->x : next->y, low, high);
    }
    // Spreads the lines evenly across the span: for a span of 0 to 90 with two lines, the first
    // line (nth 0) gets 30 and the second gets 60.
    return low + (nth + 1) * (high - low) / (count + 1);
}

bool wxDividedShape::GetBandEndPosition(int band, bool right, double* x, double* y, int nth, int count,
                                        wxLineShape* line)
{
    // An out-of-range band yields the shape's centre and false.
    if (band < 0 || band >= static_cast<int>(m_regions.size()))
    {
        *x = GetX();
        *y = GetY();
        return false;
    }
    const wxShapeRegion& region = *m_regions[band];
    // Reads the region's stored position and height, so the result is current only after
    // SetRegionSizes has run.
    const double top = GetY() + region.GetY() - region.GetHeight() / 2.0;
    const double bottom = GetY() + region.GetY() + region.GetHeight() / 2.0;
    *x = right ? GetX() + GetWidth() / 2.0 : GetX() - GetWidth() / 2.0;
    *y = SpreadAlong(top, bottom, nth, count, false, line);
    return true;
}

bool wxDividedShape::GetAttachmentPosition(int attachment, double* x, double* y, int nth, int no_arcs,
                                           wxLineShape* line)
{
    const int n = static_cast<int>(m_regions.size());
    // Outside 0 to 2n + 1, or with attachments turned off, the rectangle handles the position.
    if (m_attachmentMode == ATTACHMENT_MODE_NONE || attachment < 0 || attachment >= 2 * n + 2)
        return wxRectangleShape::GetAttachmentPosition(attachment, x, y, nth, no_arcs, line);
    const double left = GetX() - GetWidth() / 2.0, right = GetX() + GetWidth() / 2.0;
    if (attachment == 0 || attachment == n + 1)
    {
        *y = attachment == 0 ? GetY() - GetHeight() / 2.0 : GetY() + GetHeight() / 2.0;
        *x = SpreadAlong(left, right, nth, no_arcs, true, line);
        return true;
    }
    if (attachment <= n)
        return GetBandEndPosition(attachment - 1, true, x, y, nth, no_arcs, line);
    // The left ends count up from the last band: with three bands, attachment 5 is band 2 and
    // attachment 7 is band 0.
    return GetBandEndPosition(2 * n + 1 - attachment, false, x, y, nth, no_arcs, line);
}

void wxDividedShape::MakeControlPoints()
{
    // The rectangle's handles come first and the band handles are appended after them, which the
    // reset below relies on.
    wxRectangleShape::MakeControlPoints();
    MakeMandatoryControlPoints();
}

void wxDividedShape::MakeMandatoryControlPoints()
{
    const std::vector<Band> bands = GetBands();
    // n bands get n - 1 handles, one on each interior boundary, placed at the clamped bottom of
    // the band above.
    for (size_t i = 0; i + 1 < bands.size(); i++)
    {
        const double offset = bands[i].bottom - GetY();
        auto point = std::make_unique<wxDividedShapeControlPoint>(m_canvas, this, static_cast<int>(i),
                                                                  CONTROL_POINT_SIZE, 0.0, offset, 0);
        point->SetX(GetX());
        point->SetY(GetY() + offset);
        // The canvas only displays the point; the shape keeps ownership through m_controlPoints.
        if (m_canvas)
            m_canvas->AddShape(point.get());
        m_controlPoints.push_back(std::move(point));
    }
}

void wxDividedShape::ResetControlPoints()
{
    const size_t bandHandles = m_regions.empty() ? 0 : m_regions.size() - 1;
    // The rectangle's handles are reset only when there are more points than band handles.
    if (m_controlPoints.size() > bandHandles)
        wxRectangleShape::ResetControlPoints();
    ResetMandatoryControlPoints();
}

void wxDividedShape::ResetMandatoryControlPoints()
{
    const std::vector<Band> bands = GetBands();
    size_t i = 0;
    for (auto& point : m_controlPoints)
    {
        // Band handles are matched to boundaries in the order they were created; other kinds of
        // handle, and any points past the last boundary, are skipped.
        if (!point->IsKindOf(CLASSINFO(wxDividedShapeControlPoint)) || i + 1 >= bands.size())
            continue;
        point->m_xoffset = 0.0;
        point->m_yoffset = bands[i].bottom - GetY();
        point->SetX(GetX());
        point->SetY(bands[i].bottom);
        i++;
    }
}

wxDividedShapeControlPoint::wxDividedShapeControlPoint(wxShapeCanvas* canvas, wxShape* object, int region, double size,
                                                       double the_xoffset, double the_yoffset, int the_type)
    : wxControlPoint(canvas, object, size, the_xoffset, the_yoffset, the_type), regionId(region)
{}

void wxDividedShapeControlPoint::ShowBoundary(double y)
{
    if (!m_canvas || !m_shape)
        return;
    double w = 0, h = 0;
    m_shape->GetBoundingBoxMin(&w, &h);
    // The outline spans the width of the shape's minimum bounding box at the dragged y, in device
    // units.
    const int left = oglDeviceRound(m_shape->GetX() - w / 2.0), right = oglDeviceRound(m_shape->GetX() + w / 2.0);
    const int yy = oglDeviceRound(y);
    m_canvas->GetOutlineOverlay().Show([left, right, yy](wxDC& dc) { dc.DrawLine(left, yy, right, yy); });
}

void wxDividedShapeControlPoint::OnBeginDragLeft(double, double y, int, int)
{
    ShowBoundary(y);
    if (m_canvas)
        m_canvas->CaptureMouseIfFree();
}

void wxDividedShapeControlPoint::OnDragLeft(bool draw, double, double y, int, int)
{
    // A draw value of false clears the outline instead of drawing it.
    if (draw)
        ShowBoundary(y);
    else if (m_canvas)
        m_canvas->GetOutlineOverlay().Clear();
}

void wxDividedShapeControlPoint::OnEndDragLeft(double, double y, int, int)
{
    auto* shape = dynamic_cast<wxDividedShape*>(m_shape);
    // If the owner is not a divided shape, or the region no longer exists, nothing changes.
    if (!shape || !shape->GetRegion(regionId))
        return;
    if (m_canvas)
    {
        m_canvas->ReleaseMouseIfHeld();
        m_canvas->GetOutlineOverlay().Clear();
    }
    const std::vector<wxDividedShape::Band> bands = shape->GetBands();
    const size_t band = static_cast<size_t>(regionId);
    // y must lie strictly between the top of this band and the bottom of the next. In the earlier
    // example, dragging the first boundary to y 0 is accepted and gives proportions of 50/100 =
    // 0.5 and 33.33/100 = 0.333. Together these still cover the same span, and the first band now
    // has an explicit proportion rather than an equal share.
    if (band + 1 >= bands.size() || y <= bands[band].top || y >= bands[band + 1].bottom)
        return;
    const double height = shape->GetHeight();
    oglWithCanvasDC(shape->GetCanvas(), [&](wxDC& dc) {
        // Links are erased while the old attachment positions still hold.
        shape->EraseLinks(dc, -1, false);
        shape->GetRegion(regionId)->SetProportions(0.0, (y - bands[band].top) / height);
        shape->GetRegion(regionId + 1)->SetProportions(0.0, (bands[band + 1].bottom - y) / height);
        // Moves the handle's offset onto the new boundary.
        m_yoffset = y - shape->GetY();
        for (int i = 0; i < shape->GetNumberOfTextRegions(); i++)
        {
            const wxString text = shape->GetRegion(i)->GetText();
            shape->FormatText(dc, text, i);
        }
        shape->SetRegionSizes();
        shape->Draw(dc);
        // Lines attached to band ends follow the moved boundary.
        shape->GetEventHandler()->OnMoveLinks(dc);
    });
}
