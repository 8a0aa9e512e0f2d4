// AX_ImportProgressDialog: the progress box of a long Import code, with its Cancel button.
#include "app/code/ImportProgressDialog.h"

#include "app/code/ImportProgressBox.h"
#include "app/code/PaintNow.h"

#include <wx/filename.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cstdint>

namespace
{
// The box's range: per mille, so that any count of steps fits.
constexpr int kRange = 1000;
// Time between two updates of the box, in milliseconds.
constexpr long kUpdateEveryMs = 100;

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
    // The program stays busy until the import's end: the screen would go
    // on showing the box as it was before.
    AX_PaintNow(*m_dialog);
    return true;
}

void AX_ImportProgressDialog::Show()
{
    // Shown late, the box still tells how long the import has run.
    if (!m_dialog)
        m_dialog = std::make_unique<AX_ImportProgressBox>(
            "Import code", "Importing " + wxFileName(m_path).GetFullName(), kRange, m_parent,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME, m_watch.Time());
}
