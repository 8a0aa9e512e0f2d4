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

namespace
{
// A page of the book the build packs, its lines joined by spaces; empty
// when the book lacks it.
wxString BookPage(const wxString& name)
{
    if (!wxFileSystem::HasHandlerForPath("Tessaron.htb#zip:" + name))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem files;
    const std::unique_ptr<wxFSFile> page(files.OpenFile(wxString(TESSARON_HELP_DIR) + "/Tessaron.htb#zip:" + name));
    if (!page)
        return wxString();
    wxStringOutputStream text;
    page->GetStream()->Read(text);
    wxString flat = text.GetString();
    flat.Replace("\n", " ");
    return flat;
}
} // namespace

// The book's start page says what F2 does where, as the keys do: it saves
// every diagram, except in the project tree, where it renames.
TEST(HelpTest, GettingStartedTellsWhereF2Renames)
{
    const wxString flat = BookPage("index.html");
    ASSERT_FALSE(flat.empty());
    EXPECT_NE(flat.Find("F2 saves all open diagrams, except while the project tree has the focus: there F2 renames "
                        "the selected package or diagram."),
              wxNOT_FOUND);
}

// Library headers stop an import at their export and override macros until
// they are listed in the options: the code page says where, by the field's
// own name, with examples; the index leads there.
TEST(HelpTest, CodePageTellsThatLibraryHeadersNeedMacrosToBeIgnored)
{
    const wxString page = BookPage("code.html");
    ASSERT_FALSE(page.empty());
    for (const char* words : {"Macros to be ignored", "wxOVERRIDE", "WXDLLIMPEXP_BASE", "<i>Tools &gt; Options</i>"})
        EXPECT_NE(page.Find(words), wxNOT_FOUND) << words;
    EXPECT_NE(BookPage("index.hhk").Find("code.html#macros"), wxNOT_FOUND);
}
