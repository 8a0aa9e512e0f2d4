// The transition dialog: event, guard, action, stereotype, documentation and the arrowhead reach the saved line on
// OK as one undoable command; Cancel changes nothing.
#include "DialogTestSupport.h"
#include "relationship/LineFixture.h"

#include "dialogs/base/Dialog.h"
#include "dialogs/base/TextCtrl.h"
#include "dialogs/transition/TransitionDialog.h"

#include "shapes/lines/TransitionShape.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <vector>

namespace
{
// One case of the edit test. title also names the case and its saved picture; navigable is the
// line's state before the dialog, checkedAfter what the box is set to before closing; arrows is
// the expected arrow text afterwards, and saved holds substrings the saved file must contain.
struct TransCase
{
    const char* title;
    bool navigable;            // stored before
    bool checkedAfter;         // the check box when OK is pressed
    const char* newStereotype; // answered to "new"; null: not pressed
    int button;
    const char* arrows; // after the dialog
    std::vector<std::string> saved;
};

class TransitionDialogTest : public ::testing::TestWithParam<TransCase>
{};

TEST_P(TransitionDialogTest, OkIsOneUndoableEditCancelChangesNothing)
{
    const TransCase& c = GetParam();
    // The fixture supplies a document in which a line can be joined, along with its saved text,
    // command count and undo.
    LineFixture fixture;
    auto* line = new AX_TransitionShape;
    line->SetTransitionKind();
    line->SetNavigable(c.navigable);
    line->SetEvent("old");
    line->SetStereotype("ghost"); // in no list: kept unless another is chosen
    fixture.Join(line);
    // The arrows and the saved text are captured now, to compare against after Cancel and after
    // Undo.
    const std::string oldArrows = LineFixture::Arrows(*line);
    const std::string before = fixture.Saved();
    const size_t commands = fixture.Commands();
    // The answer is queued only when the case goes on to press the stereotype button, which takes
    // it from the prompt.
    if (c.newStereotype)
        fixture.documents.prompt.texts.push_back(c.newStereotype);
    WhenModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Transition");
        // Exactly two notebook pages, unlike dialogs with more.
        EXPECT_EQ(static_cast<AX_Dialog&>(dialog).GetNotebook()->GetPageCount(), 2u);
        auto* event = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "event"));
        auto* guard = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "guard"));
        auto* action = dynamic_cast<AX_TextCtrl*>(NamedChild(&dialog, "action"));
        auto* stereotype = dynamic_cast<wxChoice*>(NamedChild(&dialog, "stereoType"));
        auto* navigable = dynamic_cast<wxCheckBox*>(NamedChild(&dialog, "navigable"));
        // ASSERT stops the handler if a control is missing or of another type, before any of them
        // is dereferenced.
        ASSERT_TRUE(event && guard && action && stereotype && navigable);
        EXPECT_EQ(event->GetValue(), "old");
        EXPECT_EQ(stereotype->GetStringSelection(), "ghost");
        EXPECT_EQ(navigable->GetValue(), c.navigable);
        // Selecting all and then typing replaces "old" keystroke by keystroke, while the other
        // fields are set directly with ChangeValue.
        event->SelectAll();
        TypeInto(*event, "click");
        guard->ChangeValue("x > 0");
        action->ChangeValue("go()");
        if (c.newStereotype)
        {
            Press(dialog, 6003);
            EXPECT_EQ(stereotype->GetStringSelection(), c.newStereotype);
        }
        navigable->SetValue(c.checkedAfter);
        Press(dialog, c.button);
    });
    // Opens the dialog; the handler above runs inside this call.
    line->GetEventHandler()->OnLeftDoubleClick(0, 0);
    if (c.button == wxID_CANCEL)
    {
        EXPECT_EQ(fixture.Commands(), commands);
        EXPECT_EQ(fixture.Saved(), before);
        return;
    }
    ASSERT_EQ(fixture.Commands(), commands + 1);
    // The cases expect "" after the box is unticked and "E21" after it is ticked.
    EXPECT_EQ(LineFixture::Arrows(*line), c.arrows);
    // The line's label is re-laid from the new texts.
    EXPECT_EQ(line->GetRegion(1)->GetText(), "click [x > 0] /\ngo()");
    const std::string after = fixture.Saved();
    for (const std::string& key : c.saved)
        EXPECT_NE(after.find(key), std::string::npos) << key << "\n" << after;
    // The picture is named from the case, for example "transition-unchecked".
    fixture.SaveDiagramPicture(std::string("transition-") + c.title);

    // Undo must bring back the old event, the "ghost" stereotype and the arrows, and remove the
    // guard from the file. Redo must then restore the new arrows, so the command can be replayed.
    ASSERT_TRUE(fixture.Undo());
    EXPECT_EQ(line->GetEvent(), "old");
    EXPECT_EQ(line->GetStereotype(), "ghost");
    EXPECT_EQ(LineFixture::Arrows(*line), oldArrows);
    EXPECT_EQ(fixture.Saved().find("guard"), std::string::npos);
    ASSERT_TRUE(fixture.Redo());
    EXPECT_EQ(LineFixture::Arrows(*line), c.arrows);
}

// Unchecked: a navigable line gets the new stereotype "timer" and is saved with navigable = 0.
// Checked: no new stereotype is made, so "ghost" stays. Cancelled: even though "lost" was typed,
// nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, TransitionDialogTest,
                         ::testing::Values(TransCase{"unchecked",
                                                     true,
                                                     false,
                                                     "timer",
                                                     wxID_OK,
                                                     "",
                                                     {"event = \"click\"", "guard = \"x > 0\"", "action = \"go()\"",
                                                      "stereotype = \"timer\"", "navigable = 0"}},
                                           TransCase{"checked",
                                                     false,
                                                     true,
                                                     nullptr,
                                                     wxID_OK,
                                                     "E21",
                                                     {"event = \"click\"", "stereotype = \"ghost\"", "navigable = 1"}},
                                           TransCase{"cancelled", true, false, "lost", wxID_CANCEL, "E21", {}}),
                         [](const ::testing::TestParamInfo<TransCase>& paramInfo) {
                             return std::string(paramInfo.param.title);
                         });

// A stereotype made with "new" is offered by the next transition dialog,
// also when the one it was made in was cancelled.
TEST(TransitionDialogStereotypeTest, NewStereotypeIsOfferedNextTime)
{
    // Only a DocumentFixture is needed here: it provides the prompt whose queued text answers the
    // stereotype request. The dialogs are built with no parent.
    DocumentFixture documents;
    documents.prompt.texts.push_back("after-timeout");
    AX_TransitionShape first;
    {
        AX_TransitionDialog dialog(nullptr, &first);
        Press(dialog, 6003);
        Press(dialog, wxID_CANCEL);
    }
    // The cancelled dialog stored nothing on its shape.
    EXPECT_EQ(first.GetStereotype(), "");
    AX_TransitionShape second;
    AX_TransitionDialog dialog(nullptr, &second);
    auto* stereotype = dynamic_cast<wxChoice*>(NamedChild(&dialog, "stereoType"));
    ASSERT_NE(stereotype, nullptr);
    EXPECT_NE(stereotype->FindString("after-timeout"), wxNOT_FOUND);
    EXPECT_EQ(stereotype->GetStringSelection(), "<none>");
}

TEST(TransitionDialogPageTest, OkOnDetailsIsRemembered)
{
    // LastPage is shared by every dialog, so its value is saved here and restored at the end. Only
    // EXPECTs come before the restore, so a failure still reaches it.
    const int saved = AX_Dialog::LastPage;
    // Page 4 does not exist in a two-page dialog, so the dialog must open on page 0.
    AX_Dialog::LastPage = 4; // from a dialog with more pages
    AX_TransitionShape transition;
    {
        AX_TransitionDialog dialog(nullptr, &transition);
        EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0);
        dialog.GetNotebook()->SetSelection(1);
        Press(dialog, wxID_OK);
    }
    // Closing with OK while page 1 is shown records 1, and the next dialog opens on that page.
    EXPECT_EQ(AX_Dialog::LastPage, 1);
    AX_TransitionDialog dialog(nullptr, &transition);
    EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 1);
    AX_Dialog::LastPage = saved;
}

// Saves pictures of both pages with every field filled, then cancels so the shape is left as it
// was.
TEST(TransitionDialogPictureTest, ShowsBothPages)
{
    AX_TransitionShape transition;
    transition.SetTransitionKind();
    transition.SetEvent("timeout");
    transition.SetGuard("retries < 3");
    transition.SetAction("reconnect()");
    transition.SetDocumentation("Try again after a quiet period.");
    AX_TransitionDialog dialog(nullptr, &transition);
    dialog.Show();
    SaveDialogPicture(dialog, "transition-dialog-general");
    dialog.GetNotebook()->SetSelection(1);
    SaveDialogPicture(dialog, "transition-dialog-details");
    Press(dialog, wxID_CANCEL);
}
} // namespace
