// Pictures of what the X server shows, for tests that keep what a person would see.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The pixels of rect (screen coordinates, cut to the screen) as the X server
// shows them; an invalid image when the display cannot be read. Read from the server itself:
// the toolkit's screen device context hands back its first picture of the
// screen again on later calls.
wxImage ScreenPicture(const wxRect& rect);

// True when a pixel of area (picture coordinates, cut to the picture) stands
// out from the area's commonest shade, as the strokes of any text in any font
// do from what lies behind them; false for an area of one shade or none.
bool HoldsInk(const wxImage& picture, const wxRect& area);

// Paints the desktop (the root window) afresh with its background where no
// window covers it, wiping what anyone drew onto it.
void ClearDesktop();
