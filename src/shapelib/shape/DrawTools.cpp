// Pens, brushes and fonts looked up by file numbers, and setting them on a dc.
#include "shapelib/shape/DrawTools.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <algorithm>

namespace
{

bool IsHatch(int style)
{
    return style >= wxHATCHSTYLE_FIRST && style <= wxHATCHSTYLE_LAST;
}

// Styles that need nothing more than the number (no dashes array, no stipple bitmap).
bool IsPlainPenStyle(int style)
{
    return (style >= wxSOLID && style <= wxDOT_DASH) || style == wxTRANSPARENT || IsHatch(style);
}

bool IsPlainBrushStyle(int style)
{
    return style == wxSOLID || style == wxTRANSPARENT || IsHatch(style);
}

oglFontNumbers Sanitized(oglFontNumbers n)
{
    n.pointSize = std::clamp(n.pointSize, 1, 1000);
    if (n.family < wxFONTFAMILY_DEFAULT || n.family > wxFONTFAMILY_TELETYPE)
        n.family = wxFONTFAMILY_DEFAULT;
    if (n.style != wxFONTSTYLE_ITALIC && n.style != wxFONTSTYLE_SLANT)
        n.style = wxFONTSTYLE_NORMAL;
    if (n.weight != 91 && n.weight != 92)
        n.weight = 90;
    return n;
}

} // namespace

wxPen* oglFindPen(const wxColour& colour, int width, int style)
{
    if (!IsPlainPenStyle(style))
        style = wxSOLID;
    wxPen* pen = wxThePenList->FindOrCreatePen(colour, std::clamp(width, 0, 1000), static_cast<wxPenStyle>(style));
    return pen ? pen : const_cast<wxPen*>(wxBLACK_PEN);
}

wxBrush* oglFindBrush(const wxColour& colour, int style)
{
    if (!IsPlainBrushStyle(style))
        style = wxSOLID;
    wxBrush* brush = wxTheBrushList->FindOrCreateBrush(colour, static_cast<wxBrushStyle>(style));
    return brush ? brush : const_cast<wxBrush*>(wxWHITE_BRUSH);
}

wxFont* oglFindFont(const oglFontNumbers& numbers)
{
    return oglFindOrCreateFont(Sanitized(numbers));
}

wxColour oglColourFromInts(long r, long g, long b)
{
    auto channel = [](long v) { return static_cast<unsigned char>(std::clamp(v, 0L, 255L)); };
    return wxColour(channel(r), channel(g), channel(b));
}

void oglSetPen(wxDC& dc, const wxPen& pen)
{
    if (!(dc.GetPen() == pen))
        dc.SetPen(pen);
}

void oglSetBrush(wxDC& dc, const wxBrush& brush)
{
    if (!(dc.GetBrush() == brush))
        dc.SetBrush(brush);
}

void oglSetTextForeground(wxDC& dc, const wxColour& colour)
{
    if (dc.GetTextForeground() != colour)
        dc.SetTextForeground(colour);
}

void oglSetFont(wxDC& dc, const wxFont& font)
{
    // Comparing the shared data, not the fonts: equal fonts are compared by
    // their descriptions, which costs more than setting one.
    if (!font.IsOk() || dc.GetFont().GetRefData() != font.GetRefData())
        dc.SetFont(font);
}
