// What the toolkit or the program logs reaches the user through the program's prompt; no log box waits for a click.
#include "AppHarness.h"
#include "support/LockingProcess.h"

#include "app/App.h"
#include "diagram/manager/DocManager.h"
#include "model/support/FileHelpers.h"
#include "model/support/ReplacedFileLock.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <fcntl.h>
#include <sys/file.h>

#include <string>
#include <vector>

namespace
{

// Logging as the toolkit leaves it to the running program after its start:
// no target, and one made on demand at the first message. The test main's
// target comes back at the end.
class ProgramLogSetting
{
public:
    ProgramLogSetting() : m_previous(wxLog::SetActiveTarget(nullptr)) { wxLog::DoCreateOnDemand(); }
    ~ProgramLogSetting()
    {
        wxLog::DontCreateOnDemand();
        delete wxLog::SetActiveTarget(m_previous);
    }
    ProgramLogSetting(const ProgramLogSetting&) = delete;
    ProgramLogSetting& operator=(const ProgramLogSetting&) = delete;

private:
    wxLog* m_previous;
};

// Every modal window that is shown while it lives, recorded by title and
// answered at once without showing: in a test one would wait forever.
class ModalWindows : public wxModalDialogHook
{
public:
    ModalWindows() { Register(); }
    ~ModalWindows() override { Unregister(); }

    std::vector<std::string> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle().utf8_string());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// Another Tessaron holds the diagram: the user is told through the prompt;
// and a refused lock met after the program's end (when no prompt of the
// program's is left to ask) does not wait in a box of the toolkit's.
TEST(PromptLogTest, ADiagramHeldElsewhereIsToldAndNoLogBoxWaitsAtExit)
{
    ProgramLogSetting programLog;
    ModalWindows modal;
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Shop.tpf");
    wxDocument* diagram = harness.App().docManager->GetCurrentDocument();
    ASSERT_TRUE(diagram);
    const wxString path = diagram->GetFilename();
    ASSERT_TRUE(harness.App().docManager->CloseDocument(diagram, true));
    // Another Tessaron holds the diagram's lock (on the lock file beside it).
    const std::string lockFile = std::string(AX_ReplacedFileLock::LockFileOf(path).utf8_str());
    ASSERT_TRUE(WriteFileBytes(lockFile, ""));
    LockingProcess other(lockFile, LOCK_EX | LOCK_NB);
    harness.prompt.answer = false; // no new attempt
    harness.prompt.texts.clear();
    harness.App().docManager->OpenDiagram(path);
    AppHarness::Flush();
    ASSERT_FALSE(harness.prompt.texts.empty());
    EXPECT_TRUE(harness.prompt.texts.back().StartsWith("Cannot open file.")) << harness.prompt.texts.back();
    harness.Stop();
    EXPECT_EQ(AX_OpenLockedFile(lockFile, O_RDWR, AX_ShareMode::DenyAll, "Diagram"), -1);
    wxLog::FlushActive();
    EXPECT_EQ(modal.titles, std::vector<std::string>{});
}

// What the toolkit logs while the program runs is told in one message per
// flush; what is logged last is told at exit.
TEST(PromptLogTest, ToolkitMessagesAreToldThroughThePrompt)
{
    ProgramLogSetting programLog;
    ModalWindows modal;
    AppHarness harness;
    harness.Start();
    harness.prompt.texts.clear();
    wxLogError("The first thing failed.");
    wxLogWarning("The second thing failed.");
    wxLogWarning("The second thing failed.");
    wxLog::FlushActive();
    EXPECT_EQ(harness.prompt.texts, std::vector<wxString>{"The first thing failed.\nThe second thing failed."});
    wxLogError("The last thing failed.");
    harness.Stop();
    wxLog::FlushActive();
    EXPECT_EQ(harness.prompt.texts.back(), "The last thing failed.");
    EXPECT_EQ(modal.titles, std::vector<std::string>{});
}
