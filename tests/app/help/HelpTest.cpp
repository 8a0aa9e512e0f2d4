// Help Contents: the book the build packs is found and shown; a missing book is told, naming where it belongs.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/help/HelpBook.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/sstream.h>

#include <memory>

TEST(HelpTest, ContentsShowTheBookOrTellWhereToInstallIt)
{
    AppHarness harness;
    harness.Start();
    // Nowhere to be found: an empty installation folder, and none beside the test.
    AX_TheConfigHandler.instDir = harness.Folder().Path();
    if (!AX_FindHelpBook(AX_TheConfigHandler.instDir).empty())
        GTEST_SKIP() << "a help book is installed on this machine";
    AppHarness::Command(wxID_HELP_CONTENTS);
    ASSERT_EQ(harness.prompt.texts.size(), 1u);
    EXPECT_EQ(harness.prompt.texts[0], AX_MissingHelpBookText());
    EXPECT_EQ(harness.prompt.texts[0].Find("build"), wxNOT_FOUND);

    AX_TheConfigHandler.instDir = TESSARON_HELP_DIR;
    AppHarness::Command(wxID_HELP_CONTENTS);
    EXPECT_EQ(harness.prompt.texts.size(), 1u);
    wxHtmlHelpController* help = harness.App().GetHelpController();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetFrame(), nullptr);
    EXPECT_TRUE(help->GetFrame()->IsShown());
    const wxHtmlBookRecArray& books = help->GetHelpWindow()->GetData()->GetBookRecArray();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].GetTitle(), "Tessaron Help");
    // Every page of the contents is in the book.
    const wxHtmlHelpDataItems& contents = help->GetHelpWindow()->GetData()->GetContentsArray();
    EXPECT_GE(contents.size(), 5u);
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    SaveWindowPicture(*help->GetFrame(), "help-window");
    // Asked again, the book is not read twice.
    AppHarness::Command(wxID_HELP_CONTENTS);
    EXPECT_EQ(help->GetHelpWindow()->GetData()->GetBookRecArray().size(), 1u);
    help->GetFrame()->Close(true);
    harness.Stop();
}

// The book's start page says what F2 does where, as the keys do: it saves
// every diagram, except in the project tree, where it renames.
TEST(HelpTest, GettingStartedTellsWhereF2Renames)
{
    if (!wxFileSystem::HasHandlerForPath("Tessaron.htb#zip:index.html"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem files;
    const std::unique_ptr<wxFSFile> page(files.OpenFile(wxString(TESSARON_HELP_DIR) + "/Tessaron.htb#zip:index.html"));
    ASSERT_TRUE(page);
    wxStringOutputStream text;
    page->GetStream()->Read(text);
    wxString flat = text.GetString();
    flat.Replace("\n", " ");
    EXPECT_NE(flat.Find("F2 saves all open diagrams, except while the project tree has the focus: there F2 renames "
                        "the selected package or diagram."),
              wxNOT_FOUND);
}
