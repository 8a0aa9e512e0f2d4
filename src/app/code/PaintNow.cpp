// Draws a window on the screen at once, before the program turns to work that keeps it busy.
#include "app/code/PaintNow.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace
{
// The longest wait for the toolkit to draw.
constexpr long kPaintWaitMs = 600;
// Drawn once a frame came after the toolkit's fades are over, or once no
// frame came for a while.
constexpr long kFadeMs = 250;
constexpr long kPaintQuietMs = 80;

// Notes when a window inside the watched one was last drawn.
class PaintWatch : public wxEventFilter
{
public:
    explicit PaintWatch(const wxWindow& watched) : m_watched(watched) { wxEvtHandler::AddFilter(this); }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && IsInside(dynamic_cast<wxWindow*>(event.GetEventObject())))
            m_paintedAt = m_clock.Time();
        return Event_Skip;
    }

    // When the last drawing came, in ms since the watch began; -1 before the first.
    long PaintedAt() const { return m_paintedAt; }
    long Now() const { return m_clock.Time(); }

private:
    bool IsInside(const wxWindow* window) const
    {
        for (; window; window = window->GetParent())
            if (window == &m_watched)
                return true;
        return false;
    }

    const wxWindow& m_watched;
    const wxStopWatch m_clock;
    long m_paintedAt = -1;
};
} // namespace

void AX_PaintNow(wxWindow& window)
{
    if (!window.IsShownOnScreen())
        return;
    PaintWatch watch(window);
    window.Refresh();
    // As in every update of a progress box, only window events are handled.
    while (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        const long paintedAt = watch.PaintedAt(), now = watch.Now();
        const bool drawn = paintedAt >= 0 && (paintedAt >= kFadeMs || now - paintedAt >= kPaintQuietMs);
        if (drawn || now >= kPaintWaitMs)
            break;
        wxMilliSleep(2);
    }
}
