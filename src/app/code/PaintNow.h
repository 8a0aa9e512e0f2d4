// Draws a window on the screen at once, before the program turns to work that keeps it busy.
#pragma once

class wxWindow;

// Refreshes window and handles the toolkit's window events (input waits)
// until window and the windows inside it were drawn as they stand: once a
// drawing came after the toolkit's fades (of a button into its disabled
// look, about 250 ms), or once none came for 80 ms after one. It waits
// 600 ms at most, so that a window that is not drawn (on another desktop,
// covered) never holds the work up, and not at all for a window that is not
// shown. The toolkit draws in frames of its own, which a program busy with
// its work never reaches: without this the screen would go on showing what
// was there before (a closed box, a box's old text) until the work ends.
void AX_PaintNow(wxWindow& window);
