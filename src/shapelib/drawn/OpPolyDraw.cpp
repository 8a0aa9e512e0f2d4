// Operations that draw a polyline, a polygon or a spline through a list of points.
#include "shapelib/drawn/OpPolyDraw.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

namespace
{

// Each point is saved as two coordinates of 4 hex digits each.
constexpr int kCharsPerPoint = 8;

void AppendHex4(std::string& out, long v)
{
    // Writes the low 16 bits as 4 upper-case hex digits, most significant digit first.
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(v >> shift) & 0xF];
}

long EncodeCoordinate(double c)
{
    // NaN is saved as the zero code 32767, which reads back as 0.
    if (std::isnan(c))
        return 32767;
    // Clamping to plus or minus 1e6 before rounding keeps lround within the range of long. The
    // second clamp limits the code to 16 bits, so only -327.67 to 327.68 survive. For example, 1.5
    // becomes 150 + 32767 = 32917, written as 8095.
    const double hundredths = std::clamp(c * 100.0, -1.0e6, 1.0e6);
    return std::clamp(std::lround(hundredths) + 32767L, 0L, 65535L);
}

int DigitValue(char c)
{
    // Any character other than 1 to 9 or A to F counts as 0, including '0' itself and lower-case
    // digits.
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The reverse of EncodeCoordinate: 8095 gives 32917, and (32917 - 32767) / 100 = 1.5. The caller
// must make sure four characters exist at at.
double DecodeCoordinate(const std::string& text, size_t at)
{
    long v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v * 16 + DigitValue(text[at + i]);
    return (v - 32767) / 100.0;
}

std::vector<wxPoint> ToDevicePoints(const std::vector<wxRealPoint>& pts, double sx = 1.0, double sy = 1.0)
{
    std::vector<wxPoint> out;
    out.reserve(pts.size());
    // Each point is scaled first and then rounded on its own.
    for (const wxRealPoint& p : pts)
        out.emplace_back(oglDeviceRound(p.x * sx), oglDeviceRound(p.y * sy));
    return out;
}

} // namespace

std::string oglEncodePoints(const std::vector<wxRealPoint>& points)
{
    std::string out;
    out.reserve(points.size() * kCharsPerPoint);
    for (const wxRealPoint& p : points)
    {
        AppendHex4(out, EncodeCoordinate(p.x));
        AppendHex4(out, EncodeCoordinate(p.y));
    }
    return out;
}

std::vector<wxRealPoint> oglDecodePoints(const std::string& text, long count)
{
    const size_t whole = text.size() / kCharsPerPoint;
    // A count of zero or less gives no points. A count above the number of whole 8-character
    // groups is cut down to that number, and trailing characters are ignored.
    const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), whole);
    std::vector<wxRealPoint> points;
    points.reserve(n);
    for (size_t k = 0; k < n; ++k)
    {
        const size_t at = k * kCharsPerPoint;
        points.emplace_back(DecodeCoordinate(text, at), DecodeCoordinate(text, at + 4));
    }
    return points;
}

wxOpPolyDraw::wxOpPolyDraw(int kind, std::vector<wxRealPoint> points) : wxDrawOp(kind), m_points(std::move(points)) {}

void wxOpPolyDraw::Scale(double sx, double sy)
{
    for (wxRealPoint& p : m_points)
    {
        p.x *= sx;
        p.y *= sy;
    }
}

void wxOpPolyDraw::Translate(double dx, double dy)
{
    for (wxRealPoint& p : m_points)
    {
        p.x += dx;
        p.y += dy;
    }
}

void wxOpPolyDraw::Rotate(double x, double y, double, double sinTheta, double cosTheta)
{
    for (wxRealPoint& p : m_points)
        oglRotatePoint(x, y, sinTheta, cosTheta, p.x, p.y);
}

void wxOpPolyDraw::Do(wxDC& dc, double xoffset, double yoffset)
{
    // Fewer points make no figure, and the toolkit refuses them.
    if (m_points.size() < 2)
        return;
    std::vector<wxPoint> pts = ToDevicePoints(m_points);
    const int n = static_cast<int>(pts.size());
    // The offset is rounded apart from the points, so the result can differ by a unit from
    // rounding their sum.
    const int xo = oglDeviceRound(xoffset);
    const int yo = oglDeviceRound(yoffset);
    switch (m_op)
    {
    case DRAWOP_DRAW_POLYLINE: dc.DrawLines(n, pts.data(), xo, yo); break;
    case DRAWOP_DRAW_POLYGON: dc.DrawPolygon(n, pts.data(), xo, yo, wxODDEVEN_RULE); break;
    case DRAWOP_DRAW_SPLINE:
        // DrawSpline takes no offset, so the points are shifted by hand.
        for (wxPoint& p : pts)
            p += wxPoint(xo, yo);
        dc.DrawSpline(n, pts.data());
        break;
    default: break;
    }
}

std::unique_ptr<wxDrawOp> wxOpPolyDraw::Copy(wxPseudoMetaFile*) const
{
    return std::make_unique<wxOpPolyDraw>(m_op, m_points);
}

bool wxOpPolyDraw::OnDrawOutline(wxDC& dc, double x, double y, double w, double h, double oldW, double oldH)
{
    // A drawing of no width or height keeps that axis as it is.
    const double sx = oldW == 0.0 ? 1.0 : std::fabs(w / oldW);
    const double sy = oldH == 0.0 ? 1.0 : std::fabs(h / oldH);
    if (m_points.size() < 2)
        return true;
    const std::vector<wxPoint> pts = ToDevicePoints(m_points, sx, sy);
    // The transparent brush stays set on dc after this call, so only the outline is drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(static_cast<int>(pts.size()), pts.data(), oglDeviceTruncate(x), oglDeviceTruncate(y),
                   wxODDEVEN_RULE);
    return true;
}

bool wxOpPolyDraw::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3, double xOffset,
                                     double yOffset, int attachmentMode)
{
    // For a vertical line in attachment mode 0, the first point lying on x = 0 on the side the
    // line heads toward is taken as the end.
    if (attachmentMode == 0 && x1 == x2)
    {
        for (const wxRealPoint& p : m_points)
        {
            // Heading down, with y2 above y1 in value, looks for points with positive y; heading
            // up looks for negative y. A point at y = 0 never matches.
            const bool farSide = (y2 > y1 && p.y > 0.0) || (y2 < y1 && p.y < 0.0);
            if (p.x == 0.0 && farSide)
            {
                *x3 = p.x + xOffset;
                *y3 = p.y + yOffset;
                return true;
            }
        }
    }
    // The points are moved to the offset on a copy, so the stored points stay unchanged.
    std::vector<wxRealPoint> placed = m_points;
    for (wxRealPoint& p : placed)
        p += wxRealPoint(xOffset, yOffset);
    oglFindEndForPolyline(placed, x1, y1, x2, y2, x3, y3);
    // True in every case, whichever branch found the end.
    return true;
}

std::unique_ptr<wxExpr> wxOpPolyDraw::WriteExpr(const wxPseudoMetaFile*) const
{
    auto expr = oglNewOpExpr(m_op);
    // Position 1 holds the point count and position 2 the encoded digits, which ReadExpr reads
    // back in that order.
    oglAppendInteger(*expr, static_cast<long>(m_points.size()));
    expr->Append(std::make_unique<wxExpr>(wxExprString, wxString::FromAscii(oglEncodePoints(m_points).c_str())));
    return expr;
}

void wxOpPolyDraw::ReadExpr(wxPseudoMetaFile*, const wxExpr& expr)
{
    const wxExpr* text = expr.Nth(2);
    // A missing string gives no digits, and so no points, whatever the count says.
    const std::string digits = text ? text->Text().utf8_string() : std::string();
    m_points = oglDecodePoints(digits, oglIntegerAt(expr, 1));
}
