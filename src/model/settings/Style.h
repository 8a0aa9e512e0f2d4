// AX_Style: the pen, brush and text colours and the font of one group of shape classes.
#pragma once

#include <wx/colour.h>

class wxBrush;
class wxFont;
class wxPen;

// A plain record; copies share the font, which belongs to the settings (or the
// shape library) and is never freed here.
class AX_Style
{
public:
    // White fill, black line and text; no font (a null font stands for the
    // shape library's normal font, resolved by the shapes when they apply it).
    AX_Style();
    AX_Style(const wxColour& fill, const wxColour& line, const wxColour& text, wxFont* textFont);
    AX_Style(const AX_Style&) = default;
    AX_Style& operator=(const AX_Style&) = default;
    virtual ~AX_Style() = default;

    // A solid pen of width 1 in lineColour from the global pen list (shared by
    // equal requests, never to be deleted); the stock black pen when the list
    // gives none.
    wxPen* GetPen() const;
    // A solid brush of fillColour from the global brush list; the stock white
    // brush when the list gives none.
    wxBrush* GetBrush() const;

    wxColour fillColour;
    wxColour lineColour;
    wxColour textColour;
    wxFont* font;
};
