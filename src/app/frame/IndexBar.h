// AX_IndexBar: a ruler beside the diagram area with ticks every 10 pixels and a marker at the mouse.
#pragma once

#include <wx/control.h>

#include <algorithm>
#include <cstdint>

// A horizontal bar (orientation 2) marks x positions, any other orientation
// y positions. The marker is a two-pixel line painted over the ticks.
class AX_IndexBar : public wxControl
{
public:
    AX_IndexBar();
    AX_IndexBar(wxWindow* parent, wxWindowID id, uint8_t orientation, const wxPoint& pos, const wxSize& size,
                long style, const wxValidator& validator = wxDefaultValidator, const wxString& name = "indexbar");

    // Moves the marker to the screen coordinate v (x for a horizontal bar, y for a vertical one).
    void SetMarker(int v);
    // Repaints the strips of the old and the new marker.
    void DrawMarker();

    bool IsHorizontal() const { return orientation == 2; }
    int32_t GetMarker() const { return newMarker; }

private:
    void OnPaint(wxPaintEvent& event);
    void RefreshStrip(int32_t position);

    uint8_t orientation = 1;
    int32_t newMarker = 0;
    int32_t oldMarker = 0;

    wxDECLARE_DYNAMIC_CLASS(AX_IndexBar);
    wxDECLARE_EVENT_TABLE();
};

// The rulers' ticks in [from, to) of a bar length long: (position, long tick).
// A long tick marks every multiple of 50.
template <class Visit>
void AX_ForEachTick(int from, int to, int length, Visit visit)
{
    for (int p = std::max(0, from - from % 10); p < std::min(to, length); p += 10)
        visit(p, p % 50 == 0);
}
