// The progress box of a long Import code: what it shows, and that its Cancel button stops the import.
#include "AppHarness.h"

#include "app/code/ImportProgressDialog.h"

#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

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
    // The toolkit's bar grows to its value over a few frames.
    for (int i = 0; i < 3; ++i)
    {
        wxMilliSleep(100);
        AppHarness::Flush();
    }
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
