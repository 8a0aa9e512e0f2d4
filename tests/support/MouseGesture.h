// Made mouse gestures for tests that drive a canvas without a pointer device.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <functional>
#include <initializer_list>

// Sends one mouse event of type at (x, y), the left button down or not.
using AX_MouseSender = std::function<void(wxEventType type, int x, int y, bool leftDown)>;

// Press, move through the points, release; all with the left button.
inline void AX_LeftGesture(const AX_MouseSender& send, std::initializer_list<wxPoint> path)
{
    auto it = path.begin();
    send(wxEVT_LEFT_DOWN, it->x, it->y, true);
    wxPoint last = *it;
    for (++it; it != path.end(); ++it)
    {
        send(wxEVT_MOTION, it->x, it->y, true);
        last = *it;
    }
    send(wxEVT_LEFT_UP, last.x, last.y, false);
}
