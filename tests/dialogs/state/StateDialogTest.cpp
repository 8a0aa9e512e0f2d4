// The state dialog: its title per state type, the Advanced page's actions and "Visible", stereotypes, one undo step.
#include "DialogFixture.h"
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/state/StateDialog.h"

#include "model/kinds/ExtensionHandler.h"
#include "shapes/nodes/StateShape.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/notebook.h>

namespace
{
// Builds a state of the given type with every editable field set to an "old" value, so each
// expectation can tell an edit made in the dialog from the starting data. The shape goes to the
// fixture, and the pointer handed back by the fixture's Add is the one returned.
AX_StateShape* AddState(DialogFixture& fixture, int32_t type)
{
    auto* state = new AX_StateShape;
    state->SetStateType(type);
    state->SetElementName("old");
    state->SetStateActions("entry / old()");
    state->Element().documentation = "old notes";
    state->Element().taggedValues = "old=1";
    return static_cast<AX_StateShape*>(fixture.Add(state));
}

// Writes the whole document to saved.tsc and returns its bytes. Comparing two of these results is
// how the tests check that nothing, or the expected entries, reached the file.
std::string Saved(DialogFixture& fixture)
{
    return SavedBytes(*fixture.document, fixture.documents.dir.File("saved.tsc"));
}

// One row of the parameterised edit test: the state type, the title the dialog must show, whether
// the "Visible" check box is enabled and also starts ticked, and the button that closes the
// dialog.
struct StateCase
{
    int32_t type;
    const char* title;
    bool canShow; // "Visible" enabled
    int button;
};

class StateEditTest : public ::testing::TestWithParam<StateCase>
{};

// The handler given to WhenModal runs when the double-click below opens the dialog modally. It
// checks the starting values, replaces every text, unticks "Visible" where it is enabled and
// closes with the case's button.
TEST_P(StateEditTest, TypedFieldsAreOneUndoableEditCancelKeepsTheFile)
{
    const StateCase& c = GetParam();
    DialogFixture fixture;
    AX_StateShape* state = AddState(fixture, c.type);
    const std::string before = Saved(fixture);
    auto* commands = fixture.document->GetCommandProcessor();
    // The command count taken here lets the test prove that OK adds exactly one command and Cancel
    // adds none.
    const size_t count = commands->GetCommands().GetCount();
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "stateName").GetValue(), "old");
        EXPECT_EQ(Control<AX_TextCtrl>(dialog, "actions").GetValue(), "entry / old()");
        auto& visible = Control<wxCheckBox>(dialog, "check");
        EXPECT_EQ(visible.IsEnabled(), c.canShow);
        EXPECT_EQ(visible.GetValue(), c.canShow); // new states show their actions
        Control<AX_TextCtrl>(dialog, "stateName").ChangeValue("Paid");
        Control<AX_TextCtrl>(dialog, "textDocum").ChangeValue("new\nnotes");
        Control<AX_TextCtrl>(dialog, "actions").ChangeValue("entry / pay()\ndo / wait()");
        Control<AX_TextCtrl>(dialog, "taggedValue").ChangeValue("new=2");
        // Hiding the actions keeps them.
        if (c.canShow)
            visible.SetValue(false);
        // The handler ends by closing the dialog. The checks after the double-click therefore see
        // the shape only once the dialog is gone.
        Press(dialog, c.button);
    });
    // Double-clicking the shape opens the dialog, so the handler above runs inside this call.
    state->GetEventHandler()->OnLeftDoubleClick(0, 0);
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(commands->GetCommands().GetCount(), count);
        EXPECT_EQ(Saved(fixture), before);
        return;
    }
    // ASSERT rather than EXPECT, so a missing command stops the test before GetCurrentCommand is
    // read.
    ASSERT_EQ(commands->GetCommands().GetCount(), count + 1);
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), "Edit properties");
    EXPECT_EQ(state->GetElementName(), "Paid");
    EXPECT_EQ(state->GetStateActions(), "entry / pay()\ndo / wait()");
    // This holds for every OK case: pseudo-states arrive with the box unticked, and the other
    // types have it unticked in the handler.
    EXPECT_FALSE(state->GetShowExtras());
    const std::string after = Saved(fixture);
    for (const char* key :
         {"name = \"Paid\"", "textdocum = \"new", "taggedval = \"new=2\"", "extradata = \"entry / pay()"})
        EXPECT_NE(after.find(key), std::string::npos) << key << "\n" << after;
    // Hidden extras leave no "extrvisible" entry in the saved text, while the actions are still
    // saved under "extradata".
    EXPECT_EQ(after.find("extrvisible"), std::string::npos);
    // A single undo must restore the file byte for byte, actions included. That shows name,
    // documentation, actions, tagged values and visibility all went into the one command.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(Saved(fixture), before);
    EXPECT_EQ(state->GetStateActions(), "entry / old()");
}

// Seven cases: each of the five state types closed with OK, and the two types whose box is enabled
// closed with Cancel. Each case is named from its title and button word.
INSTANTIATE_TEST_SUITE_P(Cases, StateEditTest,
                         ::testing::Values(StateCase{AX_StateShape::Initial, "Initial state", false, wxID_OK},
                                           StateCase{AX_StateShape::Normal, "State", true, wxID_OK},
                                           StateCase{AX_StateShape::Final, "Final state", false, wxID_OK},
                                           StateCase{AX_StateShape::History, "History state", false, wxID_OK},
                                           StateCase{AX_StateShape::Action, "Action state", true, wxID_OK},
                                           StateCase{AX_StateShape::Normal, "State", true, wxID_CANCEL},
                                           StateCase{AX_StateShape::Action, "Action state", true, wxID_CANCEL}),
                         [](const ::testing::TestParamInfo<StateCase>& paramInfo) {
                             const StateCase& c = paramInfo.param;
                             return CaseName({c.title, ButtonWord(c.button)});
                         });

TEST(StateDialogTest, ActionStatesOfferNoListButKeepTheirStereotype)
{
    DialogFixture fixture;
    AX_StateShape action;
    action.SetStateType(AX_StateShape::Action);
    action.SetStereotype("timed");
    // Taken before both dialogs, so the end of the test can show that neither of them added to the
    // shared "State" list.
    const int stateCount = AX_TheExtensionHandler.GetStereotypeCount("State");
    {
        AX_StateDialog dialog(fixture.frame, "Action state", nullptr, &action);
        wxChoice& choice = Control<wxChoice>(dialog, "stereoType");
        // Exactly two entries, because an action state is offered no stereotype list of its own.
        ASSERT_EQ(choice.GetCount(), 2u); // "<none>" and the shape's own
        EXPECT_EQ(choice.GetStringSelection(), "timed");
        Press(dialog, wxID_OK);
    }
    EXPECT_EQ(action.GetStereotype(), "timed");
    // "new" offers the typed name in this choice only: action states have no list.
    fixture.documents.prompt.texts.push_back("guarded");
    {
        AX_StateDialog dialog(fixture.frame, "Action state", nullptr, &action);
        // "guarded" is queued as the prompt's answer before 6003 is pressed. The choice then shows
        // it, while the shape keeps "timed" until OK.
        Press(dialog, 6003);
        EXPECT_EQ(Control<wxChoice>(dialog, "stereoType").GetStringSelection(), "guarded");
        EXPECT_EQ(action.GetStereotype(), "timed"); // only OK stores it
        Press(dialog, wxID_OK);
    }
    EXPECT_EQ(action.GetStereotype(), "guarded");
    // Neither the "State" list nor an "Action state" list gains an entry: the typed stereotype
    // lives only on the shape.
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("State"), stateCount);
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Action state"), 0);
}

// The contrast to action states: a stereotype added from a final state's dialog goes into the
// shared "State" list.
TEST(StateDialogTest, NewStereotypeOfAFinalStateIsOfferedForEveryStateType)
{
    DialogFixture fixture;
    AX_StateShape final;
    final.SetStateType(AX_StateShape::Final);
    fixture.documents.prompt.texts.push_back("terminal");
    {
        AX_StateDialog dialog(fixture.frame, "Final state", nullptr, &final);
        Press(dialog, 6003);
        Press(dialog, wxID_OK);
    }
    EXPECT_EQ(final.GetStereotype(), "terminal");
    // Each of the other non-action types then finds the new name offered but not selected; index 0
    // stays selected.
    for (int32_t type : {AX_StateShape::Initial, AX_StateShape::Normal, AX_StateShape::History})
    {
        AX_StateShape other;
        other.SetStateType(type);
        AX_StateDialog dialog(fixture.frame, "State", nullptr, &other);
        EXPECT_NE(Control<wxChoice>(dialog, "stereoType").FindString("terminal"), wxNOT_FOUND) << type;
        EXPECT_EQ(Control<wxChoice>(dialog, "stereoType").GetSelection(), 0);
        Press(dialog, wxID_CANCEL);
    }
    // The stereotype is removed from the shared handler at the end, so later tests see the list as
    // it was before.
    AX_TheExtensionHandler.RemoveStereotype("State", "terminal");
}

// The shape starts with ShowExtras set, yet an initial state's dialog shows the box unticked. OK
// then stores false and still keeps the actions typed in.
TEST(StateDialogTest, APseudoStateClearsVisibleButKeepsItsActions)
{
    DialogFixture fixture;
    AX_StateShape initial;
    initial.SetStateType(AX_StateShape::Initial);
    initial.SetShowExtras(true);
    AX_StateDialog dialog(fixture.frame, "Initial state", nullptr, &initial);
    EXPECT_FALSE(Control<wxCheckBox>(dialog, "check").GetValue());
    Control<AX_TextCtrl>(dialog, "actions").ChangeValue("kept");
    Press(dialog, wxID_OK);
    EXPECT_FALSE(initial.GetShowExtras());
    EXPECT_EQ(initial.GetStateActions(), "kept");
}

// Saves a picture of each of the three notebook pages. The dialog is shown first so its pages are
// drawn, and it is closed with Cancel, so the state is left untouched.
TEST(StateDialogPictureTest, ShowsAllPages)
{
    DialogFixture fixture;
    AX_StateShape state;
    state.SetElementName("Waiting for payment");
    state.SetStateActions("entry / remind()\ndo / wait()");
    state.Element().documentation = "The order is placed but not paid.";
    state.Element().taggedValues = "timeout=30";
    AX_StateDialog dialog(fixture.frame, "State", nullptr, &state);
    dialog.Show();
    const char* names[] = {"state-dialog-general", "state-dialog-advanced", "state-dialog-details"};
    for (size_t page = 0; page < 3; ++page)
    {
        dialog.GetNotebook()->SetSelection(page);
        SaveDialogPicture(dialog, names[page]);
    }
    Press(dialog, wxID_CANCEL);
}
} // namespace
