// Breaking, placing, measuring and drawing of region text.
#include "shapelib/shape/TextFormat.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include "shapelib/shape/TextLayoutCache.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeTextLine, wxObject);

bool GraphicsInSizeToContents = false;

namespace
{
// Calls onWord(start, length, endsLine) for each word of text in order: the
// words lie between spaces, LFs, CRs (a CR LF pair is one break) and "%n"s,
// the last three ending the line too. Every word is a stretch of the text
// itself (a '%' not followed by 'n' stays in its word with what follows it),
// so no word is copied.
template <typename OnWord>
void ForEachWord(const wxString& text, OnWord onWord)
{
    if (text.empty())
        return;
    const wchar_t* chars = text.wc_str();
    const size_t n = text.length();
    size_t start = 0;
    for (size_t i = 0; i < n; i++)
    {
        const wchar_t c = chars[i];
        size_t skip = 0; // characters of the separator beyond c
        bool endsLine = true;
        if (c == L' ')
            endsLine = false;
        else if (c == L'\r' && i + 1 < n && chars[i + 1] == L'\n')
            skip = 1;
        else if (c == L'%' && i + 1 < n)
        {
            if (chars[i + 1] != L'n')
            {
                i++;
                continue;
            }
            skip = 1;
        }
        else if (c != L'\n' && c != L'\r')
            continue;
        onWord(start, i - start, endsLine);
        i += skip;
        start = i + 1;
    }
    onWord(start, n - start, false);
}

// Calls use with what a line shows: the line itself, or, beyond
// oglShownLineLength characters, their first ones and an ellipsis (made only
// then, so a line of ordinary length is never copied).
template <typename Use>
auto WithShownText(const wxString& line, Use use)
{
    if (line.length() <= oglShownLineLength)
        return use(line);
    return use(line.Left(oglShownLineLength) + wxUniChar(0x2026));
}

wxSize MeasureLine(wxDC& dc, const wxString& line)
{
    if (line.empty())
        return dc.GetTextExtent("m");
    return WithShownText(line, [&dc](const wxString& shown) { return dc.GetTextExtent(shown); });
}
} // namespace

wxSize wxShapeTextLine::GetExtent(wxDC& dc, wxTextMeasureKey key) const
{
    if (IsMeasuredIn(key))
        return m_extent;
    const wxSize extent = MeasureLine(dc, m_line);
    if (key != 0)
    {
        m_extent = extent;
        m_measuredIn = key;
    }
    return extent;
}

void wxShapeTextLine::KeepExtentOf(const wxShapeTextLine& other)
{
    if (other.m_measuredIn == 0 || other.m_line != m_line)
        return;
    m_extent = other.m_extent;
    m_measuredIn = other.m_measuredIn;
}

wxTextMeasureKey oglTextMeasureKey(const wxDC& dc)
{
    return wxTextMeasureKeys::Get().KeyOf(dc);
}

std::vector<wxString> oglFormatText(wxDC& dc, const wxString& text, double width, double /*height*/, int formatMode)
{
    // Sized to its contents a region breaks only where its text says, so no
    // measured width can change where its lines end.
    const bool wraps = !(formatMode & FORMAT_SIZE_TO_CONTENTS);
    std::vector<wxString> lines;
    wxString buffer;
    ForEachWord(text, [&](size_t start, size_t length, bool endsLine) {
        const size_t previous = buffer.length();
        if (previous > 0)
            buffer << ' ';
        buffer.append(text, start, length);
        if (wraps && previous > 0 && MeasureLine(dc, buffer).x > width)
        {
            lines.push_back(buffer.substr(0, previous));
            buffer.erase(0, previous + 1);
        }
        if (endsLine)
        {
            lines.push_back(buffer);
            buffer.clear();
        }
    });
    if (!buffer.empty())
        lines.push_back(buffer);
    return lines;
}

namespace
{
struct LineMetrics
{
    std::vector<wxCoord> widths;
    wxCoord maxWidth = 0;
    double total = 0;
    wxCoord charHeight = 0;
    double heights = 0;
};

LineMetrics Measure(wxDC& dc, const wxShapeTextLineList& lines)
{
    LineMetrics m;
    const wxTextMeasureKey key = oglTextMeasureKey(dc);
    m.widths.reserve(lines.size());
    for (const wxShapeTextLine& line : lines)
    {
        const wxSize extent = line.GetExtent(dc, key);
        const wxCoord w = extent.x, h = extent.y;
        m.widths.push_back(w);
        m.maxWidth = std::max(m.maxWidth, w);
        m.total += h + 2;
        m.heights += h;
        m.charHeight = h;
    }
    return m;
}
} // namespace

void oglCentreText(wxDC& dc, wxShapeTextLineList& lines, double x, double y, double width, double height,
                   int formatMode)
{
    if (lines.empty())
        return;
    const LineMetrics m = Measure(dc, lines);
    double top = 0, refY = 0, left = 0, refX = 0;
    if (formatMode & FORMAT_CENTRE_VERT)
    {
        top = m.total < height ? y - height / 2 + (height - m.total) / 2 : y - height / 2;
        refY = y;
    }
    if (formatMode & FORMAT_CENTRE_HORIZ)
    {
        left = x - width / 2;
        refX = x;
    }
    for (size_t i = 0; i < lines.size(); i++)
    {
        double lineX = left;
        if ((formatMode & FORMAT_CENTRE_HORIZ) && m.widths[i] < width)
            lineX = left + (width - m.widths[i]) / 2;
        const double lineY = top + static_cast<double>(i) * m.charHeight;
        lines[i].SetX(lineX - refX);
        lines[i].SetY(lineY - refY);
    }
}

void oglCentreTextNoClipping(wxDC& dc, wxShapeTextLineList& lines, double x, double y, double width, double height)
{
    if (lines.empty())
        return;
    const LineMetrics m = Measure(dc, lines);
    const double top = y - height / 2 + (height - m.total) / 2;
    const double left = x - width / 2;
    for (size_t i = 0; i < lines.size(); i++)
    {
        lines[i].SetX(left + (width - m.widths[i]) / 2 - x);
        lines[i].SetY(top + static_cast<double>(i) * m.charHeight - y);
    }
}

void oglGetCentredTextExtent(wxDC& dc, const wxShapeTextLineList& lines, double, double, double, double,
                             double* actualWidth, double* actualHeight)
{
    if (lines.empty())
    {
        *actualWidth = 0;
        *actualHeight = 0;
        return;
    }
    const LineMetrics m = Measure(dc, lines);
    *actualWidth = m.maxWidth + 4;
    *actualHeight = m.heights + 2.0;
}

namespace
{
void DrawLines(wxDC& dc, const wxShapeTextLineList& lines, double xoffset, double yoffset)
{
    for (const wxShapeTextLine& line : lines)
        WithShownText(line.GetText(), [&](const wxString& shown) {
            oglDrawText(dc, shown, oglDeviceRound(line.GetX() + xoffset), oglDeviceRound(line.GetY() + yoffset));
        });
}

// Whether the line at (x, y) surely draws nothing within shown: its last
// measured box (under whatever dc and scale: a window paints through another
// kind of dc than it lays out with) lies outside, grown by the line's height
// on every side (ink reaches past the logical box: accents, italics) and by a
// quarter of its width sideways (a text measured at another zoom differs by a
// few hundredths). Such a line is not laid out at all; it grows the dc's
// bounding box as drawn.
bool DrawsNothingWithin(wxDC& dc, const wxShapeTextLine& line, int x, int y, const wxRect& shown)
{
    wxSize extent;
    if (!line.GetKeptExtent(extent))
        return false;
    const int slackX = extent.GetHeight() + extent.GetWidth() / 4, slackY = extent.GetHeight();
    if (shown.Intersects(
            wxRect(x - slackX, y - slackY, extent.GetWidth() + 2 * slackX, extent.GetHeight() + 2 * slackY)))
        return false;
    dc.CalcBoundingBox(x, y);
    dc.CalcBoundingBox(x + extent.GetWidth(), y + extent.GetHeight());
    return true;
}

// Adds every line at its place to kept, but those that draw nothing within
// shown (where given); false where a line needs DrawText.
bool AddLines(wxDC& dc, wxTextLayoutCache::Lines& kept, const wxShapeTextLineList& lines, double xoffset,
              double yoffset, const wxRect* shown)
{
    for (const wxShapeTextLine& line : lines)
    {
        const int x = oglDeviceRound(line.GetX() + xoffset), y = oglDeviceRound(line.GetY() + yoffset);
        if (shown && DrawsNothingWithin(dc, line, x, y, *shown))
            continue;
        if (!WithShownText(line.GetText(), [&](const wxString& text) { return kept.Add(text, x, y); }))
            return false;
    }
    return true;
}
} // namespace

void oglDrawFormattedText(wxDC& dc, const wxShapeTextLineList& lines, double x, double y, double width, double height,
                          int formatMode)
{
    // Without lines there is nothing to clip: setting and restoring the
    // clipping costs more than the rest of an empty shape's contents.
    if (lines.empty())
        return;
    const double xoffset = (formatMode & FORMAT_CENTRE_HORIZ) ? x : x - width / 2;
    const double yoffset = (formatMode & FORMAT_CENTRE_VERT) ? y : y - height / 2;
    const wxRect box(oglDeviceTruncate(x - width / 2), oglDeviceTruncate(y - height / 2), oglDeviceTruncate(width),
                     oglDeviceTruncate(height));
    // What the lines show lies within the box (clipped to it where they
    // reach beyond): a box outside what the dc shows, as a shape's region
    // at the edge of a paint often is, draws nothing.
    wxRect shown;
    const bool clipped = dc.GetClippingBox(shown);
    if (clipped && !shown.Intersects(box))
        return;
    wxTextLayoutCache::Lines kept(dc);
    if (!AddLines(dc, kept, lines, xoffset, yoffset, clipped ? &shown : nullptr))
    {
        // The clipper restores the dc's own clipping afterwards (a paint region).
        const wxDCClipper clipper(dc, box);
        DrawLines(dc, lines, xoffset, yoffset);
        return;
    }
    // Texts that fit their box (as laid-out regions do) are drawn unclipped:
    // clipping every region makes each glyph cost more.
    if (kept.InkWithin(box))
    {
        kept.Draw();
        return;
    }
    const wxDCClipper clipper(dc, box);
    kept.Draw();
}
