// AX_MetafileDCImpl: the workings of the metafile device context: device coordinates, bounding box and text measure.
#include "diagram/export/MetafileDCImpl.h"

#include "diagram/export/MetafileRecorder.h"

#include "shapelib/shape/DeviceCoordinates.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

namespace
{
// 96 pixels per inch over 72 points per inch, so a 10-point font is about 13.33 pixels high before
// the dc's scale.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Decides between a pie and an open arc: a missing or transparent brush leaves the arc unfilled.
bool IsFilled(const wxBrush& brush)
{
    return brush.IsOk() && !brush.IsTransparent();
}

// The point on the ellipse in box at the given angle, counter-clockwise from the positive x axis;
// y is subtracted because device y grows downwards. For box (0, 0, 100, 50): 0° gives (100, 25)
// and 90° gives (50, 0).
wxPoint OnEllipse(const wxRect& box, double degrees)
{
    const double radians = degrees * M_PI / 180.0;
    const double rx = box.width / 2.0, ry = box.height / 2.0;
    return wxPoint(static_cast<int>(std::lround(box.x + rx + rx * std::cos(radians))),
                   static_cast<int>(std::lround(box.y + ry - ry * std::sin(radians))));
}
} // namespace

// The 1×1 bitmap only gives the memory dc something to measure texts on; m_ok makes wxDC accept
// the dc even without a recorder.
AX_MetafileDCImpl::AX_MetafileDCImpl(wxDC* owner, AX_MetafileRecorder* recorder, const wxSize& size)
    : wxDCImpl(owner), m_recorder(recorder), m_size(size), m_measureBitmap(1, 1)
{
    m_measure.SelectObject(m_measureBitmap);
    m_ok = true;
}

void AX_MetafileDCImpl::DoGetSize(int* width, int* height) const
{
    if (width)
        *width = m_size.x;
    if (height)
        *height = m_size.y;
}

// Millimetres at the 96 pixels per inch that GetPPI reports, truncated: the default 32767 pixels
// give 8669 mm.
void AX_MetafileDCImpl::DoGetSizeMM(int* width, int* height) const
{
    if (width)
        *width = static_cast<int>(m_size.x * 25.4 / 96.0);
    if (height)
        *height = static_cast<int>(m_size.y * 25.4 / 96.0);
}

// Const, yet it changes the mutable measuring dc. When neither the given font nor the dc's own
// font is valid, the measuring dc keeps whatever font it last had.
wxMemoryDC& AX_MetafileDCImpl::Measure(const wxFont* font) const
{
    const wxFont& wanted = font && font->IsOk() ? *font : m_font;
    // Setting a font on the measuring dc costs more than comparing it.
    if (wanted.IsOk() && !(wanted == m_measureFont))
    {
        m_measure.SetFont(wanted);
        m_measureFont = wanted;
    }
    return m_measure;
}

wxCoord AX_MetafileDCImpl::GetCharHeight() const
{
    return Measure(nullptr).GetCharHeight();
}

wxCoord AX_MetafileDCImpl::GetCharWidth() const
{
    return Measure(nullptr).GetCharWidth();
}

void AX_MetafileDCImpl::DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent,
                                        wxCoord* externalLeading, const wxFont* theFont) const
{
    Measure(theFont).GetTextExtent(string, x, y, descent, externalLeading);
}

// The widths are cumulative: each entry is the width of the text up to and including that
// character, in the dc's own font.
bool AX_MetafileDCImpl::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const
{
    return Measure(nullptr).GetPartialTextExtents(text, widths);
}

void AX_MetafileDCImpl::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    // Only the clipping box is kept: nothing recorded is clipped.
    wxDCImpl::DoSetClippingRegion(x, y, w, h);
}

// Corners go through the logical-to-device mapping and are sorted, so a negative width or a
// mirrored axis still gives a positive size; for example, x 50 and width -20 at scale 1 give a box
// from 30 to 50.
wxRect AX_MetafileDCImpl::DeviceRect(wxCoord x, wxCoord y, wxCoord width, wxCoord height) const
{
    const wxPoint a = LogicalToDevice(x, y);
    const wxPoint b = LogicalToDevice(x + width, y + height);
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// Offsets are added in logical units and the bounding box grows by the logical point before it is
// mapped. A count of zero or less gives an empty list.
std::vector<wxPoint> AX_MetafileDCImpl::DevicePoints(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    std::vector<wxPoint> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; i++)
    {
        const wxCoord x = points[i].x + xoffset, y = points[i].y + yoffset;
        CalcBoundingBox(x, y);
        out.push_back(LogicalToDevice(x, y));
    }
    return out;
}

// The first figure always sends both pen and brush, because the recorder starts with neither;
// after that each is sent only when it differs from the one last sent.
void AX_MetafileDCImpl::SyncShapeTools()
{
    if (!m_recorder)
        return;
    if (!m_recordedAny || !(m_pen == m_recordedPen))
    {
        m_recorder->UsePen(m_pen);
        m_recordedPen = m_pen;
    }
    if (!m_recordedAny || !(m_brush == m_recordedBrush))
    {
        m_recorder->UseBrush(m_brush);
        m_recordedBrush = m_brush;
    }
    m_recordedAny = true;
}

// The font is sent again when the Y scale changes, because its pixel height depends on it: 10
// points at scale 1 give lround(13.33) = 13, and at scale 2 give 27. An invalid text colour is
// recorded as black. The first text always sends its colour, because the recorded colour starts
// out invalid.
void AX_MetafileDCImpl::SyncTextTools()
{
    if (!m_recorder)
        return;
    if (!(m_font == m_recordedFont) || m_recordedFontScale != m_scaleY)
    {
        const double points = m_font.IsOk() ? m_font.GetFractionalPointSize() : 10.0;
        m_recorder->UseFont(m_font, static_cast<int>(std::lround(points * kPixelsPerPoint * m_scaleY)));
        m_recordedFont = m_font;
        m_recordedFontScale = m_scaleY;
    }
    const wxColour colour = m_textForegroundColour.IsOk() ? m_textForegroundColour : *wxBLACK;
    if (!m_recordedTextColour.IsOk() || colour != m_recordedTextColour)
    {
        m_recorder->UseTextColour(colour);
        m_recordedTextColour = colour;
    }
}

// A point is drawn as a line one pixel long, so it goes through the polyline path.
void AX_MetafileDCImpl::DoDrawPoint(wxCoord x, wxCoord y)
{
    const wxPoint points[2] = {wxPoint(x, y), wxPoint(x + 1, y)};
    DoDrawLines(2, points, 0, 0);
}

void AX_MetafileDCImpl::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    const wxPoint points[2] = {wxPoint(x1, y1), wxPoint(x2, y2)};
    DoDrawLines(2, points, 0, 0);
}

void AX_MetafileDCImpl::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    const std::vector<wxPoint> device = DevicePoints(n, points, xoffset, yoffset);
    // A single point, or none, neither counts as drawn nor is recorded, yet it still widens the
    // bounding box.
    m_drewFigure = m_drewFigure || device.size() >= 2;
    if (!m_recorder || device.size() < 2)
        return;
    SyncShapeTools();
    m_recorder->Polyline(device);
}

void AX_MetafileDCImpl::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                      wxPolygonFillMode)
{
    const std::vector<wxPoint> device = DevicePoints(n, points, xoffset, yoffset);
    m_drewFigure = m_drewFigure || device.size() >= 2;
    if (!m_recorder || device.size() < 2)
        return;
    SyncShapeTools();
    m_recorder->Polygon(device);
}

// The bounding box is kept in logical units, and it is kept even when there is no recorder.
void AX_MetafileDCImpl::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    CalcBoundingBox(x, y, x + width, y + height);
    m_drewFigure = true;
    if (!m_recorder)
        return;
    SyncShapeTools();
    m_recorder->Rectangle(DeviceRect(x, y, width, height));
}

void AX_MetafileDCImpl::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius)
{
    CalcBoundingBox(x, y, x + width, y + height);
    m_drewFigure = true;
    if (!m_recorder)
        return;
    // A negative radius is a share of the shorter side, as on screen.
    if (radius < 0.0)
        radius = -radius * std::min(std::abs(width), std::abs(height));
    SyncShapeTools();
    const wxRect box = DeviceRect(x, y, width, height);
    // No corner is rounder than half the shorter side, as on screen; this
    // also keeps the corners' diameters within the recorders' numbers.
    const double most = std::min(box.width, box.height) / 2.0;
    // The radius scales with X only. For a 40 × 20 device box and a scaled radius of 15, the cap
    // is 10.
    m_recorder->RoundRect(box, oglDeviceTruncate(std::min(radius * m_scaleX, most)));
}

void AX_MetafileDCImpl::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    CalcBoundingBox(x, y, x + width, y + height);
    m_drewFigure = true;
    if (!m_recorder)
        return;
    SyncShapeTools();
    m_recorder->Ellipse(DeviceRect(x, y, width, height));
}

// The radius is the distance from the start point to the centre; the box is the square around the
// circle. With start (10, 0) and centre (0, 0), r is 10 and the box runs from -10 to 10.
void AX_MetafileDCImpl::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    // In doubles and clamped: ends far apart, or a centre past the device
    // range, would overflow an int.
    const double r = oglDeviceRound(std::hypot(static_cast<double>(x1) - xc, static_cast<double>(y1) - yc));
    const int left = oglDeviceTruncate(xc - r), top = oglDeviceTruncate(yc - r);
    const int right = oglDeviceTruncate(xc + r), bottom = oglDeviceTruncate(yc + r);
    CalcBoundingBox(left, top, right, bottom);
    m_drewFigure = true;
    if (!m_recorder)
        return;
    SyncShapeTools();
    const wxRect box = DeviceRect(left, top, right - left, bottom - top);
    // Equal ends mean a whole circle, which is recorded as an ellipse.
    if (x1 == x2 && y1 == y2)
        m_recorder->Ellipse(box);
    else
        m_recorder->Arc(box, LogicalToDevice(x1, y1), LogicalToDevice(x2, y2), IsFilled(m_brush));
}

void AX_MetafileDCImpl::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea)
{
    CalcBoundingBox(x, y, x + w, y + h);
    m_drewFigure = true;
    if (!m_recorder)
        return;
    SyncShapeTools();
    const wxRect box = DeviceRect(x, y, w, h);
    // Angles are in degrees; equal start and end angles are recorded as the whole ellipse.
    if (sa == ea)
        m_recorder->Ellipse(box);
    else
        m_recorder->Arc(box, OnEllipse(box, sa), OnEllipse(box, ea), IsFilled(m_brush));
}

void AX_MetafileDCImpl::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    // One line (most texts) needs no split and no line height; an empty
    // text is no line at all.
    if (text.find('\n') == wxString::npos)
    {
        if (!text.empty())
            DrawTextLine(text, x, y);
        return;
    }
    // Lines below one another, as the screen's dc draws them.
    wxCoord lineHeight = 0;
    // The line height is the height of "M" in the dc's font.
    DoGetTextExtent("M", nullptr, &lineHeight);
    wxCoord top = y;
    // Empty lines are kept, so "a\n\nb" gives three lines and the blank one still moves the next
    // line down.
    for (const wxString& line : wxSplit(text, '\n', '\0'))
    {
        DrawTextLine(line, x, top);
        top += lineHeight;
    }
}

// Empty lines only widen the bounding box by their height; they are neither counted as drawn nor
// recorded.
void AX_MetafileDCImpl::DrawTextLine(const wxString& line, wxCoord x, wxCoord y)
{
    wxCoord width = 0, height = 0;
    DoGetTextExtent(line, &width, &height);
    CalcBoundingBox(x, y, x + width, y + height);
    m_drewFigure = m_drewFigure || !line.empty();
    if (!m_recorder || line.empty())
        return;
    wxArrayInt ends;
    DoGetPartialTextExtents(line, ends);
    std::vector<int> advances;
    advances.reserve(ends.size());
    int previous = 0;
    for (int end : ends)
    {
        // Cumulative ends become per-character widths: ends {7, 14, 18} give advances {7, 7, 4} at
        // scale 1, and each is scaled by the X scale.
        advances.push_back(static_cast<int>(std::lround((end - previous) * m_scaleX)));
        previous = end;
    }
    SyncTextTools();
    m_recorder->Text(LogicalToDevice(x, y), line, advances);
}

void AX_MetafileDCImpl::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double)
{
    // The angle is not used: the text is recorded unrotated at (x, y).
    DoDrawText(text, x, y);
}
