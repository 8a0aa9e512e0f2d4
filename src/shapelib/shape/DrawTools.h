// Pens, brushes and fonts looked up by the numbers kept in files, and setting them on a dc.
#pragma once

#include "shapelib/shape/OglFonts.h"

#include <wx/colour.h>

class wxBrush;
class wxDC;
class wxFont;
class wxPen;

// A pen from wx's shared pen list; widths below 0 become 0 and unknown styles solid.
// Never null (the stock black pen when the list gives none).
wxPen* oglFindPen(const wxColour& colour, int width, int style);
// A brush from the shared brush list; unknown styles become solid. Never null.
wxBrush* oglFindBrush(const wxColour& colour, int style);
// A font of the library's font cache; out-of-range numbers become the defaults, so
// what is saved again is a font that exists. Never null.
wxFont* oglFindFont(const oglFontNumbers& numbers);
// A colour from three file integers, each clamped to 0..255.
wxColour oglColourFromInts(long r, long g, long b);

// Set the dc's pen or brush unless it already holds an equal one: a dc that
// draws through a graphics context makes a new graphics pen or brush at every
// set, even an unchanged one.
void oglSetPen(wxDC& dc, const wxPen& pen);
void oglSetBrush(wxDC& dc, const wxBrush& brush);
// Sets the font unless the dc holds that very font already: a dc drawing
// through a graphics context makes a new native font at every SetFont.
void oglSetFont(wxDC& dc, const wxFont& font);
// Sets the text colour unless the dc holds an equal one: a dc drawing through
// a graphics context makes its native font again at every set.
void oglSetTextForeground(wxDC& dc, const wxColour& colour);
