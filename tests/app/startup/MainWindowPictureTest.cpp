// A picture of the main window with a small project in the tree and the class palette shown.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/tree/ProjectTree.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

TEST(MainWindowPictureTest, MainWindowLooksTidy)
{
    AppHarness harness;
    const std::string project = harness.Folder().File("Shop");
    // The empty entry comes first, so the project folder exists before its subfolders; likewise
    // DesignView is created before DesignView/Orders, because each wxMkdir makes a single folder.
    for (const char* folder : {"", "/UseCaseView", "/DesignView", "/DesignView/Orders", "/ImplView"})
        ASSERT_TRUE(wxMkdir(project + folder));
    for (const char* file : {"/Shop.tpf", "/DesignView/Domain.tsc", "/DesignView/Orders/Checkout.tss",
                             "/UseCaseView/Customers.tsu", "/ImplView/Modules.tsk"})
        ASSERT_TRUE(WriteFileBytes(project + file, ""));
    // The settings are written before Start, so the program opens this project at startup in a 900
    // by 600 frame with "ptreeVisi=1".
    ASSERT_TRUE(WriteFileBytes(harness.SettingsFile(), "frameWidth=900\nframeHeight=600\nptreeVisi=1\nprojFile=" +
                                                           project + "/Shop.tpf\nprojDir=" + project + "\n"));
    harness.Start();
    harness.App().SetDiagramKind(2, false);
    harness.App().projectTree->ExpandAll();
    AX_TheMainFrame->Raise();
    // Repeated flushes let pending layout and paint events run before the window's picture is
    // taken.
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_TRUE(SaveWindowPicture(*AX_TheMainFrame, "main-window"));
    harness.Stop();
}
