// The relationship dialog: the pages each kind gets, the fields reaching the saved line on OK as one undoable
// command, the arrowheads each kind keeps, and Cancel changing nothing.
#include "DialogTestSupport.h"
#include "relationship/LineFixture.h"

#include "dialogs/base/Dialog.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/relationship/RelationshipDialog.h"

#include "model/kinds/ExtensionHandler.h"
#include "shapes/ClassStyles.h"
#include "shapes/lines/RelationshipShape.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>

#include <vector>

namespace
{
// Asks the shared extension handler for the stereotypes offered under list, and looks for
// stereotype among them.
bool Offers(const wxString& list, const wxString& stereotype)
{
    wxArrayString entries;
    AX_TheExtensionHandler.GetStereotypeChoices(list, entries);
    return entries.Index(stereotype) != wxNOT_FOUND;
}

// Label, a new stereotype, both ends, and a composition made of the association.
void EditAssociation(wxDialog& dialog)
{
    auto& label = Control<AX_TextCtrl>(dialog, "relatName");
    // Selected first so that the typed label replaces "old".
    label.SelectAll();
    TypeInto(label, "owns");
    Press(dialog, 6003);                                       // "new": the prompt answers "entity"
    Control<wxComboBox>(dialog, "multiFrom").SetValue("2..5"); // none of the offered entries
    Control<AX_TextCtrl>(dialog, "roleTo").ChangeValue("items");
    // Visibilities 1 and 3 are saved as visifrom = 1 and visito = 3, and shown as "+" and "-"
    // before the roles.
    PickRadio(dialog, "visiFrom", 1);
    PickRadio(dialog, "visiTo", 3);
    // Index 2 turns the association (kind 3) into kind 5, with heads "S23 E21".
    PickRadio(dialog, "aggreType", 2);
}

// An aggregation turned back into a plain association that is not navigable.
void PlainAssociation(wxDialog& dialog)
{
    Control<wxCheckBox>(dialog, "navigable").SetValue(false);
    // Index 0 turns the aggregation (kind 4) into kind 3, with no heads.
    PickRadio(dialog, "aggreType", 0);
}

void RenameOnly(wxDialog& dialog)
{
    Control<AX_TextCtrl>(dialog, "relatName").ChangeValue("uses");
}

// OK with nothing changed still makes one command, as the unchanged case expects.
void Nothing(wxDialog&) {}

struct RelatCase
{
    const char* title; // the picture of the diagram after OK, and the case's name
    // The kind the line starts with. expectedKind is its kind after OK.
    int kind;
    void (*edit)(wxDialog&);
    int button;
    // The number of notebook pages the dialog has for that kind.
    size_t pages;
    int expectedKind;
    const char* arrows; // after the dialog
    // Texts that must each appear in the saved file after OK.
    std::vector<std::string> saved;
};

class RelationshipDialogTest : public ::testing::TestWithParam<RelatCase>
{};

TEST_P(RelationshipDialogTest, OkIsOneUndoableEditCancelChangesNothing)
{
    const RelatCase& c = GetParam();
    LineFixture fixture;
    auto* line = new AX_RelationshipShape;
    line->SetNewLineKind(c.kind);
    line->SetLineName("old");
    // A stereotype from an earlier run, no longer in any list, and a
    // visibility code from a damaged file: both kept when left alone.
    line->SetStereotype("ghost");
    line->SetVisiTo(7);
    fixture.Join(line);
    // Taken after Join, so that Undo can be checked against the heads the kind starts with.
    const std::string oldArrows = LineFixture::Arrows(*line);
    const std::string before = fixture.Saved();
    // Baseline taken after the line's own command.
    const size_t commands = fixture.Commands();
    // The answer to the prompt raised by the "new" stereotype button. Cases that don't press it
    // leave it unused.
    fixture.documents.prompt.texts.push_back("entity");
    size_t pages = 0;
    // Runs once the double click shows the dialog modally. pages is read after the dialog closes.
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Relationship");
        pages = static_cast<AX_Dialog&>(dialog).GetNotebook()->GetPageCount();
        // The kept stereotype is selected although no list offers it.
        EXPECT_EQ(Control<wxChoice>(dialog, "stereoType").GetStringSelection(), "ghost");
        c.edit(dialog);
        Press(dialog, c.button);
    });
    // Opens the dialog through the handler that Join attached.
    line->GetEventHandler()->OnLeftDoubleClick(0, 0);
    EXPECT_EQ(pages, c.pages);
    // Cancel leaves no command and the saved bytes identical.
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(fixture.Commands(), commands);
        EXPECT_EQ(fixture.Saved(), before);
        return;
    }
    // All the edits of one OK form a single command.
    ASSERT_EQ(fixture.Commands(), commands + 1);
    EXPECT_EQ(line->GetRelationKind(), c.expectedKind);
    EXPECT_EQ(LineFixture::Arrows(*line), c.arrows);
    const std::string after = fixture.Saved();
    for (const std::string& key : c.saved)
        EXPECT_NE(after.find(key), std::string::npos) << key << "\n" << after;
    fixture.SaveDiagramPicture(std::string("relationship-") + c.title);

    // Undo restores name, stereotype, kind and heads. No multiplicity key is saved, since the line
    // had none before.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(line->GetLineName(), "old");
    EXPECT_EQ(line->GetStereotype(), "ghost");
    EXPECT_EQ(line->GetRelationKind(), c.kind);
    EXPECT_EQ(LineFixture::Arrows(*line), oldArrows);
    EXPECT_EQ(fixture.Saved().find("multifrom"), std::string::npos);
    ASSERT_TRUE(fixture.Redo());
    EXPECT_EQ(LineFixture::Arrows(*line), c.arrows);
}

// An association edited into a composition, and an aggregation made plain and not navigable that
// keeps "ghost" and visito 7. Dependency and generalization have one page and keep their heads, an
// unchanged aggregation keeps "S22 E21", and the last case cancels. Each test is named by its
// title.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelationshipDialogTest,
    ::testing::Values(RelatCase{"association",
                                3,
                                EditAssociation,
                                wxID_OK,
                                3,
                                5,
                                "S23 E21",
                                {"relatype = 5", "name = \"owns\"", "stereotype = \"entity\"", "multifrom = \"2..5\"",
                                 "roleto = \"items\"", "visifrom = 1", "visito = 3", "navigable = 1"}},
                      RelatCase{"aggregation",
                                4,
                                PlainAssociation,
                                wxID_OK,
                                3,
                                3,
                                "",
                                {"relatype = 3", "stereotype = \"ghost\"", "visito = 7"}},
                      // Only "General": the dependency arrow and the triangle stay.
                      RelatCase{"dependency", 2, RenameOnly, wxID_OK, 1, 2, "E21", {"relatype = 2", "name = \"uses\""}},
                      RelatCase{
                          "generalization", 6, RenameOnly, wxID_OK, 1, 6, "E24", {"relatype = 6", "name = \"uses\""}},
                      RelatCase{"unchanged", 4, Nothing, wxID_OK, 3, 4, "S22 E21", {"relatype = 4", "navigable = 1"}},
                      RelatCase{"cancelled", 3, EditAssociation, wxID_CANCEL, 3, 3, "", {}}),
    [](const ::testing::TestParamInfo<RelatCase>& paramInfo) { return std::string(paramInfo.param.title); });

TEST(RelationshipDialogLabelTest, EndTextsShowOnTheLineAfterOk)
{
    // Drawn as the settings draw lines (black pen and fill), so that the
    // composition's diamond shows filled in the picture.
    const AX_Style savedStyle = AX_GetClassStyle(AX_StyleClass::Line);
    // Set before the shape is made and restored right after, so only this line takes the black
    // style and later tests see the saved one.
    AX_SetClassStyle(AX_StyleClass::Line, AX_Style(*wxBLACK, *wxBLACK, *wxBLACK, nullptr));
    LineFixture fixture;
    auto* line = new AX_RelationshipShape;
    AX_SetClassStyle(AX_StyleClass::Line, savedStyle);
    line->SetNewLineKind(3);
    fixture.Join(line);
    fixture.documents.prompt.texts.push_back("entity");
    WhenModal([](wxDialog& dialog) {
        EditAssociation(dialog);
        Control<AX_TextCtrl>(dialog, "roleFrom").ChangeValue("owner");
        Control<wxComboBox>(dialog, "multiTo").SetValue("*");
        Press(dialog, wxID_OK);
    });
    line->GetEventHandler()->OnLeftDoubleClick(0, 0);
    // Regions 0 to 5: the stereotype in double angle brackets, the name, the from multiplicity,
    // the from role with its visibility sign, the to multiplicity, and the to role with its sign.
    const char* const expected[] = {"<<entity>>", "owns", "2..5", "+owner", "*", "-items"};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(line->GetRegion(i)->GetText(), expected[i]) << i;
    fixture.SaveDiagramPicture("relationship-labels");
    // A stereotype made in an association's dialog is offered to associations.
    EXPECT_TRUE(Offers("Association", "entity"));
}

TEST(RelationshipDialogChoiceTest, AnchorsAndRealizationsOpenNothing)
{
    LineFixture fixture;
    AX_Diagram& diagram = *fixture.document->GetAXDiagram();
    // Kinds 1 and 7 get no dialog and show no message. Kinds 2 to 6 get a relationship dialog.
    for (int kind = 1; kind <= 7; kind++)
    {
        AX_RelationshipShape line;
        line.SetNewLineKind(kind);
        auto dialog = AX_PropertyDialogSet::CreateShapeDialog(fixture.frame, line, diagram);
        const bool none = kind == 1 || kind == 7;
        EXPECT_EQ(dialog == nullptr, none) << kind;
        EXPECT_TRUE(none || dynamic_cast<AX_RelationshipDialog*>(dialog.get())) << kind;
    }
    EXPECT_TRUE(fixture.documents.prompt.shown.empty());
}

// The page of the last OK is shared by every dialog; one without it opens on "General".
TEST(RelationshipDialogPageTest, OpensOnTheLastPageWhenItHasIt)
{
    // Kept to restore at the end, since no fixture resets LastPage here.
    const int saved = AX_Dialog::LastPage;
    AX_RelationshipShape association;
    association.SetNewLineKind(3);
    AX_RelationshipShape dependency;
    dependency.SetNewLineKind(2);
    // An association has three pages, so page 2 exists and the dialog opens there.
    AX_Dialog::LastPage = 2;
    {
        AX_RelationshipDialog dialog(nullptr, &association);
        EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 2);
    }
    // Beyond the dependency's single page, so it opens on page 0, and OK then records 0.
    AX_Dialog::LastPage = 6;
    {
        AX_RelationshipDialog dialog(nullptr, &dependency);
        EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0);
        Press(dialog, wxID_OK);
    }
    EXPECT_EQ(AX_Dialog::LastPage, 0);
    AX_Dialog::LastPage = saved;
}

TEST(RelationshipDialogPictureTest, ShowsEveryPage)
{
    AX_RelationshipShape line;
    // An aggregation with both ends filled, so that the ends page has content to show.
    line.SetNewLineKind(4);
    line.SetLineName("contains");
    line.SetDocumentation("Each order owns its items.");
    line.SetMultiFrom("1");
    line.SetRoleFrom("order");
    line.SetVisiFrom(2);
    line.SetMultiTo("1..*");
    line.SetRoleTo("items");
    line.SetVisiTo(3);
    AX_RelationshipDialog dialog(nullptr, &line);
    dialog.Show();
    const char* const names[] = {"general", "ends", "details"};
    for (int page = 0; page < 3; page++)
    {
        dialog.GetNotebook()->SetSelection(page);
        SaveDialogPicture(dialog, std::string("relationship-dialog-") + names[page]);
    }
    // Closed with Cancel, so line keeps the values set above.
    Press(dialog, wxID_CANCEL);
}
} // namespace
