// The class dialog on a shared class: the repository record follows OK and undo; "rep" rebinds the working copy.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/class/ClassDialog.h"

#include "model/kinds/ElementKinds.h"
#include "model/repository/ElementRepository.h"
#include "shapes/nodes/ClassShape.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>

namespace
{
// The element stored in the fresh repository next to the shape's own record; the Rep test expects
// its name, member texts and documentation to reach every page once it is picked.
AX_ElementData Invoice()
{
    AX_ElementData data;
    data.kindCode = AX_KindClass;
    data.elementName = "Invoice";
    data.attributesText = "- total : double\n- paid : bool";
    data.operationsText = "+ pay() : void";
    data.documentation = "Billed monthly.";
    return data;
}

// The element of id as the repository of base holds it; elementId 0 when it cannot be read.
AX_ElementData Stored(const wxString& base, int32_t id)
{
    // A throwaway shape is used only to carry the id into LoadElement and to hold what it reads
    // back.
    AX_ClassShape probe;
    probe.Element().elementId = id;
    AX_ElementRepository repository(base);
    // Zeroing the id on a failed load lets a caller tell an unreadable record from a real one,
    // since the other fields may still hold defaults.
    if (!repository.LoadElement(&probe))
        probe.Element().elementId = 0;
    return probe.Element();
}

// Each test starts with a new repository holding Invoice, and a shared shape named "Old" with
// attributes "- old : int" added to the diagram; the first test checks that this state is already
// in the record.
struct SharedClassTest : public ::testing::Test
{
    SharedClassTest()
    {
        base = fixture.UseNewRepository();
        // The id StoreElement gives back; the Rep test expects the shape to take exactly this id
        // after picking Invoice.
        invoice = DialogFixture::StoreElement(base, Invoice());
        shape = new AX_ClassShape;
        // The shape is made shared, named and given attributes before Add, so the record it gets
        // holds "Old" and "- old : int" as the first test asserts.
        shape->SetShared(true);
        shape->SetElementName("Old");
        shape->Element().attributesText = "- old : int";
        fixture.Add(shape);
    }

    DialogFixture fixture;
    wxString base;
    int32_t invoice = 0;
    AX_ClassShape* shape = nullptr;
};

// Cancel must leave the repository file byte for byte as it was; OK must write name and both
// member texts verbatim; Undo must bring back both the record and the working copy.
TEST_F(SharedClassTest, OkStoresTheRecordUndoRestoresItCancelLeavesIt)
{
    const int32_t id = shape->GetElementId();
    ASSERT_NE(id, 0);
    ASSERT_EQ(Stored(base, id).attributesText, "- old : int");
    // Comparing the whole file catches any write at all, not only a change to the attributes.
    const std::string untouched = DialogFixture::RepositoryBytes(base);
    // The action is set up before the double click that opens the dialog modally, so it runs
    // inside the dialog.
    WhenModal([&](wxDialog& dialog) {
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "attributes"))->ChangeValue("lost");
        Press(dialog, wxID_CANCEL);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    EXPECT_EQ(DialogFixture::RepositoryBytes(base), untouched);

    WhenModal([&](wxDialog& dialog) {
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "className"))->ChangeValue("Order");
        // The unbalanced line is not a valid member, yet the record must keep it exactly as typed.
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "attributes"))->ChangeValue("- id : int\nnot parsed (");
        dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "operations"))->ChangeValue("+ ship()");
        Press(dialog, wxID_OK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    AX_ElementData record = Stored(base, id);
    EXPECT_EQ(record.elementName, "Order");
    EXPECT_EQ(record.attributesText, "- id : int\nnot parsed (");
    EXPECT_EQ(record.operationsText, "+ ship()");
    // Undo is checked against the repository record and the shape's own element, which must agree
    // again.
    ASSERT_TRUE(fixture.Undo());
    record = Stored(base, id);
    EXPECT_EQ(record.elementName, "Old");
    EXPECT_EQ(record.attributesText, "- old : int");
    EXPECT_EQ(shape->Element().attributesText, "- old : int");
}

TEST_F(SharedClassTest, RepLoadsAPickedClassIntoEveryPage)
{
    // The picked index refers to the list the prompt offers; the test later checks that exactly
    // one such list was offered.
    fixture.documents.prompt.choices = {0}; // Invoice, before Old by name
    WhenModal([&](wxDialog& dialog) {
        // 6005 is the button that opens the repository list; the pages are refilled from the
        // picked record before OK is pressed.
        Press(dialog, 6005);
        EXPECT_EQ(NamedFieldValue(&dialog, "className"), "Invoice");
        EXPECT_EQ(NamedFieldValue(&dialog, "attributes"), "- total : double\n- paid : bool");
        EXPECT_EQ(NamedFieldValue(&dialog, "operations"), "+ pay() : void");
        EXPECT_EQ(NamedFieldValue(&dialog, "textDocum"), "Billed monthly.");
        Press(dialog, wxID_OK);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    ASSERT_EQ(fixture.documents.prompt.offered.size(), 1u);
    // After OK the shape is bound to the picked element's id, not just given its texts.
    EXPECT_EQ(shape->GetElementId(), invoice);
    EXPECT_EQ(shape->GetElementName(), "Invoice");
    EXPECT_EQ(shape->Element().attributesText, "- total : double\n- paid : bool");
}

// A shared shape that is not in the repository gets only the Repository page, and OK must not
// touch its member texts.
TEST(ClassDialogRepositoryTest, UnreadElementGetsTheRepositoryPageAlone)
{
    AX_ClassShape shape;
    shape.SetShared(true);
    shape.SetInRepository(false);
    shape.Element().attributesText = "- kept : int";
    AX_ClassDialog dialog(nullptr, nullptr, &shape);
    ASSERT_EQ(dialog.GetNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(dialog.GetNotebook()->GetPageText(0), "Repository");
    EXPECT_EQ(NamedChild(&dialog, "attributes"), nullptr);
    dialog.Show();
    SaveDialogPicture(dialog, "class-dialog-unread-repository");
    Press(dialog, wxID_OK);
    // With no attributes page shown, OK leaves the working copy's attributes as they were.
    EXPECT_EQ(shape.Element().attributesText, "- kept : int");
}

// A class that is not shared gets only a message from the repository button; the page fields stay
// unchanged.
TEST(ClassDialogRepositoryTest, RepOnAClassNotSharedOnlyTellsSo)
{
    DocumentFixture documents;
    AX_ClassShape shape;
    shape.SetElementName("Local");
    AX_ClassDialog dialog(nullptr, nullptr, &shape);
    // The button event is sent straight to the button's handler instead of through Press.
    wxCommandEvent press(wxEVT_BUTTON, 6005);
    dialog.FindWindow(6005)->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(documents.prompt.shown.size(), 1u);
    EXPECT_EQ(documents.prompt.shown[0], "Element must be shared to access repository");
    // Name field unchanged, showing nothing was loaded.
    EXPECT_EQ(NamedFieldValue(&dialog, "className"), "Local");
    Press(dialog, wxID_CANCEL);
}
} // namespace
