// The diagram properties dialog: sizes, the custom paths, renaming through the record, OK and Cancel.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/diagram/DiagramDialog.h"

#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/notebook.h>

namespace
{
// The index counts text fields in the order of the enum below, across both pages.
AX_TextCtrl* Text(wxWindow* dialog, int index)
{
    return NthChild<AX_TextCtrl>(dialog, index);
}

// Order of the text fields on the two pages.
enum
{
    kName,
    kWidth,
    kHeight,
    kNotes,
    kRepository,
    kExport
};

class DiagramDialogTest : public ::testing::Test
{
protected:
    // The settings' repository is global, so it is saved, set to the path the record also holds,
    // and restored in TearDown.
    void SetUp() override
    {
        savedRepository = AX_TheConfigHandler.repository;
        AX_TheConfigHandler.repository = "/projects/shop/shop";
        record.name = "Orders";
        record.exportPath = "/out/Orders.png";
        record.repositoryPath = "/projects/shop/shop";
    }
    void TearDown() override { AX_TheConfigHandler.repository = savedRepository; }

    // Runs the dialog on record through the property editor, acting inside it.
    bool Run(const std::function<void(wxDialog&)>& act)
    {
        WhenModal([&](wxDialog& dialog) { act(dialog); });
        return fixture.dialogs.ShowDiagramDialog(fixture.document->GetAXDiagram(), record);
    }

    DialogFixture fixture;
    AX_DiagramRec record;
    wxString savedRepository;
};

// A size the diagram cannot take is refused with a box naming the field, and
// the dialog stays open with the record untouched; a size in range is stored.
TEST_F(DiagramDialogTest, SizesOutsideTheRangeAreRefusedWithAReason)
{
    struct Case
    {
        const char* width;
        const char* height;
        const char* refusal; // null: taken
        int32_t storedWidth;
        int32_t storedHeight;
    };
    const char* const badWidth = "The width must be a whole number from 1 to 10000.";
    const char* const badHeight = "The height must be a whole number from 1 to 10000.";
    // A leading space, a trailing "px" and a leading "+" are all accepted; empty, zero, negative,
    // text and overflowing values are each refused for the first bad field.
    const Case cases[] = {{"0", "1100", badWidth, 0, 0},
                          {"10001", "1100", badWidth, 0, 0},
                          {"", "1100", badWidth, 0, 0},
                          {"800", "99999", badHeight, 0, 0},
                          {"800", "-5", badHeight, 0, 0},
                          {"800", "abc", badHeight, 0, 0},
                          {"800", "99999999999", badHeight, 0, 0},
                          {" 1200", "10000", nullptr, 1200, 10000},
                          {"12px", "+7", nullptr, 12, 7}};
    for (const Case& c : cases)
    {
        // The record is reset each time so an unchanged 640 by 480 shows a refusal stored nothing.
        record.width = 640;
        record.height = 480;
        fixture.documents.prompt.shown.clear();
        const bool ok = Run([&](wxDialog& dialog) {
            Text(&dialog, kWidth)->ChangeValue(c.width);
            Text(&dialog, kHeight)->ChangeValue(c.height);
            Press(dialog, wxID_OK);
            if (!c.refusal)
                return;
            // A refused OK leaves the dialog open, so it is cancelled here to let Run return.
            EXPECT_TRUE(dialog.IsShown()) << c.width << " x " << c.height;
            Press(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(ok, c.refusal == nullptr) << c.width << " x " << c.height;
        if (c.refusal)
        {
            ASSERT_EQ(fixture.documents.prompt.shown.size(), 1u) << c.width << " x " << c.height;
            EXPECT_EQ(fixture.documents.prompt.shown[0], c.refusal);
            EXPECT_EQ(record.width, 640);
            EXPECT_EQ(record.height, 480);
        }
        else
        {
            EXPECT_TRUE(fixture.documents.prompt.shown.empty()) << c.width << " x " << c.height;
            EXPECT_EQ(record.width, c.storedWidth) << c.width;
            EXPECT_EQ(record.height, c.storedHeight) << c.height;
        }
    }
    // A stored size out of range shows the default.
    record.width = 0;
    Run([&](wxDialog& dialog) {
        EXPECT_EQ(Text(&dialog, kWidth)->GetValue(), "800");
        Press(dialog, wxID_CANCEL);
    });
}

// Escape cancels; Return in a one-line field confirms.
TEST_F(DiagramDialogTest, TypedFieldsReachTheRecordOnOkOnly)
{
    // Escape closes with false and the typed name is dropped.
    EXPECT_FALSE(Run([&](wxDialog& dialog) {
        AX_TextCtrl* name = Text(&dialog, kName);
        name->ChangeValue("Changed");
        PressKey(*name, WXK_ESCAPE);
    }));
    EXPECT_EQ(record.name, "Orders");

    EXPECT_TRUE(Run([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Class Diagram");
        AX_TextCtrl* name = Text(&dialog, kName);
        name->SelectAll();
        TypeInto(*name, "Billing");
        Text(&dialog, kNotes)->ChangeValue(wxString::FromUTF8("Zwei Zeilen\nmit Umlauten: äöü"));
        auto* hide = dynamic_cast<wxCheckBox*>(LabelledChild(&dialog, "Hide details"));
        ASSERT_NE(hide, nullptr);
        hide->SetValue(true);
        SaveDialogPicture(dialog, "diagram-dialog-general");
        // Return in the name field closes with true, storing the name, the notes with their line
        // break and umlauts, and the hidden details.
        TypeInto(*name, "\n"); // Return in a one-line field is OK
    }));
    EXPECT_EQ(record.name, "Billing");
    EXPECT_TRUE(record.hideDetails);
    EXPECT_EQ(record.documentation, wxString::FromUTF8("Zwei Zeilen\nmit Umlauten: äöü"));
}

TEST_F(DiagramDialogTest, BadNamesKeepTheDialogOpen)
{
    // Each of the four bad names gives one message box, hence four in all.
    for (const char* bad : {"", "  ", "../elsewhere", ".."})
    {
        EXPECT_FALSE(Run([&](wxDialog& dialog) {
            Text(&dialog, kName)->ChangeValue(bad);
            Press(dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsShown()) << bad;
            Press(dialog, wxID_CANCEL);
        }));
        EXPECT_EQ(record.name, "Orders");
    }
    EXPECT_EQ(fixture.documents.prompt.shown.size(), 4u);
}

TEST_F(DiagramDialogTest, CustomPathsFollowTheirBoxes)
{
    record.useDefaultRepository = false;
    record.repositoryPath = "/own/repo";
    record.useDefaultExport = false;
    EXPECT_TRUE(Run([&](wxDialog& dialog) {
        auto* notebook = NthChild<wxNotebook>(&dialog, 0);
        notebook->SetSelection(1);
        // 6012 and 6013 are the check boxes of the custom repository and export paths.
        auto* customRepository = dynamic_cast<wxCheckBox*>(dialog.FindWindow(6012));
        auto* customExport = dynamic_cast<wxCheckBox*>(dialog.FindWindow(6013));
        AX_TextCtrl* repository = Text(&dialog, kRepository);
        AX_TextCtrl* exported = Text(&dialog, kExport);
        EXPECT_EQ(repository->GetValue(), "/own/repo");
        EXPECT_TRUE(repository->IsEnabled());
        SaveDialogPicture(dialog, "diagram-dialog-details");

        // Unchecked: the settings' repository at once; checked again it stays editable.
        customRepository->SetValue(false);
        wxCommandEvent click(wxEVT_CHECKBOX, 6012);
        customRepository->GetEventHandler()->ProcessEvent(click);
        // Unchecking puts the settings' repository in at once and disables the field.
        EXPECT_EQ(repository->GetValue(), "/projects/shop/shop");
        EXPECT_FALSE(repository->IsEnabled());
        customRepository->SetValue(true);
        customRepository->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(repository->IsEnabled());
        // Checking again enables the field but keeps the settings' path instead of bringing back
        // "/own/repo".
        EXPECT_EQ(repository->GetValue(), "/projects/shop/shop");

        // An edited export path is given up when its box is unchecked.
        exported->ChangeValue("/tmp/typed.png");
        customExport->SetValue(false);
        wxCommandEvent exportClick(wxEVT_CHECKBOX, 6013);
        customExport->GetEventHandler()->ProcessEvent(exportClick);
        // The export field falls back to the record's path, dropping the typed one.
        EXPECT_EQ(exported->GetValue(), "/out/Orders.png");
        Press(dialog, wxID_OK);
    }));
    EXPECT_FALSE(record.useDefaultRepository);
    // The repository box was left checked, so the record stays custom but takes the settings' path
    // that was shown.
    EXPECT_EQ(record.repositoryPath, "/projects/shop/shop");
    EXPECT_TRUE(record.useDefaultExport);
    EXPECT_EQ(record.exportPath, "/out/Orders.png");
    // OK on the second page records it as the last page; it is reset at the end for other tests.
    EXPECT_EQ(AX_Dialog::LastPage, 1);

    // Both defaults: both fields disabled when it opens.
    record.useDefaultRepository = record.useDefaultExport = true;
    Run([&](wxDialog& dialog) {
        EXPECT_FALSE(Text(&dialog, kRepository)->IsEnabled());
        EXPECT_FALSE(Text(&dialog, kExport)->IsEnabled());
        Press(dialog, wxID_CANCEL);
    });
    AX_Dialog::LastPage = 0;
}

TEST_F(DiagramDialogTest, DoubleClickOnTheBackgroundRenamesTheDiagram)
{
    AX_DiagramView* view = fixture.document->GetDiagramView();
    ASSERT_NE(view, nullptr);
    // The diagram is saved first so the rename has a file to act on; OK must leave a file named
    // after the new name, the width applied and the document marked modified.
    ASSERT_TRUE(fixture.document->Save());
    WhenModal([&](wxDialog& dialog) {
        Text(&dialog, kName)->ChangeValue("Renamed");
        Text(&dialog, kWidth)->ChangeValue("640");
        Press(dialog, wxID_OK);
    });
    view->EditDiagramProperties();
    EXPECT_EQ(wxFileName(fixture.document->GetFilename()).GetName(), "Renamed");
    EXPECT_EQ(fixture.document->GetAXDiagram()->GetWidth(), 640);
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_TRUE(wxFileName::FileExists(fixture.documents.dir.File("Renamed.tsc")));
}
} // namespace
