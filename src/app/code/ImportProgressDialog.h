// AX_ImportProgressDialog: the progress box of a long Import code, with its Cancel button.
#pragma once

#include "reverse/shell/ImportProgress.h"

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <memory>

class wxProgressDialog;
class wxWindow;

// Shows nothing for an import that reaches its last phase within half of
// showAfterMs; otherwise, from showAfterMs on (or from the last phase on,
// whichever comes first), an application-modal box with the file's name, the
// share done, the times elapsed and left, and Cancel. The wait and the
// elapsed time both count from this progress's making (the import has read
// its file by then, some tenths of a second at most), so a box that shows
// late tells how long the import has run. The box is brought up to date a
// few times a second, however often the import reports.
class AX_ImportProgressDialog : public AX_ImportProgress
{
public:
    static constexpr long DefaultShowAfterMs = 2000;
    // The wait before the program's boxes show: DefaultShowAfterMs, unless
    // a test lowers it to see the box of a smaller import.
    static long GetShowAfterMs();
    static void SetShowAfterMs(long ms);

    AX_ImportProgressDialog(wxWindow* parent, const wxString& path, long showAfterMs = DefaultShowAfterMs);
    ~AX_ImportProgressDialog() override;
    AX_ImportProgressDialog(const AX_ImportProgressDialog&) = delete;
    AX_ImportProgressDialog& operator=(const AX_ImportProgressDialog&) = delete;

    bool Update(int done, int total) override;
    // Brings the box up (when the import has run half the wait before the
    // box shows, as the last phase may take as long again),
    // says the last step cannot be stopped, shows the time left as unknown,
    // disables Cancel and closing, and waits until the box is drawn so, as
    // the import is busy until its end; false when Cancel was pressed before.
    bool Finishing() override;
    // The box once shown; null before.
    wxProgressDialog* GetDialog() const { return m_dialog.get(); }

private:
    // Makes the box when there is none yet.
    void Show();

    wxWindow* m_parent;
    wxString m_path;
    long m_showAfterMs;
    long m_updatedAt = -1;
    bool m_finishing = false;
    wxStopWatch m_watch;
    std::unique_ptr<wxProgressDialog> m_dialog;
};
