// The options dialog: every page filled from and written to the settings record, its checks, and repository creation.
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/options/OptionsDialog.h"
#include "dialogs/options/OptionsProjectPanel.h"

#include "DiagramTestSupport.h"
#include "diagram/document/DiagramRec.h"
#include "model/settings/ConfigRec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace
{
// Builds a record with the fields the dialog edits set to distinct values. Tests compare against a
// fresh call rather than the fixture's record, because OK writes its results into that record.
AX_ConfigRec SampleRecord()
{
    AX_ConfigRec rec;
    // Built from UTF-8 so that the non-ASCII name does not depend on the source or locale
    // encoding, and the round trip through a text field is checked with it.
    rec.userName = wxString::FromUTF8("Jürgen");
    rec.company = "Tessaron";
    rec.projFolder = "/home/u/projects";
    rec.projFile = "/home/u/projects/Shop/Shop.tpf";
    rec.projDir = "/home/u/projects/Shop";
    rec.sourceDir = "/home/u/projects/Shop/src";
    rec.repository = "/home/u/projects/Shop/Shop";
    rec.backgroundCol = "255,255,255";
    rec.elemFrameCol = "0,0,0";
    rec.elemFillCol = "255,255,204";
    rec.noteFillCol = "255,255,153";
    rec.packFillCol = "204,204,255";
    rec.statFillCol = "204,255,204";
    rec.compFillCol = "255,204,204";
    rec.messageCol = "0,0,128";
    rec.useFocs = true;
    // Clearing the snap-to-grid box stores 0 here (see the first test).
    rec.gridStyle = 1;
    rec.gridSpacing = 10;
    rec.exportExt = "png";
    rec.exportDir = "/home/u/export";
    // Shown as "Java". The choice index is one less than the stored number, so picking index 2
    // stores 3.
    rec.geneLang = 2;
    rec.suppCImp = false;
    rec.geneMark = true;
    rec.cppExt = "cpp";
    rec.editor = "/usr/bin/gedit";
    rec.macros = "WXDLLEXPORT\nAPI";
    return rec;
}

// Looks a text field up by window name. The result is null when no window has that name or the
// window is of another kind, so callers that may miss assert first.
AX_TextCtrl* Field(wxWindow* dialog, const char* name)
{
    return dynamic_cast<AX_TextCtrl*>(NamedChild(dialog, name));
}

class OptionsDialogTest : public ::testing::Test
{
protected:
    // AX_Dialog::LastPage is a static shared by all dialogs and set on OK. It is reset around each
    // test so that one test's OK cannot change the page the next dialog opens on.
    void SetUp() override { AX_Dialog::LastPage = 0; }
    void TearDown() override { AX_Dialog::LastPage = 0; }

    // Declared before scoped, so it is built first and outlives it. It collects shown messages in
    // shown and takes yes/no answers from yesNo.
    ScriptedPrompt prompt;
    AX_ScopedPrompt scoped{prompt};
    // The dialogs under test read this when built and write it on OK.
    AX_ConfigRec record = SampleRecord();
};

// The text fields by settings key, with the record field they edit.
const std::pair<const char*, wxString AX_ConfigRec::*> kTextFields[] = {
    {"userName", &AX_ConfigRec::userName},
    {"company", &AX_ConfigRec::company},
    {"projFolder", &AX_ConfigRec::projFolder},
    {"projDir", &AX_ConfigRec::projDir},
    {"sourceDir", &AX_ConfigRec::sourceDir},
    {"repository", &AX_ConfigRec::repository},
    {"backgroundCol", &AX_ConfigRec::backgroundCol},
    {"elemFrameCol", &AX_ConfigRec::elemFrameCol},
    {"elemFillCol", &AX_ConfigRec::elemFillCol},
    {"noteFillCol", &AX_ConfigRec::noteFillCol},
    {"packFillCol", &AX_ConfigRec::packFillCol},
    {"statFillCol", &AX_ConfigRec::statFillCol},
    {"compFillCol", &AX_ConfigRec::compFillCol},
    {"messageCol", &AX_ConfigRec::messageCol},
    {"exportExt", &AX_ConfigRec::exportExt},
    {"exportDir", &AX_ConfigRec::exportDir},
    {"cppExt", &AX_ConfigRec::cppExt},
    {"editor", &AX_ConfigRec::editor},
};

// What the test types into a field: another colour, or one more letter.
wxString Typed(const wxString& key, const wxString& shown)
{
    // Colours get a new valid triple, because appending a letter would fail the colour check and
    // the dialog would refuse OK. Other fields get one more letter, e.g. "Tessaron" becomes
    // "Tessaronx".
    return key.EndsWith("Col") ? wxString("1,2,3") : shown + "x";
}

TEST_F(OptionsDialogTest, EveryFieldShowsAndStoresItsSetting)
{
    AX_OptionsDialog dialog(nullptr, record);
    EXPECT_EQ(dialog.GetTitle(), "Options");
    // Five pages, indexed 0 to 4.
    ASSERT_EQ(dialog.GetNotebook()->GetPageCount(), 5u);
    // Checks that each field shows its setting, then changes it so that the write-back on OK can
    // be seen field by field.
    for (const auto& [key, field] : kTextFields)
    {
        AX_TextCtrl* text = Field(&dialog, key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_EQ(text->GetValue(), record.*field) << key;
        text->ChangeValue(Typed(key, record.*field));
    }
    // The second static text of page 1 names the project from projFile: "Shop" here, and nothing
    // after the prefix when projFile is empty (see the language test).
    EXPECT_EQ(NthChild<wxStaticText>(dialog.GetNotebook()->GetPage(1), 1)->GetLabel(), "Project : Shop");
    EXPECT_EQ(dynamic_cast<wxChoice*>(NamedChild(&dialog, "geneLang"))->GetStringSelection(), "Java");
    dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "useFocs"))->SetValue(false);
    dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "snapToGrid"))->SetValue(false);
    // Found by its label text instead of a window name.
    dynamic_cast<wxCheckBox*>(LabelledChild(&dialog, "Support C import"))->SetValue(true);
    dynamic_cast<wxChoice*>(NamedChild(&dialog, "geneLang"))->SetSelection(2);
    // Shown so that the pictures hold a laid-out window.
    dialog.Show();
    SaveDialogPicture(dialog, "options-general");
    // Visits pages 1 to 4 and leaves page 4 selected, which OK then records in LastPage.
    for (int page = 1; page < 5; ++page)
    {
        dialog.GetNotebook()->SetSelection(page);
        SaveDialogPicture(dialog, "options-" + dialog.GetNotebook()->GetPageText(page).Lower().ToStdString());
    }
    // A fresh sample, since OK overwrites record.
    const AX_ConfigRec before = SampleRecord();
    Press(dialog, wxID_OK);
    ASSERT_EQ(dialog.GetReturnCode(), wxID_OK);
    for (const auto& [key, field] : kTextFields)
    {
        EXPECT_EQ(record.*field, Typed(key, before.*field)) << key;
    }
    EXPECT_FALSE(record.useFocs);
    // The cleared snap box stores gridStyle 0. The untouched generate-mark box keeps true, and
    // choice index 2 stores 3.
    EXPECT_EQ(record.gridStyle, 0);
    EXPECT_TRUE(record.suppCImp);
    EXPECT_TRUE(record.geneMark);
    EXPECT_EQ(record.geneLang, 3);
    EXPECT_EQ(record.projFile, before.projFile); // shown only
    EXPECT_EQ(AX_Dialog::LastPage, 4);
    // A dialog without that page opens on its first.
    AX_DiagramRec diagramRecord;
    // LastPage is still 4 here, so this checks the fallback for a dialog with fewer pages.
    AX_DiagramDialog smaller(nullptr, "Class Diagram", nullptr, diagramRecord);
    EXPECT_EQ(smaller.GetNotebook()->GetSelection(), 0);
}

TEST_F(OptionsDialogTest, CancelKeepsTheRecord)
{
    AX_OptionsDialog dialog(nullptr, record);
    Field(&dialog, "userName")->ChangeValue("Other");
    // OK would refuse this spacing, but Cancel takes nothing and so checks nothing.
    Field(&dialog, "gridSpacing")->ChangeValue("abc");
    dialog.GetNotebook()->SetSelection(3);
    Press(dialog, wxID_CANCEL);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(record.userName, SampleRecord().userName);
    // Cancel does not record page 3 as the last page.
    EXPECT_EQ(AX_Dialog::LastPage, 0);
}

TEST_F(OptionsDialogTest, GridSpacingShowsAndTakesOnlyWhatTheGridCanUse)
{
    // Each case holds the stored spacing, what the field shows for it, the text typed, and what OK
    // stores.
    struct Case
    {
        int stored;
        const char* shown;
        const char* typed;
        int expected; // 0: refused, the dialog stays open
    };
    // Traced: stored 0 shows "0", and an empty field then stores 10. Stored 51 or -1 shows "10".
    // 50 is taken, but 75, 0, -3 and "abc" are refused. " 7 px" stores 7, so leading blanks and
    // trailing text are dropped.
    const Case cases[] = {
        {0, "0", "", 10},   {51, "10", "12", 12}, {-1, "10", "50", 50}, {10, "10", "75", 0},
        {10, "10", "0", 0}, {10, "10", "-3", 0},  {10, "10", "abc", 0}, {10, "10", " 7 px", 7},
    };
    for (const Case& c : cases)
    {
        record.gridSpacing = c.stored;
        // Cleared per case because a refusal must show exactly one message.
        prompt.shown.clear();
        AX_OptionsDialog dialog(nullptr, record);
        AX_TextCtrl* spacing = Field(&dialog, "gridSpacing");
        EXPECT_EQ(spacing->GetValue(), c.shown) << c.stored;
        spacing->ChangeValue(c.typed);
        Press(dialog, wxID_OK);
        if (c.expected == 0)
        {
            // No return code is set: the refusal keeps the dialog open and leaves record
            // unchanged.
            EXPECT_EQ(dialog.GetReturnCode(), 0) << c.typed;
            EXPECT_EQ(record.gridSpacing, c.stored) << c.typed;
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0], "The grid spacing must be a whole number from 1 to 50.");
            // The refusal turns the notebook to page 3.
            EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 3);
        }
        else
        {
            EXPECT_EQ(record.gridSpacing, c.expected) << c.typed;
        }
    }
}

TEST_F(OptionsDialogTest, ColoursThatDoNotParseKeepEveryFieldUnchanged)
{
    // A word, too few parts, a part above 255, too many parts, a negative part, and nothing at
    // all.
    for (const char* bad : {"red", "1,2", "300,0,0", "1,2,3,4", "-1,0,0", ""})
    {
        prompt.shown.clear();
        AX_OptionsDialog dialog(nullptr, record);
        // Changed alongside the bad colour, to show that the refusal takes none of the fields.
        Field(&dialog, "userName")->ChangeValue("New name");
        Field(&dialog, "noteFillCol")->ChangeValue(bad);
        Press(dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), 0) << bad;
        EXPECT_EQ(record.noteFillCol, SampleRecord().noteFillCol);
        EXPECT_EQ(record.userName, SampleRecord().userName); // nothing half-taken
        ASSERT_EQ(prompt.shown.size(), 1u);
        // The message names the field by its label, "Note fill".
        EXPECT_TRUE(prompt.shown[0].StartsWith("The colour \"Note fill\"")) << prompt.shown[0];
    }
    AX_OptionsDialog dialog(nullptr, record);
    // Blanks around the numbers are accepted, and the text is stored as typed, blanks included.
    Field(&dialog, "noteFillCol")->ChangeValue(" 0, 128 ,255");
    Press(dialog, wxID_OK);
    EXPECT_EQ(record.noteFillCol, " 0, 128 ,255");
}

TEST_F(OptionsDialogTest, TabOrderAndEnablingFollowTheirRules)
{
    AX_OptionsDialog dialog(nullptr, record);
    // Note fill is shown fourth but reached last with Tab.
    std::vector<wxString> order;
    // In wxWidgets the children list is kept in tab order, so this reads the order that Tab moves
    // through.
    for (wxWindow* child : dialog.GetNotebook()->GetPage(2)->GetChildren())
        if (dynamic_cast<AX_TextCtrl*>(child))
            order.push_back(child->GetName());
    const std::vector<wxString> expected = {"backgroundCol", "elemFrameCol", "elemFillCol", "packFillCol",
                                            "statFillCol",   "compFillCol",  "messageCol",  "noteFillCol"};
    EXPECT_EQ(order, expected);
    dialog.GetNotebook()->SetSelection(2);
    dialog.Show();
    // Positions are read after Settle so that the shown page has been laid out.
    Settle();
    // Placed above the message colour although it comes last in tab order.
    EXPECT_LT(Field(&dialog, "noteFillCol")->GetPosition().y, Field(&dialog, "messageCol")->GetPosition().y);

    // With snapping off the spacing still starts enabled; the box then rules it.
    record.gridStyle = 0;
    AX_OptionsDialog snapOff(nullptr, record);
    auto* snap = dynamic_cast<wxCheckBox*>(NamedChild(&snapOff, "snapToGrid"));
    AX_TextCtrl* spacing = Field(&snapOff, "gridSpacing");
    EXPECT_TRUE(spacing->IsEnabled());
    // SetValue emits no event in wxWidgets, so the click is sent by hand. The same event serves
    // both times because the handler goes by the box's state, not the event.
    wxCommandEvent click(wxEVT_CHECKBOX, 6007);
    snap->SetValue(true);
    snap->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(spacing->IsEnabled());
    snap->SetValue(false);
    snap->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(spacing->IsEnabled());
}

TEST_F(OptionsDialogTest, LanguagesOutsideTheChoiceAreKept)
{
    // Each case holds the stored language, the choice text shown, the index picked, and the value
    // stored on OK.
    struct Case
    {
        int stored;
        const char* shown;
        int picked; // -1: none
        int expected;
    };
    // 3 shows "C#". 4 and 0 lie outside the choice, show nothing and are stored back unchanged.
    // Picking index 0 replaces 4 with 1.
    const Case cases[] = {{3, "C#", -1, 3}, {4, "", -1, 4}, {0, "", -1, 0}, {4, "", 0, 1}};
    for (const Case& c : cases)
    {
        record.geneLang = c.stored;
        AX_OptionsDialog dialog(nullptr, record);
        auto* language = dynamic_cast<wxChoice*>(NamedChild(&dialog, "geneLang"));
        EXPECT_EQ(language->GetStringSelection(), c.shown) << c.stored;
        if (c.picked >= 0)
            language->SetSelection(c.picked);
        Press(dialog, wxID_OK);
        EXPECT_EQ(record.geneLang, c.expected) << c.stored;
    }
    // Without a project file the label keeps only its prefix.
    record.projFile.clear();
    AX_OptionsDialog noProject(nullptr, record);
    EXPECT_EQ(NthChild<wxStaticText>(noProject.GetNotebook()->GetPage(1), 1)->GetLabel(), "Project : ");
}

TEST_F(OptionsDialogTest, CreateRepositoryAsksAndReports)
{
    TempDir dir;
    // Repository base path. Each case removes base.inx and base.rep first and is judged by the
    // index file.
    const std::string base = dir.File("Shop");
    // A folder that cannot be written, whoever runs the test: a plain file.
    const std::string notAFolder = dir.File("plain");
    ASSERT_TRUE(WriteFileBytes(notAFolder, "x"));
    struct Case
    {
        std::string path;
        bool existing;
        std::deque<bool> answers;
        std::vector<wxString> messages;
        bool emptied; // the index file is empty afterwards
    };
    // Declining the first question stops at once. With an index already there, a second question
    // guards the overwrite. A path beneath a plain file fails after the yes, and a blank path is
    // still asked about before it is turned down.
    const Case cases[] = {
        {base,
         false,
         {false},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?"},
         false},
        {base,
         false,
         {true},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
          "Element repository created."},
         true},
        {base,
         true,
         {true, false},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
          "Element repository exists!.\nAll existing data will disappear.\nAre you sure to overwrite it?"},
         false},
        {base,
         true,
         {true, true},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
          "Element repository exists!.\nAll existing data will disappear.\nAre you sure to overwrite it?",
          "Element repository created."},
         true},
        {notAFolder + "/Shop",
         false,
         {true},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
          "Creating repository failed."},
         false},
        {"  ",
         false,
         {true},
         {"Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
          "Cannot create element repository."},
         false},
    };
    for (const Case& c : cases)
    {
        // Removes the previous case's leftovers. std::remove just fails when a file is absent.
        std::remove((base + ".inx").c_str());
        std::remove((base + ".rep").c_str());
        if (c.existing)
        {
            ASSERT_TRUE(WriteFileBytes(base + ".inx", "old index"));
        }
        prompt.shown.clear();
        // Answers handed out to the yes/no questions in order.
        prompt.yesNo = c.answers;
        AX_OptionsDialog dialog(nullptr, record);
        // Typed but not saved: the button acts on the field's current text.
        Field(&dialog, "repository")->ChangeValue(c.path);
        wxCommandEvent click(wxEVT_BUTTON, AX_OptionsProjectPanel::kCreateId);
        // The click goes to the button's own handler, as a real press would.
        dialog.FindWindow(AX_OptionsProjectPanel::kCreateId)->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(prompt.shown, c.messages) << c.path;
        // The old index survives only when it existed and was not overwritten. With no old index,
        // the file never holds that content.
        const bool oldIndexKept = c.existing && !c.emptied;
        EXPECT_EQ(ReadFileBytes(base + ".inx") == "old index", oldIndexKept) << c.path;
        // The setting itself changes only through OK.
        Press(dialog, wxID_CANCEL);
        EXPECT_EQ(record.repository, SampleRecord().repository);
    }
}
} // namespace
