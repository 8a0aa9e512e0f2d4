// The progress box of a long Import code: what it shows, and that its Cancel button stops the import.
#include "AppHarness.h"

#include "app/code/ImportProgressDialog.h"

#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

namespace
{
// The toolkit draws the box's bar and texts over a few frames.
void LetTheBoxDraw()
{
    for (int i = 0; i < 3; ++i)
    {
        wxMilliSleep(100);
        AppHarness::Flush();
    }
}
} // namespace

TEST(ImportProgressDialogTest, ShowsTheFileAndTheShareDoneAndCancelStops)
{
    AppHarness harness;
    harness.Start();
    // Shown at once here; an import shows it only after a few seconds.
    AX_ImportProgressDialog progress(nullptr, "/tmp/sources/Widgets.h", 0);
    EXPECT_TRUE(progress.Update(250, 1000));
    wxProgressDialog* box = progress.GetDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->GetTitle(), "Import code");
    EXPECT_EQ(box->GetMessage(), "Importing Widgets.h");
    EXPECT_EQ(box->GetValue(), 250);
    LetTheBoxDraw();
    SaveWindowPicture(*box, "import-code-progress");

    wxWindow* cancel = box->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
    // The box is brought up to date a few times a second: past that, the
    // next step hears of the Cancel.
    wxMilliSleep(150);
    EXPECT_FALSE(progress.Update(500, 1000));
    harness.Stop();
}

// The last phase of an import cannot be stopped: the box says so, shows the
// time left as unknown and takes no Cancel any more; a Cancel pressed before
// it still stops the import there.
TEST(ImportProgressDialogTest, TheLastPhaseSaysItCannotBeStopped)
{
    AppHarness harness;
    harness.Start();
    {
        AX_ImportProgressDialog progress(nullptr, "/tmp/sources/Widgets.h", 0);
        EXPECT_TRUE(progress.Update(1000, 1000));
        wxProgressDialog* box = progress.GetDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(progress.Finishing());
        EXPECT_EQ(box->GetMessage(), "Finishing the import of Widgets.h: this last step cannot be stopped.");
        wxWindow* cancel = box->FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(cancel->IsEnabled());
        // The time left stands in the window after its label.
        EXPECT_EQ(LabelAfter(*box, "Remaining time:"), "Unknown");
        // Closing the box is no way round the disabled Cancel.
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, box->GetId());
        close.SetEventObject(box);
        close.SetCanVeto(true);
        box->GetEventHandler()->ProcessEvent(close);
        EXPECT_TRUE(close.GetVeto());
        EXPECT_FALSE(box->WasCancelled());
        LetTheBoxDraw();
        SaveWindowPicture(*box, "import-code-finishing");
    }
    {
        AX_ImportProgressDialog progress(nullptr, "/tmp/sources/Widgets.h", 0);
        EXPECT_TRUE(progress.Update(1000, 1000));
        wxWindow* cancel = progress.GetDialog()->FindWindow(wxID_CANCEL);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(progress.Finishing());
    }
    harness.Stop();
}
