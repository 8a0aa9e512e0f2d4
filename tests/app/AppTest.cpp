// The application starts into a main window titled "Tessaron" with File > Exit.
#include "app/App.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

TEST(AppTest, MainWindowHasTitleExitAndStartupFile)
{
    wxFrame* frame = AX_CreateMainFrame("/tmp/a.tsc");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Tessaron");
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_EXIT), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "/tmp/a.tsc");
    frame->Destroy();
}
