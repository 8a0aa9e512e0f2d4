// AX_FocusRec: one activation bar on a sequence-diagram object's lifeline.
#pragma once

// Offsets are relative to the object's centre: offx grows by AX_FocusStep per
// level of nesting, posy is the bar's top and len its length downwards.
struct AX_FocusRec
{
    double offx = 0.0;
    double posy = 0.0;
    double len = 16.0;

    // Whether y lies within the bar, both ends included.
    bool Covers(double y) const { return posy <= y && y <= posy + len; }
    double Bottom() const { return posy + len; }
    // Whether other is alike in every field.
    bool Same(const AX_FocusRec& other) const { return offx == other.offx && posy == other.posy && len == other.len; }
};

// The bookkeeping's constants (diagram units).
constexpr double AX_FocusStep = 4.0;          // offx per level; half a bar's width
constexpr double AX_ReceiverBarLength = 16.0; // initial and least length of a bar
constexpr double AX_SenderBarLength = 32.0;   // a bar made for a message's sender
constexpr double AX_FocusTuneMargin = 12.0;   // below the lowest content of a fitted bar
constexpr double AX_FocusNearMargin = 10.0;
