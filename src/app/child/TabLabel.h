// The label of a diagram's tab: shortened with an ellipsis where the tab area is too narrow for it.
#pragma once

class wxMDIChildFrame;

// Lets the label of frame's tab give up room: the toolkit then shows as much
// of the title as fits, with an ellipsis at its start, instead of asking more
// room of the tab area than it has (which it reports as negative sizes). The
// toolkit makes a new label at every title change: call after each.
void AX_LetTabLabelShrink(wxMDIChildFrame& frame);
