// Start-up and shutdown: the settings file is written at exit, restored at the next start, and a damaged one is kept.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/SymbolTable.h"

#include <gtest/gtest.h>
#include <wx/laywin.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <sys/stat.h>

namespace
{

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

TEST(StartupTest, FreshStartShowsTheMainWindowAndWritesSettingsAtExit)
{
    AppHarness harness;
    harness.Start();
    AX_App& app = harness.App();
    ASSERT_NE(AX_TheMainFrame, nullptr);
    EXPECT_TRUE(AX_TheMainFrame->IsShown());
    EXPECT_EQ(AX_TheMainFrame->GetTitle(), "Tessaron");
    wxMenuBar* bar = AX_TheMainFrame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    const char* titles[] = {"&File", "&Edit", "&View", "&Tools", "&Help"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(app.diagramKind, 0);
    ASSERT_NE(app.symbolTable, nullptr);
    EXPECT_EQ(app.symbolTable->GetCount(), 0u);
    EXPECT_EQ(app.currentPalette, app.palettes[7]);
    EXPECT_TRUE(app.currentPalette->IsShown());
    EXPECT_EQ(app.currentPalette->GetCurrentTool(), AX_TOOL_POINTER);
    wxToolBar* tools = AX_TheMainFrame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(tools->GetToolEnabled(wxID_COPY));
    EXPECT_FALSE(tools->GetToolEnabled(AX_ID_ZOOM_IN));
    EXPECT_EQ(AX_TheMainFrame->GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_FALSE(Exists(harness.SettingsFile())) << "written before exit";
    // The geometry is taken when the frame closes.
    AX_TheMainFrame->SetSize(wxSize(700, 500));
    AppHarness::Flush();
    harness.Stop();
    const std::string settings = ReadFileBytes(harness.SettingsFile());
    EXPECT_NE(settings.find("frameWidth=700"), std::string::npos) << settings;
    EXPECT_NE(settings.find("frameHeight=500"), std::string::npos) << settings;
    EXPECT_NE(settings.find("ptreeVisi="), std::string::npos);
    EXPECT_TRUE(harness.prompt.texts.empty());
}

TEST(StartupTest, SecondStartRestoresGeometryAndTreeVisibility)
{
    AppHarness harness;
    for (bool visible : {false, true})
    {
        ASSERT_TRUE(WriteFileBytes(harness.SettingsFile(), std::string("frameX=300\nframeY=200\nframeWidth=770\n"
                                                                       "frameHeight=560\nptreeVisi=") +
                                                               (visible ? "1" : "0") + "\n"));
        harness.Start();
        AX_App& app = harness.App();
        EXPECT_EQ(AX_TheMainFrame->GetSize(), wxSize(770, 560));
        ASSERT_NE(app.treeSash, nullptr);
        EXPECT_EQ(app.treeSash->IsShown(), visible);
        EXPECT_EQ(AX_TheMainFrame->GetMenuBar()->IsChecked(AX_ID_SHOW_PROJECT_TREE), visible);
        harness.Stop();
        const std::string settings = ReadFileBytes(harness.SettingsFile());
        EXPECT_NE(settings.find("frameWidth=770"), std::string::npos) << settings;
        EXPECT_NE(settings.find("frameHeight=560"), std::string::npos) << settings;
        EXPECT_NE(settings.find(visible ? "ptreeVisi=1" : "ptreeVisi=0"), std::string::npos) << settings;
    }
}

// A line with an empty key is damage like any other, told once by us and
// never asserted on (the test main turns a toolkit assertion into a failure).
TEST(StartupTest, DamagedSettingsStartWithDefaultsAndAreKeptUntilExit)
{
    for (const std::string damaged :
         {"frameWidth=1234\n@@@ this is not a settings file @@@\n[unclosed\n", "frameWidth=1234\n=x\n"})
    {
        SCOPED_TRACE(damaged);
        AppHarness harness;
        ASSERT_TRUE(WriteFileBytes(harness.SettingsFile(), damaged));
        harness.Start();
        ASSERT_EQ(harness.prompt.texts.size(), 1u);
        EXPECT_NE(harness.prompt.texts[0].find("settings file is damaged"), wxString::npos);
        EXPECT_EQ(AX_TheConfigHandler.frameWidth, AX_ConfigHandler().frameWidth);
        EXPECT_EQ(ReadFileBytes(harness.SettingsFile()), damaged);
        harness.Stop();
        const std::string settings = ReadFileBytes(harness.SettingsFile());
        EXPECT_EQ(settings.find("@@@"), std::string::npos);
        EXPECT_EQ(settings.find("\n=x"), std::string::npos);
        EXPECT_NE(settings.find("frameWidth="), std::string::npos);
        EXPECT_EQ(harness.prompt.texts.size(), 1u);
    }
}

// A failed assertion of the toolkit reaches the program, which writes it to
// the standard error output and goes on; no box asks the user (one would
// wait here for an answer that never comes).
TEST(StartupTest, FailedToolkitAssertionIsLoggedNotAsked)
{
    ASSERT_NE(dynamic_cast<AX_App*>(wxTheApp), nullptr);
    // The toolkit's own handler, as the program runs with it (the test main
    // puts one of its own in its place).
    const wxAssertHandler_t testHandler = wxSetAssertHandler(nullptr);
    wxSetDefaultAssertHandler();
    testing::internal::CaptureStderr();
    wxFAIL_MSG("probe of the handler");
    const std::string logged = testing::internal::GetCapturedStderr();
    wxSetAssertHandler(testHandler);
    EXPECT_NE(logged.find("Tessaron: assertion"), std::string::npos) << logged;
    EXPECT_NE(logged.find("probe of the handler"), std::string::npos) << logged;
}

// A project that was moved or deleted is not brought back at the old place.
TEST(StartupTest, MissingProjectFolderIsNotRecreated)
{
    AppHarness harness;
    const std::string gone = harness.Folder().File("Gone");
    ASSERT_TRUE(WriteFileBytes(harness.SettingsFile(), "projFile=" + gone + "/Gone.tpf\nprojDir=" + gone + "\n"));
    harness.Start();
    EXPECT_FALSE(Exists(gone));
    EXPECT_EQ(harness.prompt.texts, std::vector<wxString>{"Cannot change to project directory."});
    harness.Stop();
    EXPECT_FALSE(Exists(gone));
}
