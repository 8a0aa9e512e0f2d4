// The actor dialog on a shared actor: the repository record follows OK and undo; "rep" rebinds the working copy.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/nodes/ActorShape.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

namespace
{
// Builds the record stored for an actor: its stereotype is "actor" and its documentation is the
// name plus " words", so "Clerk" gets "Clerk words", which the rep test later reads back from the
// dialog.
AX_ElementData Actor(const char* name)
{
    AX_ElementData data = DialogFixture::ElementData(AX_KindActor, name);
    data.stereotype = "actor";
    data.documentation = wxString(name) + " words";
    return data;
}

struct SharedActorTest : public ::testing::Test
{
    SharedActorTest()
    {
        // Each test gets a fresh repository; base is its path, which StoredName and
        // RepositoryBytes read directly.
        base = fixture.UseNewRepository();
        clerk = DialogFixture::StoreElement(base, Actor("Clerk"));
        // The shape is made shared before it is added, and the first test asserts that adding it
        // gave it an element id and stored its name "Old" in the repository.
        shape = new AX_ActorShape;
        shape->SetShared(true);
        shape->SetElementName("Old");
        fixture.Add(shape);
    }

    DialogFixture fixture;
    wxString base;
    int32_t clerk = 0;
    AX_ActorShape* shape = nullptr;
};

TEST_F(SharedActorTest, OkStoresTheRecordUndoRestoresItCancelLeavesIt)
{
    const int32_t id = shape->GetElementId();
    ASSERT_NE(id, 0);
    ASSERT_EQ(StoredName(base, id), "Old");
    // A snapshot of every repository byte, so Cancel is checked to write nothing at all, not only
    // to leave the name.
    const std::string untouched = DialogFixture::RepositoryBytes(base);
    WhenModal([&](wxDialog& dialog) {
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "elemName"))->ChangeValue("Lost");
        Press(dialog, wxID_CANCEL);
    });
    // The callback is set up before the double click, which opens the dialog and returns only
    // after the callback has pressed a button.
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    EXPECT_EQ(DialogFixture::RepositoryBytes(base), untouched);

    WhenModal([&](wxDialog& dialog) {
        EXPECT_NE(dialog.FindWindow(6009), nullptr) << "\"rep\" for a shared shape";
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "elemName"))->ChangeValue("Buyer");
        Press(dialog, wxID_OK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    EXPECT_EQ(StoredName(base, id), "Buyer");
    // One undo reverts the whole OK: both the repository record and the shape's name go back to
    // "Old".
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(StoredName(base, id), "Old");
    EXPECT_EQ(shape->GetElementName(), "Old");
}

TEST_F(SharedActorTest, RepRefreshesThePagesAndOkKeepsTheNewBinding)
{
    fixture.documents.prompt.choices = {0}; // Clerk, before Old by name
    WhenModal([&](wxDialog& dialog) {
        SaveDialogPicture(dialog, "actor-dialog-shared-general");
        // Pressing 6009 asks for an element at once, using the queued choice, and reloads the
        // pages from Clerk's record while the dialog is still open.
        Press(dialog, 6009);
        EXPECT_EQ(NamedFieldValue(&dialog, "elemName"), "Clerk");
        EXPECT_EQ(NamedFieldValue(&dialog, "textDocum"), "Clerk words");
        // The fourth text control of the dialog holds the element id, which now shows Clerk's id.
        EXPECT_EQ(NthChild<AX_TextCtrl>(&dialog, 3)->GetValue(), wxString::Format("%d", clerk)) << "the EID field";
        Press(dialog, wxID_OK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    // Exactly one list was offered, so OK did not ask again.
    EXPECT_EQ(fixture.documents.prompt.offered.size(), 1u);
    EXPECT_EQ(shape->GetElementId(), clerk);
    EXPECT_EQ(shape->GetElementName(), "Clerk");
    const std::string saved = SavedBytes(*fixture.document, fixture.documents.dir.File("Saved.tsc"));
    // The saved diagram carries the new binding as "eid = " followed by Clerk's id.
    EXPECT_NE(saved.find("eid = " + std::to_string(clerk)), std::string::npos) << saved;
}

TEST_F(SharedActorTest, RepAfterSharedClearedOnlyInforms)
{
    WhenModal([&](wxDialog& dialog) {
        auto* shared = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "check"));
        ASSERT_NE(shared, nullptr);
        // SetValue alone sends no event, so the click event is sent by hand to run the dialog's
        // handler for the check box.
        shared->SetValue(false);
        wxCommandEvent click(wxEVT_CHECKBOX, shared->GetId());
        click.SetInt(0);
        shared->GetEventHandler()->ProcessEvent(click);
        Press(dialog, 6009);
        Press(dialog, wxID_CANCEL);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    const std::vector<wxString>& shown = fixture.documents.prompt.shown;
    ASSERT_EQ(shown.size(), 1u);
    // With sharing turned off in the dialog, 6009 shows only this one message and offers no list.
    EXPECT_EQ(shown[0], "Element must be shared to access repository");
    EXPECT_TRUE(shape->IsShared()) << "Cancel threw the working copy away";
}
} // namespace
