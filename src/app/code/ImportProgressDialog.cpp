// AX_ImportProgressDialog: the progress box of a long Import code, with its Cancel button.
#include "app/code/ImportProgressDialog.h"

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>

namespace
{
// The box's range: per mille, so that any count of steps fits.
constexpr int kRange = 1000;
// Time between two updates of the box, in milliseconds.
constexpr long kUpdateEveryMs = 100;
// The longest wait for the toolkit to draw the box's last phase: a box that
// is not drawn (hidden, on another desktop) must not hold the import up.
constexpr long kPaintWaitMs = 600;
// The box counts as drawn once a frame came after the toolkit's fades (of a
// button into its disabled look) are over, or once no frame came for a while.
constexpr long kFadeMs = 250;
constexpr long kPaintQuietMs = 80;

long s_showAfterMs = AX_ImportProgressDialog::DefaultShowAfterMs;
} // namespace

long AX_ImportProgressDialog::GetShowAfterMs()
{
    return s_showAfterMs;
}

void AX_ImportProgressDialog::SetShowAfterMs(long ms)
{
    s_showAfterMs = ms;
}

AX_ImportProgressDialog::AX_ImportProgressDialog(wxWindow* parent, const wxString& path, long showAfterMs)
    : m_parent(parent), m_path(path), m_showAfterMs(showAfterMs)
{}

AX_ImportProgressDialog::~AX_ImportProgressDialog() = default;

bool AX_ImportProgressDialog::Update(int done, int total)
{
    const long now = m_watch.Time();
    if (now < m_showAfterMs || (m_dialog && now - m_updatedAt < kUpdateEveryMs))
        return true;
    m_updatedAt = now;
    // The last step stays below the range: a box at its end would close.
    const int value = total > 0 ? static_cast<int>(std::min<int64_t>(kRange - 1, int64_t{done} * kRange / total)) : 0;
    Show();
    return m_dialog->Update(value);
}

bool AX_ImportProgressDialog::Finishing()
{
    // The last phase (the shapes joining the diagram, the window drawing
    // them) can take about as long as all before it: an import that has run
    // half the wait shows the box now rather than leave the user without one.
    if (m_finishing || (!m_dialog && m_watch.Time() < m_showAfterMs / 2))
        return true;
    m_finishing = true;
    Show();
    // A pulse shows the time left as unknown, which it is; and it tells of
    // a Cancel pressed since the last update.
    if (!m_dialog->Pulse("Finishing the import of " + wxFileName(m_path).GetFullName() +
                         ": this last step cannot be stopped."))
        return false;
    if (wxWindow* cancel = m_dialog->FindWindow(wxID_CANCEL))
        cancel->Disable();
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        else
            event.Skip();
    });
    PaintNow();
    return true;
}

void AX_ImportProgressDialog::PaintNow()
{
    // The toolkit lays out and draws a window in frames of its own, which
    // the one handling of events that a progress update allows seldom
    // reaches, and it fades a button into its disabled look over a few of
    // them (while a pulsing bar asks for frames all along); what follows
    // keeps the program busy, so without this the screen would go on
    // showing the box as it was before. As in every update of the box, only
    // window events are handled: input waits.
    long paintedAt = -1;
    const wxStopWatch waited;
    const auto notePaint = [&paintedAt, &waited](wxPaintEvent& event) {
        paintedAt = waited.Time();
        event.Skip();
    };
    m_dialog->Bind(wxEVT_PAINT, notePaint);
    m_dialog->Refresh();
    while (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        const long now = waited.Time();
        const bool drawn = paintedAt >= 0 && (paintedAt >= kFadeMs || now - paintedAt >= kPaintQuietMs);
        if (drawn || now >= kPaintWaitMs)
            break;
        wxMilliSleep(2);
    }
    m_dialog->Unbind(wxEVT_PAINT, notePaint);
}

void AX_ImportProgressDialog::Show()
{
    if (!m_dialog)
        m_dialog = std::make_unique<wxProgressDialog>(
            "Import code", "Importing " + wxFileName(m_path).GetFullName(), kRange, m_parent,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
}
