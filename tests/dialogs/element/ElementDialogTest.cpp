// The element, package and component dialogs on a shape of the diagram: OK is one undoable edit, Cancel changes
// nothing.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/element/ElementDialog.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/ActorShape.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

namespace
{
// One row drives one shape class through the element dialog: what the dialog must show, what to
// change, which button to press and what the saved file must hold afterwards.
struct ElementEditCase
{
    // A class name known to wxWidgets' dynamic object creation, so the test can make the shape
    // from a string.
    const char* shapeClass;
    const char* title;
    const char* pages;
    const char* stereotype; // the shape's before the dialog
    int pick;               // the stereotype entry picked; -1 none, -2 a new one ("layer") made with "new"
    // Also governs button 6003, which must have the same enabled state as the stereotype choice.
    bool choiceEnabled;
    bool iconModeEnabled;
    // wxID_OK or wxID_CANCEL; with Cancel the saved file must stay byte for byte as before, and
    // nothing else is checked.
    int button;
    const char* storedStereotype; // in the saved file after the button; "" none
    const char* picture;          // prefix of the pictures of every page; null: none
};

// Joins the page titles with commas and no spaces, e.g. "General,Details,Repository" for an actor,
// so the notebook is compared against one string.
wxString PageLabels(wxNotebook& notebook)
{
    wxString labels;
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
        labels += (i ? "," : "") + notebook.GetPageText(i);
    return labels;
}

// ChangeValue sets the text without sending a text event; a failed ASSERT here returns only from
// this helper, not from the test.
void SetText(wxDialog& dialog, const char* name, const wxString& text)
{
    auto* field = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, name));
    ASSERT_NE(field, nullptr) << name;
    field->ChangeValue(text);
}

// Saves one picture per page, named by the prefix and the lowercased page title, e.g.
// "actor-dialog-details", and leaves the first page selected.
void SavePages(wxDialog& dialog, wxNotebook& notebook, const std::string& prefix)
{
    for (size_t i = 0; i < notebook.GetPageCount(); ++i)
    {
        notebook.SetSelection(i);
        SaveDialogPicture(dialog, prefix + "-" + notebook.GetPageText(i).Lower().ToStdString());
    }
    notebook.SetSelection(0);
}

bool Holds(const std::string& bytes, const std::string& text)
{
    return bytes.find(text) != std::string::npos;
}

class ElementDialogEditTest : public ::testing::TestWithParam<ElementEditCase>
{};

TEST_P(ElementDialogEditTest, EditsTheShapeAsOneUndoableCommand)
{
    const ElementEditCase& c = GetParam();
    DialogFixture fixture;
    // The shape comes from the row's class name; a class that is not an element shape gives null
    // and stops the case.
    auto* shape = dynamic_cast<AX_ElementShape*>(wxCreateDynamicObject(c.shapeClass));
    ASSERT_NE(shape, nullptr);
    shape->SetElementName("Old");
    shape->SetStereotype(c.stereotype);
    // Old documentation and tagged values are set so the saved file shows whether the dialog
    // replaced them.
    shape->Element().documentation = "old words";
    shape->Element().taggedValues = "{old}";
    fixture.Add(shape);
    const std::string path = fixture.documents.dir.File("Saved.tsc");
    // The diagram as saved before the dialog opens; both Cancel and Undo must bring the file back
    // to exactly these bytes.
    const std::string before = SavedBytes(*fixture.document, path);
    // The answer to the text prompt of the "new" button; only rows with pick -2 press it, the
    // others leave it unused.
    fixture.documents.prompt.texts.push_back("layer");
    WhenModal([&](wxDialog& dialog) {
        auto* notebook = dynamic_cast<wxNotebook*>(NamedChild(&dialog, "notebook"));
        auto* choice = dynamic_cast<wxChoice*>(NamedChild(&dialog, "stereoType"));
        auto* iconMode = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "iconMode"));
        ASSERT_TRUE(notebook && choice && iconMode);
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(PageLabels(*notebook), c.pages);
        // None of these shapes is shared, so the dialog must not have the 6009 button.
        EXPECT_EQ(dialog.FindWindow(6009), nullptr) << "no \"rep\" for a shape that is not shared";
        EXPECT_EQ(choice->IsEnabled(), c.choiceEnabled);
        EXPECT_EQ(dialog.FindWindow(6003)->IsEnabled(), c.choiceEnabled);
        EXPECT_EQ(iconMode->IsEnabled(), c.iconModeEnabled);
        if (c.picture)
            SavePages(dialog, *notebook, c.picture);
        SetText(dialog, "elemName", "Renamed");
        SetText(dialog, "textDocum", "new words\nsecond line");
        SetText(dialog, "taggedValue", "{new}");
        // Only some dialogs have a "global" check box; it is turned on wherever it exists, yet the
        // saved file must show "global = 1" for packages alone.
        if (auto* global = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "global")))
            global->SetValue(true);
        // A pick of 0 or more selects that entry of the stereotype choice; -2 presses 6003 to make
        // "layer" from the queued text; -1 leaves the choice as it opened.
        if (c.pick >= 0)
            choice->SetSelection(c.pick);
        else if (c.pick == -2)
            Press(dialog, 6003);
        Press(dialog, c.button);
    });
    shape->GetEventHandler()->OnLeftDoubleClick(0, 0);
    const std::string after = SavedBytes(*fixture.document, path);
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_TRUE(Holds(after, "name = \"Renamed\"")) << after;
    EXPECT_TRUE(Holds(after, "textdocum = \"new words")) << after;
    EXPECT_TRUE(Holds(after, "taggedval = \"{new}\"")) << after;
    EXPECT_EQ(Holds(after, "global = 1"), std::string(c.shapeClass) == "AX_PackageShape");
    const std::string stereotypeKey = "stereotype = \"" + std::string(c.storedStereotype) + "\"";
    // With an empty expected stereotype the file must hold no "stereotype =" key at all; otherwise
    // it must hold the exact key, e.g. stereotype = "layer" after "new".
    EXPECT_EQ(Holds(after, *c.storedStereotype ? stereotypeKey : "stereotype ="), *c.storedStereotype != 0) << after;
    // One undo must return the file to the bytes from before the dialog, so the whole OK is a
    // single command.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(SavedBytes(*fixture.document, path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementDialogEditTest,
    ::testing::Values(ElementEditCase{"AX_ActorShape", "Actor", "General,Details,Repository", "", -1, false, true,
                                      wxID_OK, "actor", "actor-dialog"},
                      // The disabled choice keeps a stereotype its one entry lacks.
                      ElementEditCase{"AX_ActorShape", "Actor", "General,Details,Repository", "human", -1, false, true,
                                      wxID_OK, "human", nullptr},
                      ElementEditCase{"AX_UseCaseShape", "Use case", "General,Details", "", 0, true, false, wxID_OK, "",
                                      "use-case-dialog"},
                      ElementEditCase{"AX_UseCaseShape", "Use case", "General,Details", "", -2, true, false, wxID_OK,
                                      "layer", nullptr},
                      ElementEditCase{"AX_SystemBoundaryShape", "System boundary", "General,Details", "", -1, false,
                                      false, wxID_OK, "", "system-boundary-dialog"},
                      ElementEditCase{"AX_SystemBoundaryShape", "System boundary", "General,Details", "zone", -1, false,
                                      false, wxID_OK, "zone", nullptr},
                      ElementEditCase{"AX_PackageShape", "Package", "General,Details", "", -2, true, false, wxID_OK,
                                      "layer", "package-dialog"},
                      ElementEditCase{"AX_PackageShape", "Package", "General,Details", "", -1, true, false, wxID_CANCEL,
                                      "", nullptr},
                      ElementEditCase{"AX_ComponentShape", "Component", "General,Details", "kept", -1, true, false,
                                      wxID_OK, "kept", "component-dialog"},
                      ElementEditCase{"AX_ComponentShape", "Component", "General,Details", "", -2, true, false,
                                      wxID_CANCEL, "", nullptr}),
    [](const ::testing::TestParamInfo<ElementEditCase>& paramInfo) {
        // Builds each case's name from title, stereotype, pick and button; gtest needs the names
        // unique, and these ten rows differ in at least one part.
        const ElementEditCase& c = paramInfo.param;
        return CaseName({c.title, c.stereotype,
                         c.pick == -2  ? "new stereotype"
                         : c.pick >= 0 ? "picked"
                                       : "",
                         ButtonWord(c.button)});
    });

TEST(ElementDialogIconModeTest, SwitchingIconModeOnGivesTheIconSize)
{
    DialogFixture fixture;
    AX_ActorShape actor;
    actor.SetIconMode(false);
    actor.SetSize(80, 80);
    // The dialog is made directly on a shape outside the diagram rather than opened by a double
    // click, so OK's effect is read straight off the shape.
    AX_ElementDialog dialog(nullptr, "Actor", fixture.document->GetAXDiagram(), &actor);
    auto* iconMode = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "iconMode"));
    ASSERT_NE(iconMode, nullptr);
    EXPECT_FALSE(iconMode->GetValue());
    iconMode->SetValue(true);
    Press(dialog, wxID_OK);
    EXPECT_TRUE(actor.IsIconMode());
    // Turning icon mode on replaces the 80 by 80 size with the icon size, 34 by 47.
    EXPECT_EQ(actor.GetWidth(), 34.0);
    EXPECT_EQ(actor.GetHeight(), 47.0);
}

TEST(ElementDialogPageTest, AStaleLastPageOpensTheFirst)
{
    DialogFixture fixture;
    AX_ActorShape actor;
    // LastPage is static and names a page index; 6 is past the three pages of the actor dialog, so
    // the dialog falls back to page 0.
    AX_Dialog::LastPage = 6;
    AX_ElementDialog dialog(nullptr, "Actor", fixture.document->GetAXDiagram(), &actor);
    EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0);
    // Reset because the static value outlives the test and would steer the page of dialogs opened
    // by later tests.
    AX_Dialog::LastPage = 0;
}
} // namespace
