// Breaking, placing, measuring and drawing of region text.
#include "shapelib/shape/TextFormat.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include "shapelib/shape/TextExtentCache.h"
#include "shapelib/shape/TextLayoutCache.h"

#include <wx/dc.h>

#include <optional>

wxIMPLEMENT_DYNAMIC_CLASS(wxShapeTextLine, wxObject);

bool GraphicsInSizeToContents = false;

namespace
{
// An entry of the word list: a word, or a line break.
struct WordEntry
{
    wxString word;
    bool lineBreak = false;
};

std::vector<WordEntry> SplitWords(const wxString& text)
{
    std::vector<WordEntry> words;
    if (text.empty())
        return words;
    wxString word;
    auto endWord = [&](bool endLine) {
        words.push_back({word, false});
        word.clear();
        if (endLine)
            words.push_back({wxString(), true});
    };
    const size_t n = text.length();
    for (size_t i = 0; i < n; i++)
    {
        const wxUniChar c = text[i];
        if (c == ' ')
            endWord(false);
        else if (c == '\n')
            endWord(true);
        else if (c == '\r')
        {
            endWord(true);
            // Only the LF of a CR LF pair belongs to this break.
            if (i + 1 < n && text[i + 1] == '\n')
                i++;
        }
        else if (c == '%' && i + 1 < n)
        {
            if (text[i + 1] == 'n')
                endWord(true);
            else
            {
                word << c << text[i + 1];
            }
            i++;
        }
        else
            word << c;
    }
    words.push_back({word, false});
    return words;
}

wxSize MeasureLine(wxTextExtentCache::Measurer& measurer, const wxString& line)
{
    return measurer.Extent(line.empty() ? wxString("m") : line);
}
} // namespace

std::vector<wxString> oglFormatText(wxDC& dc, const wxString& text, double width, double /*height*/, int formatMode)
{
    // Sized to its contents a region breaks only where its text says, so no
    // measured width can change where its lines end.
    const bool wraps = !(formatMode & FORMAT_SIZE_TO_CONTENTS);
    std::optional<wxTextExtentCache::Measurer> measurer;
    if (wraps)
        measurer.emplace(wxTextExtentCache::Get(), dc);
    std::vector<wxString> lines;
    wxString buffer;
    for (const WordEntry& entry : SplitWords(text))
    {
        if (entry.lineBreak)
        {
            lines.push_back(buffer);
            buffer.clear();
            continue;
        }
        const wxString previous = buffer;
        if (!buffer.empty())
            buffer << ' ';
        buffer << entry.word;
        if (wraps && MeasureLine(*measurer, buffer).x > width)
        {
            if (!previous.empty())
                lines.push_back(previous);
            buffer = entry.word;
        }
    }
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
    wxTextExtentCache::Measurer measurer(wxTextExtentCache::Get(), dc);
    m.widths.reserve(lines.size());
    for (const wxShapeTextLine& line : lines)
    {
        const wxSize extent = MeasureLine(measurer, line.GetText());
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
        oglDrawText(dc, line.GetText(), oglDeviceRound(line.GetX() + xoffset), oglDeviceRound(line.GetY() + yoffset));
}

// Adds every line at its place to kept; false where a line needs DrawText.
bool AddLines(wxTextLayoutCache::Lines& kept, const wxShapeTextLineList& lines, double xoffset, double yoffset)
{
    for (const wxShapeTextLine& line : lines)
        if (!kept.Add(line.GetText(), oglDeviceRound(line.GetX() + xoffset), oglDeviceRound(line.GetY() + yoffset)))
            return false;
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
    wxTextLayoutCache::Lines kept(dc);
    if (!AddLines(kept, lines, xoffset, yoffset))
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
