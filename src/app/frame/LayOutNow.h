// AX_LayOutNow: gives a shown window's new and changed parts their sizes at once.
#pragma once

class wxWindow;

// Lays the top-level window out now, as the toolkit would in its next
// frame, so that a drawing forced before then (the status line shows its
// text at once) finds every part with its size. Does nothing for a null
// window or one not shown on the screen. Call it outside the toolkit's own
// layout and drawing.
void AX_LayOutNow(wxWindow* window);
