// The class dialog: every page's fields reach the saved diagram on OK as one undoable edit; Cancel changes nothing.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/class/ClassCodePanel.h"
#include "dialogs/class/ClassDialog.h"

#include "model/kinds/ElementKinds.h"
#include "model/kinds/ExtensionHandler.h"
#include "model/settings/ConfigHandler.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <fstream>
#include <functional>

namespace
{
// EXPECT_NE rather than ASSERT_NE, since gtest's ASSERT macros need a void function; a missing
// field is reported and null is returned.
AX_TextCtrl* Text(wxWindow& root, const wxString& name)
{
    auto* text = dynamic_cast<AX_TextCtrl*>(NamedChild(&root, name));
    EXPECT_NE(text, nullptr) << name;
    return text;
}

// Sets a check box as a click does, its handler included.
void Click(wxWindow& root, const wxString& label, bool on)
{
    // SetValue alone sends no wxEVT_CHECKBOX, so the event is built by hand with the new state as
    // its int, letting handlers that enable or clear fields run.
    auto* check = dynamic_cast<wxCheckBox*>(LabelledChild(&root, label));
    ASSERT_NE(check, nullptr) << label;
    check->SetValue(on);
    wxCommandEvent clicked(wxEVT_CHECKBOX, check->GetId());
    clicked.SetEventObject(check);
    clicked.SetInt(on);
    check->GetEventHandler()->ProcessEvent(clicked);
}

wxChoice* ChoiceNamed(wxWindow& root, const wxString& name)
{
    auto* choice = dynamic_cast<wxChoice*>(NamedChild(&root, name));
    EXPECT_NE(choice, nullptr) << name;
    return choice;
}

// Picks the entry of that text as the user does, its handler included.
void Pick(wxWindow& root, const wxString& name, const wxString& entry)
{
    // The entry is matched case-sensitively; SetSelection alone sends no wxEVT_CHECKBOX or
    // wxEVT_CHOICE, so the choice event is sent by hand with the selected index.
    wxChoice* choice = ChoiceNamed(root, name);
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->FindString(entry, true), wxNOT_FOUND) << entry;
    choice->SetSelection(choice->FindString(entry, true));
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(picked);
}

// Gives "(none)" both when the choice is missing and when nothing is selected, which is how a
// stored language with no entry shows up.
wxString Selected(wxWindow& root, const wxString& name)
{
    wxChoice* choice = ChoiceNamed(root, name);
    return choice && choice->GetSelection() != wxNOT_FOUND ? choice->GetStringSelection() : wxString("(none)");
}

// The Code page: its file field shares the name "text" with the Repository page's id field.
wxWindow& CodePage(wxDialog& dialog)
{
    // The reference dynamic_cast throws std::bad_cast if the dialog is not a class dialog, instead
    // of returning null.
    return *dynamic_cast<AX_ClassDialog&>(dialog).GetCodePage();
}

// Every field is given a value that differs from its default, so each edit case can tell a kept
// value from a reset one; "entity" and the parameter "T" are checked by later tests.
AX_ClassShape* StoredClass()
{
    auto* shape = new AX_ClassShape;
    shape->SetElementName("Order");
    shape->SetStereotype("entity");
    AX_ElementData& element = shape->Element();
    element.attributesText = "- id : int";
    element.operationsText = "+ pay()";
    element.documentation = "An order.";
    element.cardinality = "1";
    element.taggedValues = "{persistent}";
    element.isParametrized = true;
    element.parameters = "T";
    element.location = "DesignView/shop";
    return shape;
}

// One row per edit: what names the test instance, edit runs inside the modal dialog, button closes
// it, and check is null for the cancel case, which only compares file bytes.
struct EditCase
{
    const char* what;
    std::function<void(wxDialog&)> edit;
    int button;
    std::function<void(const AX_ClassShape&)> check; // on the shape read back from the saved file
};

class ClassDialogEditTest : public ::testing::TestWithParam<EditCase>
{};

// Each case adds the stored class, notes the saved file's bytes, edits through a double click,
// then either expects unchanged bytes or reads the result back and undoes it.
TEST_P(ClassDialogEditTest, SavedKeysTakeTheFieldsAndUndoRestoresThem)
{
    const EditCase& c = GetParam();
    DialogFixture fixture;
    wxShape* shape = fixture.Add(StoredClass());
    const std::string saved = fixture.documents.dir.File("Saved.tsc");
    // before is the saved file as it is ahead of the edit; Cancel must leave it so, and Undo must
    // restore it exactly.
    const std::string before = SavedBytes(*fixture.document, saved);
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Class");
        c.edit(dialog);
        Press(dialog, c.button);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    const std::string after = SavedBytes(*fixture.document, saved);
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(after, before);
        return;
    }
    // Read back from a copy: the diagram keeps its lock on the file it saved.
    const std::string copy = fixture.documents.dir.File("Copy.tsc");
    // The saved bytes are written unchanged to the copy, so the reopened diagram reads exactly
    // what OK produced.
    std::ofstream(copy, std::ios::binary) << after;
    AX_DiagramDocument* reopened = fixture.documents.OpenDocument(copy);
    ASSERT_NE(reopened, nullptr);
    std::vector<AX_ClassShape*> classes = ShapesOf<AX_ClassShape>(*reopened);
    ASSERT_EQ(classes.size(), 1u);
    c.check(*classes[0]);
    fixture.documents.Close(reopened);
    // Undo must bring the saved file back to the same bytes, not just to equal field values.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(SavedBytes(*fixture.document, saved), before);
}

// Includes a blank line and a line that is no member, both of which must survive OK unchanged.
const char* const kMembers = "- id : int\n- total : double = 0\nnot a member at all (\n\n+ count : int";
const char* const kOperations = "+ pay(amount : double) : bool\n+ ~Order()\n)(garbage";

// Each instance is named after its what field, so a failure names the edit that broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassDialogEditTest,
    ::testing::Values(EditCase{"general",
                               [](wxDialog& dialog) {
                                   // The first page is selected before typing, as a user would
                                   // have it in front.
                                   auto* notebook = dynamic_cast<wxNotebook*>(NamedChild(&dialog, "notebook"));
                                   notebook->SetSelection(0);
                                   AX_TextCtrl* name = Text(dialog, "className");
                                   // Selecting all first makes the typed text replace "Order"
                                   // rather than add to it.
                                   name->SelectAll();
                                   TypeInto(*name, "Invoice");
                                   Pick(dialog, "stereoType", "utility");
                                   Click(dialog, "Autosize", false);
                                   Text(dialog, "textDocum")->ChangeValue("Billed\nmonthly.");
                               },
                               wxID_OK,
                               [](const AX_ClassShape& shape) {
                                   EXPECT_EQ(shape.GetElementName(), "Invoice");
                                   EXPECT_EQ(shape.GetStereotype(), "utility");
                                   // Changing the stereotype to "utility" must not change the kind
                                   // away from class.
                                   EXPECT_EQ(shape.GetKindCode(), AX_KindClass);
                                   EXPECT_FALSE(shape.GetAutoSize());
                                   EXPECT_EQ(shape.Element().documentation, "Billed\nmonthly.");
                               }},
                      // Member texts are kept exactly, lines that are no member included.
                      EditCase{"members",
                               [](wxDialog& dialog) {
                                   Text(dialog, "attributes")->ChangeValue(kMembers);
                                   Text(dialog, "operations")->ChangeValue(kOperations);
                                   Text(dialog, "extraComp")->ChangeValue("responsibilities:\n  billing");
                                   Click(dialog, "Visible", false); // the first: attributes
                                   auto* extras = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "extrVisible"));
                                   ASSERT_NE(extras, nullptr);
                                   // Set without an event; the value is read when OK is pressed.
                                   extras->SetValue(true);
                               },
                               wxID_OK,
                               [](const AX_ClassShape& shape) {
                                   EXPECT_EQ(shape.Element().attributesText, kMembers);
                                   EXPECT_EQ(shape.Element().operationsText, kOperations);
                                   EXPECT_EQ(shape.Element().extraData, "responsibilities:\n  billing");
                                   EXPECT_FALSE(shape.GetShowAttributes());
                                   // Only the first "Visible" box was cleared, so operations stay
                                   // shown.
                                   EXPECT_TRUE(shape.GetShowOperations());
                                   EXPECT_TRUE(shape.GetShowExtras());
                               }},
                      EditCase{"details",
                               [](wxDialog& dialog) {
                                   Text(dialog, "cardinality")->ChangeValue("0..*");
                                   Text(dialog, "taggedValue")->ChangeValue("{version = 2}");
                                   Click(dialog, "Abstract", true);
                                   Click(dialog, "Leaf", true);
                                   Click(dialog, "Active class", true);
                               },
                               wxID_OK,
                               [](const AX_ClassShape& shape) {
                                   EXPECT_EQ(shape.Element().cardinality, "0..*");
                                   EXPECT_EQ(shape.Element().taggedValues, "{version = 2}");
                                   EXPECT_TRUE(shape.Element().isAbstract);
                                   EXPECT_TRUE(shape.IsLeaf());
                                   EXPECT_TRUE(shape.Element().isActive);
                                   // The parametrized state and "T" come from StoredClass and must
                                   // survive edits that do not touch them.
                                   EXPECT_TRUE(shape.Element().isParametrized);
                                   EXPECT_EQ(shape.Element().parameters, "T");
                               }},
                      EditCase{"code",
                               [](wxDialog& dialog) {
                                   // The language choice is only usable once custom language is
                                   // checked, so the box is set first.
                                   Click(dialog, "Custom language", true);
                                   Pick(dialog, "choice", "C#");
                                   Click(dialog, "Custom source file", true);
                                   Text(CodePage(dialog), "text")->ChangeValue("gen/billing/Invoice.txt");
                               },
                               wxID_OK,
                               [](const AX_ClassShape& shape) {
                                   // The C# entry is stored as language code 3.
                                   EXPECT_EQ(shape.GetCodeLanguage(), 3);
                                   // OK right after typing stores the text as typed.
                                   EXPECT_EQ(shape.GetSourceFile(), "gen/billing/Invoice.txt");
                               }},
                      EditCase{"cancel",
                               [](wxDialog& dialog) {
                                   // Name, member text and a check box are all changed, so Cancel
                                   // is shown to drop every kind of field.
                                   Text(dialog, "className")->ChangeValue("Lost");
                                   Text(dialog, "attributes")->ChangeValue("lost");
                                   Click(dialog, "Abstract", true);
                               },
                               wxID_CANCEL, nullptr}),
    [](const ::testing::TestParamInfo<EditCase>& paramInfo) { return std::string(paramInfo.param.what); });

// A dialog on a shape of its own, outside any diagram.
struct OpenClass
{
    // shape is declared before dialog, so it is built first and the dialog gets a live pointer; it
    // is also destroyed after the dialog. The default argument makes a new StoredClass for each
    // OpenClass.
    explicit OpenClass(AX_ClassShape* edited = StoredClass()) : shape(edited), dialog(nullptr, nullptr, shape.get()) {}
    std::unique_ptr<AX_ClassShape> shape;
    AX_ClassDialog dialog;
};

TEST(ClassDialogTest, KeepsStereotypesTheListLacksAndTheInterfaceForm)
{
    {
        auto* shape = StoredClass();
        // A stereotype absent from the list is still shown as selected and kept unchanged on OK.
        shape->SetStereotype("persistentRoot"); // read from a file of an earlier run
        OpenClass open(shape);
        EXPECT_EQ(Selected(open.dialog, "stereoType"), "persistentRoot");
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetStereotype(), "persistentRoot");
    }
    // The palettes' interface, in icon mode: "interface" is offered and kept, and so is its icon.
    {
        // Built as the palettes build an interface; the test shows it starts with stereotype
        // "interface" and icon mode on.
        OpenClass open(new AX_ClassShape("interface", true));
        EXPECT_EQ(Selected(open.dialog, "stereoType"), "interface");
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(NamedChild(&open.dialog, "iconMode"))->GetValue());
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetStereotype(), "interface");
        EXPECT_TRUE(open.shape->IsIconMode());
    }
    // The interface kind: its stereotype is kept to the letter, and so is its kind.
    {
        auto* shape = new AX_ClassShape;
        // The capitalised "Interface" gives the interface kind; the dialog selects the lowercase
        // entry but OK stores the original spelling.
        shape->SetStereotype("Interface");
        ASSERT_EQ(shape->GetKindCode(), AX_KindInterface);
        OpenClass open(shape);
        EXPECT_EQ(Selected(open.dialog, "stereoType"), "interface");
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetStereotype(), "Interface");
        EXPECT_EQ(open.shape->GetKindCode(), AX_KindInterface);
    }
    // Picking another entry is taken, and icon mode follows the new stereotype.
    {
        OpenClass open(new AX_ClassShape("interface", true));
        Pick(open.dialog, "stereoType", "<none>");
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetStereotype(), "");
        EXPECT_FALSE(open.shape->IsIconMode());
    }
}

// Button 6003 asks for a name through the prompt; a non-empty answer is added to the global class
// stereotypes and selected, an empty one changes nothing.
TEST(ClassDialogTest, NewStereotypeIsRegisteredForClassesAndSelected)
{
    DocumentFixture documents;
    documents.prompt.texts = {"aggregateRoot", ""};
    OpenClass open;
    wxCommandEvent press(wxEVT_BUTTON, 6003);
    open.dialog.FindWindow(6003)->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(Selected(open.dialog, "stereoType"), "aggregateRoot");
    open.dialog.FindWindow(6003)->GetEventHandler()->ProcessEvent(press); // an empty answer adds nothing
    EXPECT_EQ(Selected(open.dialog, "stereoType"), "aggregateRoot");
    wxArrayString classes;
    AX_TheExtensionHandler.GetStereotypeChoices("Class", classes);
    EXPECT_NE(classes.Index("aggregateRoot"), wxNOT_FOUND);
    Press(open.dialog, wxID_CANCEL);
    // Cancel drops the selection on the shape, but the registration in the global handler stays,
    // so it is removed by hand below to keep other tests unaffected.
    EXPECT_EQ(open.shape->GetStereotype(), "entity");
    AX_TheExtensionHandler.RemoveStereotype("Class", "aggregateRoot");
}

// Clearing the box empties and disables the parameters; checking it again enables the field but
// leaves it empty, and OK stores the parametrized state with no parameters.
TEST(ClassDialogTest, UncheckingParameterizedEmptiesTheParameters)
{
    OpenClass open;
    AX_TextCtrl* parameters = Text(open.dialog, "parametres");
    EXPECT_TRUE(parameters->IsEnabled());
    EXPECT_EQ(parameters->GetValue(), "T");
    Click(open.dialog, "Parameterized class", false);
    EXPECT_EQ(parameters->GetValue(), "");
    EXPECT_FALSE(parameters->IsEnabled());
    Click(open.dialog, "Parameterized class", true);
    EXPECT_EQ(parameters->GetValue(), ""); // not brought back
    EXPECT_TRUE(parameters->IsEnabled());
    Press(open.dialog, wxID_OK);
    EXPECT_TRUE(open.shape->Element().isParametrized);
    EXPECT_EQ(open.shape->Element().parameters, "");
}

// The settings' language and source folder for the code page's defaults.
struct CodeSettings
{
    CodeSettings(int language, const wxString& projectFolder)
        : oldLanguage(AX_TheConfigHandler.geneLang), oldProject(AX_TheConfigHandler.projDir),
          oldSource(AX_TheConfigHandler.sourceDir)
    {
        AX_TheConfigHandler.geneLang = language;
        AX_TheConfigHandler.projDir = projectFolder;
        AX_TheConfigHandler.sourceDir.clear();
    }
    ~CodeSettings()
    {
        AX_TheConfigHandler.geneLang = oldLanguage;
        AX_TheConfigHandler.projDir = oldProject;
        AX_TheConfigHandler.sourceDir = oldSource;
    }
    int oldLanguage;
    wxString oldProject;
    wxString oldSource;
};

TEST(ClassDialogCodeTest, DefaultsFollowTheSettingsAndCustomPathsTheLanguage)
{
    // Language 2 is shown as "Java" in the choice.
    CodeSettings settings(2, "/home/ann/shop");
    OpenClass open;
    wxChoice* language = ChoiceNamed(open.dialog, "choice");
    AX_TextCtrl* file = Text(CodePage(open.dialog), "text");
    // Without custom settings: the settings' language, disabled, and the default path.
    EXPECT_EQ(language->GetStringSelection(), "Java");
    EXPECT_FALSE(language->IsEnabled());
    EXPECT_FALSE(file->IsEnabled());
    // The default path uses the stored class name and the extension of the settings' language.
    EXPECT_EQ(file->GetValue(), "/home/ann/shop/shop/Order.java");

    // A renamed class keeps the stored name in the default path until reopened.
    Text(open.dialog, "className")->ChangeValue("Invoice");
    Click(open.dialog, "Custom language", true);
    Pick(open.dialog, "choice", "C++");
    // The extension follows the newly picked C++ entry while the name stays "Order", although the
    // name field now says "Invoice".
    EXPECT_EQ(file->GetValue(), "/home/ann/shop/shop/Order.h");

    Click(open.dialog, "Custom source file", true);
    EXPECT_TRUE(file->IsEnabled());
    // On a language change a custom path gets its backslashes turned into slashes and its
    // extension replaced.
    file->ChangeValue("notes\\Invoice.txt");
    Pick(open.dialog, "choice", "Java");
    EXPECT_EQ(file->GetValue(), "notes/Invoice.java");
    Press(open.dialog, wxID_OK);
    // Java is stored as code 2 once custom language was checked.
    EXPECT_EQ(open.shape->GetCodeLanguage(), 2);
    EXPECT_EQ(open.shape->GetSourceFile(), "notes/Invoice.java");
}

TEST(ClassDialogCodeTest, UncheckedCustomLanguageStoresTheDefaultAndPlainCIsKept)
{
    // Language 1 is the settings' language, shown as "C++".
    CodeSettings settings(1, "/p");
    {
        auto* shape = StoredClass();
        shape->SetCodeLanguage(3);
        shape->SetSourceFile("/src/Order.cs");
        OpenClass open(shape);
        // Unchecking shows the settings' language in the choice, but OK stores 0 rather than that
        // language.
        Click(open.dialog, "Custom language", false);
        EXPECT_EQ(Selected(open.dialog, "choice"), "C++");
        // Unchecking the custom source file stores an empty path.
        Click(open.dialog, "Custom source file", false);
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetCodeLanguage(), 0); // not the settings' language
        EXPECT_EQ(open.shape->GetSourceFile(), "");
    }
    {
        auto* shape = StoredClass();
        shape->SetCodeLanguage(4); // plain C: no entry of the choice
        shape->SetSourceFile("/src/order.c");
        OpenClass open(shape);
        // No entry is selected for code 4, yet the path shown still takes the ".h" extension, and
        // OK keeps 4 since nothing was picked.
        EXPECT_EQ(Selected(open.dialog, "choice"), "(none)");
        EXPECT_EQ(Text(CodePage(open.dialog), "text")->GetValue(), "/src/order.h");
        Press(open.dialog, wxID_OK);
        EXPECT_EQ(open.shape->GetCodeLanguage(), 4);
    }
}

// Only the last extension is replaced or added, backslashes become slashes, and a path with no
// file name is returned as it was.
TEST(ClassDialogCodeTest, PathsTakeTheExtensionOfTheLanguage)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"/src/shop/Order.txt", ".h", "/src/shop/Order.h"},
        {"/src/shop/Order", ".java", "/src/shop/Order.java"},
        {"C:\\src\\Order.h", ".cs", "C:/src/Order.cs"},
        {"/Order.h", ".java", "/Order.java"},
        {"Order.tar.gz", ".h", "Order.tar.h"},
        {"Order.h", ".cs", "Order.cs"}, // stays relative
        {"", ".h", ""},                 // names no file: kept
        {"/src/shop/", ".h", "/src/shop/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AX_ClassCodePanel::WithExtension(c.path, c.extension), c.expected) << c.path;
}

TEST(ClassDialogTest, OpensOnThePageOfTheLastOk)
{
    // LastPage is static and shared by every dialog, so it is saved here and set back at the end.
    const int saved = AX_Dialog::LastPage;
    {
        OpenClass open;
        // OK on the last page records it; the next dialog must open on the "Code" page.
        open.dialog.GetNotebook()->SetSelection(open.dialog.GetNotebook()->GetPageCount() - 1);
        Press(open.dialog, wxID_OK);
    }
    const int codePage = AX_Dialog::LastPage;
    {
        OpenClass open;
        EXPECT_EQ(open.dialog.GetNotebook()->GetPageText(open.dialog.GetNotebook()->GetSelection()), "Code");
        open.dialog.GetNotebook()->SetSelection(1);
        // Cancel after moving to page 1 must leave the remembered page at the Code page.
        Press(open.dialog, wxID_CANCEL);
    }
    EXPECT_EQ(AX_Dialog::LastPage, codePage); // Cancel remembers nothing
    AX_Dialog::LastPage = saved;
}

// Saves one picture per page, each named after the lowercase tab text, with realistic members
// filled in.
TEST(ClassDialogPictureTest, ShowsEveryPage)
{
    CodeSettings settings(1, "/home/ann/shop");
    auto* shape = StoredClass();
    shape->Element().attributesText = "- id : int\n- total : double = 0\n# customer : Customer*";
    shape->Element().operationsText = "+ Order()\n+ pay(amount : double) : bool\n+ cancel()";
    OpenClass open(shape);
    open.dialog.Show();
    wxNotebook* notebook = open.dialog.GetNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        notebook->SetSelection(i);
        SaveDialogPicture(open.dialog, ("class-dialog-" + notebook->GetPageText(i).Lower()).ToStdString());
    }
    Press(open.dialog, wxID_CANCEL);
}
} // namespace
