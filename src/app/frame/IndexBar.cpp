// The rulers: ticks painted within the damaged area, and a marker that follows the mouse.
#include "app/frame/IndexBar.h"

#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_IndexBar, wxControl);

wxBEGIN_EVENT_TABLE(AX_IndexBar, wxControl)
    EVT_PAINT(AX_IndexBar::OnPaint)
wxEND_EVENT_TABLE()

AX_IndexBar::AX_IndexBar() = default;

AX_IndexBar::AX_IndexBar(wxWindow* parent, wxWindowID id, uint8_t barOrientation, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : orientation(barOrientation)
{
    Create(parent, id, pos, size, style, validator, name);
    // The background is left to OnPaint, which fills the damaged area itself, so the bar is not
    // erased first before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
}

void AX_IndexBar::SetMarker(int v)
{
    // The screen coordinate is passed as both x and y, so that one ScreenToClient call serves
    // either orientation; only the bar's own axis is kept.
    const wxPoint client = ScreenToClient(wxPoint(v, v));
    newMarker = IsHorizontal() ? client.x : client.y;
    DrawMarker();
}

void AX_IndexBar::DrawMarker()
{
    if (newMarker == oldMarker)
        return;
    // The old strip is refreshed to wipe the marker out there and the new one to draw it;
    // oldMarker is updated between the two calls, so the next move wipes the right strip.
    RefreshStrip(oldMarker);
    oldMarker = newMarker;
    RefreshStrip(newMarker);
}

void AX_IndexBar::RefreshStrip(int32_t position)
{
    // The strips are 2 pixels wide like the marker drawn in OnPaint, and refreshed without
    // erasing.
    const wxSize size = GetClientSize();
    if (IsHorizontal())
        RefreshRect(wxRect(position, 0, 2, size.y), false);
    else
        RefreshRect(wxRect(0, position, size.x, 2), false);
}

// Only the ticks inside the damaged area are drawn: a move of the marker
// repaints two thin strips, not the whole 10000-pixel bar.
void AX_IndexBar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxRect box = GetUpdateRegion().GetBox();
    wxRect area = box;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The fill is grown by one pixel and clipped to the client area, so the edges of the damaged
    // box are covered too.
    dc.DrawRectangle(area.Inflate(1).Intersect(wxRect(size)));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, 0, IsHorizontal() ? size.x : 0, IsHorizontal() ? 0 : size.y);
    // Ticks are asked for from the damaged box's start to one past its end, along the bar's
    // length.
    if (IsHorizontal())
        AX_ForEachTick(box.GetLeft(), box.GetRight() + 1, size.x,
                       [&](int x, bool full) { dc.DrawLine(x, full ? 0 : size.y / 2, x, size.y); });
    else
        AX_ForEachTick(box.GetTop(), box.GetBottom() + 1, size.y,
                       [&](int y, bool full) { dc.DrawLine(full ? 0 : size.x / 2, y, size.x, y); });
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 1));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    if (IsHorizontal())
        dc.DrawRectangle(newMarker, 0, 2, size.y);
    else
        dc.DrawRectangle(0, newMarker, size.x, 2);
}
