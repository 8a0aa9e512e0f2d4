// The object dialog: typed fields, the class pick from the repository and "Independent", as one undoable edit.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/object/ObjectDialog.h"

#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"
#include "model/repository/ElementRepository.h"
#include "shapes/element/ElementShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/ObjectShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/notebook.h>

namespace
{
// A shown diagram on a repository holding the class "Order" (stereotype
// "entity"), the class "Invoice" and the actor "Clerk".
struct ObjectFixture
{
    ObjectFixture()
    {
        // The repository files are made under "model" in the test's folder and the document points
        // at them before anything is stored, so every id comes from that repository.
        base = fixture.documents.dir.File("model");
        EXPECT_TRUE(AX_ElementRepository::CreateFiles(base));
        UseRepository(*fixture.document, base);
        orderId = Store(AX_KindClass, "Order", "entity");
        invoiceId = Store(AX_KindClass, "Invoice", "");
        clerkId = Store(AX_KindActor, "Clerk", "");
    }

    // Saves a bare element shape of the given kind through the repository and returns the id the
    // save gave it; only the stored record outlives the call.
    int32_t Store(int32_t kind, const char* name, const char* stereotype)
    {
        AX_ElementShape element(kind, 60, 40);
        element.SetElementName(name);
        element.SetStereotype(stereotype);
        AX_ElementRepository repository(base);
        EXPECT_TRUE(repository.SaveElement(&element));
        return element.GetElementId();
    }

    // Adds an object at x 120 on the row the object shape defines, with old notes and tags so a
    // test can see whether the dialog replaced them.
    AX_ObjectShape* AddObject(const wxString& name, const wxString& className, int32_t classId,
                              const wxString& stereotype = wxString())
    {
        auto* object = new AX_ObjectShape;
        object->SetElementName(name);
        object->SetClassName(className);
        object->SetClassElementId(classId);
        object->SetStereotype(stereotype);
        object->Element().documentation = "old notes";
        object->Element().taggedValues = "old=1";
        fixture.Add(object, 120, AX_ObjectShape::kRowY);
        return object;
    }

    // Saves the diagram to "saved.tsc" and returns its bytes, for comparing the file before and
    // after an edit.
    std::string Saved() { return SavedBytes(*fixture.document, fixture.documents.dir.File("saved.tsc")); }

    // The number of commands in the document's history; OK must add exactly one, Cancel none.
    size_t Commands() { return fixture.document->GetCommandProcessor()->GetCommands().GetCount(); }

    DialogFixture fixture;
    std::string base;
    int32_t orderId = 0;
    int32_t invoiceId = 0;
    int32_t clerkId = 0;
};

// Finds a check box by its visible label rather than by its name.
wxCheckBox& Check(wxWindow& dialog, const wxString& label)
{
    auto* check = dynamic_cast<wxCheckBox*>(LabelledChild(&dialog, label));
    EXPECT_NE(check, nullptr) << label;
    return *check;
}

// Clicks a check box as the user does: its value flips and its handler runs.
void Click(wxCheckBox& check)
{
    // The box is flipped first, so both the event's int and the handler see the new value.
    check.SetValue(!check.GetValue());
    wxCommandEvent clicked(wxEVT_CHECKBOX, check.GetId());
    clicked.SetEventObject(&check);
    clicked.SetInt(check.GetValue());
    check.GetEventHandler()->ProcessEvent(clicked);
}

// What the General page enables: the class pick for a bound object; the
// class text, the stereotype choice and "new" for an independent one.
void ExpectEnabledFor(wxDialog& dialog, bool independent)
{
    EXPECT_EQ(Check(dialog, "Independent").GetValue(), independent);
    // The class field is checked with IsEditable: for a bound object it is read-only rather than
    // disabled.
    EXPECT_EQ(Control<AX_TextCtrl>(dialog, "className").IsEditable(), independent);
    EXPECT_EQ(Control<wxChoice>(dialog, "choice").IsEnabled(), independent);
    EXPECT_EQ(dialog.FindWindow(6003)->IsEnabled(), independent);
    EXPECT_EQ(dialog.FindWindow(6005)->IsEnabled(), !independent);
}

struct ObjectEditCase
{
    int button;
    bool viaLifeLine;
};

class ObjectEditTest : public ::testing::TestWithParam<ObjectEditCase>
{};

TEST_P(ObjectEditTest, TypedFieldsAreOneUndoableEditCancelKeepsTheFile)
{
    const ObjectEditCase& c = GetParam();
    ObjectFixture f;
    AX_ObjectShape* object = f.AddObject("a", "Old", 0);
    ASSERT_NE(object->GetLifeLine(), nullptr);
    const std::string before = f.Saved();
    const size_t commands = f.Commands();
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Object");
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "objeName").GetValue(), "a");
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "className").GetValue(), "Old");
        // An object with class id 0 opens as independent.
        ExpectEnabledFor(dialog, true);
        Control<AX_TextCtrl>(dialog, "objeName").ChangeValue("anOrder");
        Control<AX_TextCtrl>(dialog, "className").ChangeValue("Order");
        EXPECT_TRUE(Control<wxChoice>(dialog, "choice").SetStringSelection("entity"));
        Check(dialog, "Icon mode").SetValue(true);
        Control<AX_TextCtrl>(dialog, "textDocum").ChangeValue("new\nnotes");
        Control<AX_TextCtrl>(dialog, "taggedValue").ChangeValue("new=2");
        Check(dialog, "show class name").SetValue(false);
        Check(dialog, "Multiobject").SetValue(true);
        Check(dialog, "Active class").SetValue(true);
        Press(dialog, c.button);
    });
    // The object has a lifeline, and the double click may land on either; both must open the same
    // dialog. The cast gives the two branches one type.
    wxShape* clicked = c.viaLifeLine ? static_cast<wxShape*>(object->GetLifeLine()) : object;
    clicked->GetEventHandler()->OnLeftDoubleClick(0, 0);
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(f.Commands(), commands);
        EXPECT_EQ(f.Saved(), before);
        return;
    }
    // Exactly one command, named "Edit properties", holds every field the dialog changed.
    ASSERT_EQ(f.Commands(), commands + 1);
    EXPECT_EQ(f.fixture.document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit properties");
    const std::string after = f.Saved();
    // "classeid = 0" and "basetype = 4" show that typing "Order" as the class name does not bind
    // the object to the stored class of that name.
    for (const char* key : {"name = \"anOrder\"", "classname = \"Order\"", "stereotype = \"entity\"",
                            "textdocum = \"new", "taggedval = \"new=2\"", "iconmode = 1", "multiobject = 1",
                            "active = 1", "showclass = 0", "classeid = 0", "basetype = 4"})
        EXPECT_NE(after.find(key), std::string::npos) << key << "\n" << after;
    EXPECT_EQ(object->GetClassName(), "Order");
    // Undo restores the file from before the dialog, and Redo brings back exactly the file after
    // OK.
    ASSERT_TRUE(f.fixture.Undo());
    EXPECT_EQ(f.Saved(), before);
    ASSERT_TRUE(f.fixture.Redo());
    EXPECT_EQ(f.Saved(), after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectEditTest,
                         ::testing::Values(ObjectEditCase{wxID_OK, false}, ObjectEditCase{wxID_OK, true},
                                           ObjectEditCase{wxID_CANCEL, false}, ObjectEditCase{wxID_CANCEL, true}),
                         [](const ::testing::TestParamInfo<ObjectEditCase>& paramInfo) {
                             const ObjectEditCase& c = paramInfo.param;
                             return CaseName({ButtonWord(c.button), c.viaLifeLine ? "via lifeline" : "on object"});
                         });

struct PickCase
{
    const char* picked; // the entry chosen in the list
    const char* className;
    // Whether the object ends bound to the picked element's id; "<empty>" leaves it unbound.
    bool bound;
    // The base type the object takes from the pick: 1 for the actor Clerk and for "<empty>", 4 for
    // the class Order.
    int32_t baseType;
    const char* stereotype; // as the choice shows it after the pick
};

// The entries of the first list the user was offered.
std::vector<wxString> FirstOffered(const ObjectFixture& f)
{
    // Copies the first offered list into a vector so it can be compared with an expected list by
    // equality.
    const wxArrayString& offered = f.fixture.documents.prompt.offered.at(0);
    return std::vector<wxString>(offered.begin(), offered.end());
}

class ObjectPickTest : public ::testing::TestWithParam<PickCase>
{};

TEST_P(ObjectPickTest, TheClassPickBindsNameIdAndKind)
{
    const PickCase& c = GetParam();
    ObjectFixture f;
    AX_ObjectShape* object = f.AddObject("b", "Invoice", f.invoiceId);
    // The expected id for the picked name; "<empty>" maps to 0, which is also what an unbound
    // object must hold.
    const int32_t pickedId = wxString(c.picked) == "Clerk" ? f.clerkId : wxString(c.picked) == "Order" ? f.orderId : 0;
    const std::vector<wxString> offered{"<empty>", "Clerk", "Invoice", "Order"};
    // The picked entry's index in the expected list, e.g. "Order" gives 3, queued as the answer to
    // the class list.
    const int index = static_cast<int>(std::find(offered.begin(), offered.end(), c.picked) - offered.begin());
    f.fixture.documents.prompt.choices.push_back(index);
    WhenModal([&](wxDialog& dialog) {
        // The object starts bound to Invoice, so only the class pick is enabled.
        ExpectEnabledFor(dialog, false);
        // The name typed before the pick must survive it.
        Control<AX_TextCtrl>(dialog, "objeName").ChangeValue("typed");
        Press(dialog, 6005);
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "className").GetValue(), c.className);
        EXPECT_EQ(Control<wxChoice>(dialog, "choice").GetStringSelection(), c.stereotype);
        Press(dialog, wxID_OK);
    });
    object->GetEventHandler()->OnLeftDoubleClick(0, 0);
    ASSERT_EQ(f.fixture.documents.prompt.offered.size(), 1u);
    // Classes and actors in one list sorted by name, after "<empty>".
    EXPECT_EQ(FirstOffered(f), offered);
    EXPECT_EQ(object->GetElementName(), "typed");
    EXPECT_EQ(object->GetClassName(), c.className);
    EXPECT_EQ(object->GetClassElementId(), c.bound ? pickedId : 0);
    EXPECT_EQ(object->GetBaseType(), c.baseType);
    EXPECT_EQ(object->GetStereotype(), wxString(c.stereotype) == "<none>" ? wxString() : wxString(c.stereotype));

    // "<empty>" leaves the object independent the next time it opens.
    WhenModal([&](wxDialog& dialog) {
        // Reopening shows whether the pick left the object bound.
        ExpectEnabledFor(dialog, !c.bound);
        Press(dialog, wxID_CANCEL);
    });
    object->GetEventHandler()->OnLeftDoubleClick(0, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectPickTest,
                         ::testing::Values(PickCase{"Clerk", "Clerk", true, 1, "<none>"},
                                           PickCase{"Order", "Order", true, 4, "entity"},
                                           PickCase{"<empty>", "", false, 1, "<none>"}),
                         [](const ::testing::TestParamInfo<PickCase>& paramInfo) {
                             const PickCase& c = paramInfo.param;
                             return CaseName({"picked", c.picked});
                         });

TEST(ObjectDialogTest, IndependentUnbindsTheWorkingCopyAtOnce)
{
    ObjectFixture f;
    // The dialog works on a local object outside the diagram, so its changes are read straight off
    // the object.
    AX_ObjectShape object;
    object.SetClassName("Order");
    object.SetClassElementId(f.orderId);
    object.SetBaseType(1);
    AX_ObjectDialog dialog(f.fixture.frame, f.fixture.document->GetAXDiagram(), &object);
    ExpectEnabledFor(dialog, false);
    // Ticking "Independent" changes the object while the dialog is still open: class id 0, base
    // type 4, the class name cleared and the stereotype choice back to entry 0.
    Click(Check(dialog, "Independent"));
    EXPECT_EQ(object.GetClassElementId(), 0);
    EXPECT_EQ(object.GetBaseType(), 4);
    EXPECT_EQ(Control<AX_TextCtrl>(dialog, "className").GetValue(), "");
    EXPECT_EQ(Control<wxChoice>(dialog, "choice").GetSelection(), 0);
    ExpectEnabledFor(dialog, true);
    // Clearing it again leaves the object unbound until a classifier is picked.
    Click(Check(dialog, "Independent"));
    EXPECT_EQ(object.GetClassElementId(), 0);
    ExpectEnabledFor(dialog, false);
    Press(dialog, wxID_CANCEL);
}

// An actor and a class of one name are told apart in the list (both showed
// as "Customer"), and the pick binds the one chosen with its bare name.
TEST(ObjectDialogTest, ActorAndClassOfOneNameAreToldApart)
{
    ObjectFixture f;
    // Stored after Clerk, Invoice and Order, so the list gains two "Customer" entries between
    // Clerk and Invoice, the class shown before the actor.
    const int32_t actor = f.Store(AX_KindActor, "Customer", "");
    const int32_t type = f.Store(AX_KindClass, "Customer", "");
    AX_ObjectShape* object = f.AddObject("b", "Invoice", f.invoiceId);
    const std::vector<wxString> offered{"<empty>", "Clerk", "Customer (class)", "Customer (actor)", "Invoice", "Order"};
    // Index 3 of the expected list, queued as the pick.
    const size_t picked =
        static_cast<size_t>(std::find(offered.begin(), offered.end(), "Customer (actor)") - offered.begin());
    f.fixture.documents.prompt.choices.push_back(static_cast<int>(picked));
    WhenModal([&](wxDialog& dialog) {
        Press(dialog, 6005);
        // The class field shows the bare name, without "(actor)".
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "className").GetValue(), "Customer");
        Press(dialog, wxID_OK);
    });
    object->GetEventHandler()->OnLeftDoubleClick(0, 0);
    ASSERT_EQ(f.fixture.documents.prompt.offered.size(), 1u);
    EXPECT_EQ(FirstOffered(f), offered);
    // Binding follows the entry, not the name: the actor's id, which differs from the class's,
    // with the actor kind as base type.
    EXPECT_EQ(object->GetClassElementId(), actor);
    EXPECT_NE(actor, type);
    EXPECT_EQ(object->GetBaseType(), AX_KindActor);
}

TEST(ObjectDialogTest, UnreachableRepositoryIsSaidAndChangesNothing)
{
    ObjectFixture f;
    // The document now points at absent files, while the fixture's ids still refer to the
    // repository stored before.
    UseRepository(*f.fixture.document, f.fixture.documents.dir.File("missing"));
    AX_ObjectShape object;
    object.SetElementName("kept");
    object.SetClassElementId(f.orderId);
    AX_ObjectDialog dialog(f.fixture.frame, f.fixture.document->GetAXDiagram(), &object);
    Control<AX_TextCtrl>(dialog, "objeName").ChangeValue("typed");
    // The class pick meets the missing files, shows one message and offers no list; neither the
    // typed name nor a new class id reaches the object.
    Press(dialog, 6005);
    ASSERT_EQ(f.fixture.documents.prompt.shown.size(), 1u);
    EXPECT_EQ(f.fixture.documents.prompt.shown[0], "Accessing repository failed.");
    EXPECT_EQ(object.GetElementName(), "kept");
    EXPECT_EQ(object.GetClassElementId(), f.orderId);
    EXPECT_TRUE(f.fixture.documents.prompt.offered.empty());
    Press(dialog, wxID_CANCEL);
}

TEST(ObjectDialogTest, ActorIsOfferedButLeftOutOfTheClassListUnlessItWasThere)
{
    DialogFixture fixture;
    // Both adds of "actor" to "Class" must return the same value; the removal after them gives the
    // count without "actor" that the blocks below compare against.
    ASSERT_EQ(AX_TheExtensionHandler.AddStereotype("Class", "actor"),
              AX_TheExtensionHandler.AddStereotype("Class", "actor"));
    AX_TheExtensionHandler.RemoveStereotype("Class", "actor");
    const int classCount = AX_TheExtensionHandler.GetStereotypeCount("Class");
    {
        AX_ObjectShape object;
        // Stored with a capital A and base type 4: the choice still offers and selects "actor",
        // and opening the dialog turns the base type to 1 without registering "actor" for "Class".
        object.SetStereotype("Actor");
        object.SetBaseType(4);
        AX_ObjectDialog dialog(fixture.frame, fixture.document->GetAXDiagram(), &object);
        wxChoice& choice = Control<wxChoice>(dialog, "choice");
        EXPECT_NE(choice.FindString("actor"), wxNOT_FOUND);
        EXPECT_EQ(choice.GetStringSelection(), "actor"); // letter case ignored
        EXPECT_EQ(object.GetBaseType(), 1);              // an independent "Actor" is an actor
        EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Class"), classCount);
        Press(dialog, wxID_CANCEL);
    }
    // Registered by the user before: the dialog leaves it registered.
    AX_TheExtensionHandler.AddStereotype("Class", "actor");
    {
        AX_ObjectShape object;
        AX_ObjectDialog dialog(fixture.frame, fixture.document->GetAXDiagram(), &object);
        Press(dialog, wxID_CANCEL);
    }
    // The count is read after the dialog is destroyed, so whatever the dialog does on closing has
    // already happened.
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Class"), classCount + 1);
    // Each registration is removed again because the handler is global and its stereotype list
    // outlives the test.
    AX_TheExtensionHandler.RemoveStereotype("Class", "actor");
    // Registered with "new" in this dialog: it stays registered too.
    fixture.documents.prompt.texts.push_back("actor");
    {
        AX_ObjectShape object;
        AX_ObjectDialog dialog(fixture.frame, fixture.document->GetAXDiagram(), &object);
        // Button 6003 asks for a name, uses the queued "actor" and registers it.
        Press(dialog, 6003);
        Press(dialog, wxID_OK);
        EXPECT_EQ(object.GetStereotype(), "actor");
    }
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Class"), classCount + 1);
    AX_TheExtensionHandler.RemoveStereotype("Class", "actor");
}

TEST(ObjectDialogTest, IconModeOnlyWhereTheStereotypeHasAnIcon)
{
    DialogFixture fixture;
    // Only stereotypes with an icon keep icon mode: "actor" and "entity" do, "utility" does not,
    // though the box is ticked for all three.
    for (const auto& [stereotype, iconMode] :
         std::vector<std::pair<const char*, bool>>{{"actor", true}, {"entity", true}, {"utility", false}})
    {
        // A fresh object and dialog for each stereotype, so one pass cannot affect the next.
        AX_ObjectShape object;
        AX_ObjectDialog dialog(fixture.frame, fixture.document->GetAXDiagram(), &object);
        EXPECT_TRUE(Control<wxChoice>(dialog, "choice").SetStringSelection(stereotype));
        Check(dialog, "Icon mode").SetValue(true);
        Press(dialog, wxID_OK);
        EXPECT_EQ(object.IsIconMode(), iconMode) << stereotype;
        EXPECT_EQ(object.GetStereotype(), stereotype);
    }
}

TEST(ObjectDialogPictureTest, ShowsBothPages)
{
    DialogFixture fixture;
    AX_ObjectShape object;
    object.SetElementName("anOrder");
    object.SetClassName("Order");
    object.Element().documentation = "The order being paid.";
    object.Element().taggedValues = "persistent";
    AX_ObjectDialog dialog(fixture.frame, fixture.document->GetAXDiagram(), &object);
    dialog.Show();
    dialog.GetNotebook()->SetSelection(0);
    SaveDialogPicture(dialog, "object-dialog-general");
    dialog.GetNotebook()->SetSelection(1);
    SaveDialogPicture(dialog, "object-dialog-details");
    Press(dialog, wxID_CANCEL);
    // Bound to a classifier: the class pick is on, the free fields are off.
    object.SetClassElementId(7);
    object.SetStereotype("entity");
    // A second dialog on the same object, now bound, for the picture of the bound layout.
    AX_ObjectDialog bound(fixture.frame, fixture.document->GetAXDiagram(), &object);
    bound.Show();
    bound.GetNotebook()->SetSelection(0);
    SaveDialogPicture(bound, "object-dialog-bound");
    Press(bound, wxID_CANCEL);
}
} // namespace
