// Pens, brushes and fonts of recorded drawings, looked up by the numbers kept in files.
#pragma once

#include <wx/colour.h>

class wxBrush;
class wxFont;
class wxPen;

// The numbers a font is saved with: 2.x family (70-76), style (90, 93, 94) and weight
// (90 normal, 91 light, 92 bold).
struct oglFontNumbers
{
    int pointSize = 10;
    int family = 70;
    int style = 90;
    int weight = 90;
    bool underlined = false;
};

// A pen from wx's shared pen list; widths below 0 become 0 and unknown styles solid.
// Never null (the stock black pen when the list gives none).
wxPen* oglFindPen(const wxColour& colour, int width, int style);
// A brush from the shared brush list; unknown styles become solid. Never null.
wxBrush* oglFindBrush(const wxColour& colour, int style);
// A font from the shared font list, no face name, default encoding; out-of-range
// numbers become the defaults. The numbers are remembered, so oglGetFontNumbers gives
// back exactly what was asked for. Never null.
wxFont* oglFindFont(const oglFontNumbers& numbers);
// The numbers a font was created with by oglFindFont, or derived from the font itself.
oglFontNumbers oglGetFontNumbers(const wxFont& font);
// A colour from three file integers, each clamped to 0..255.
wxColour oglColourFromInts(long r, long g, long b);
