// The label of a diagram's tab: a long title shortened at its start with an ellipsis.
#pragma once

class wxMDIChildFrame;

// Gives frame's tab a label of at most a fixed number of characters: a longer
// title shows its end after an ellipsis, instead of asking more room of the
// tab area than it has (which the toolkit reports as negative sizes). The
// toolkit makes a new label at every title change: call after each.
void AX_LetTabLabelShrink(wxMDIChildFrame& frame);
