// The stereotype drop-down: a kind's entries, stereotypes the list lacks, and "new".
#include "dialogs/base/StereotypeChoice.h"

#include "DiagramTestSupport.h"

#include "model/kinds/ExtensionHandler.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

namespace
{

// Each test gets a fresh frame that holds one empty wxChoice. The frame is the choice's parent, so
// destroying the frame takes the choice with it.
class StereotypeChoiceTest : public ::testing::Test
{
protected:
    StereotypeChoiceTest() : frame(new wxFrame(nullptr, wxID_ANY, "stereotypes")), choice(new wxChoice(frame, wxID_ANY))
    {}
    // Destroy, not delete: wx frees a top-level window once pending events are handled, and its
    // child choice goes with it.
    ~StereotypeChoiceTest() override { frame->Destroy(); }

    wxString Shown() const { return choice->GetStringSelection(); }

    wxFrame* frame;
    wxChoice* choice;
};

TEST_F(StereotypeChoiceTest, SelectsCaseBlindAndKeepsWhatTheListLacks)
{
    AX_StereotypeChoice::Fill(*choice, "Class");
    const unsigned int entries = choice->GetCount();
    ASSERT_GT(entries, 1u);
    EXPECT_EQ(choice->GetString(0), "<none>");

    AX_StereotypeChoice::Select(*choice, "");
    EXPECT_EQ(AX_StereotypeChoice::Selected(*choice), "");

    const wxString registered = choice->GetString(1);
    // The upper-cased form must select the existing entry rather than add one, so matching ignores
    // case.
    AX_StereotypeChoice::Select(*choice, registered.Upper());
    EXPECT_EQ(Shown(), registered);
    EXPECT_EQ(choice->GetCount(), entries);

    // Not registered: shown as an extra entry and given back, never "<none>".
    AX_StereotypeChoice::Select(*choice, "from an earlier run");
    EXPECT_EQ(choice->GetCount(), entries + 1);
    EXPECT_EQ(AX_StereotypeChoice::Selected(*choice), "from an earlier run");
    // The unknown stereotype was only added to the control; the kind's registered count is
    // unchanged.
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Class"), static_cast<int>(entries) - 1);
}

TEST_F(StereotypeChoiceTest, NewRegistersOnceAndAppendsEachTime)
{
    // The prompt answers "gateway" twice and then with an empty text. The fourth AskNew finds no
    // scripted answer left, which the test treats as a cancel.
    ScriptedPrompt prompt;
    AX_ScopedPrompt scoped(prompt);
    prompt.texts = {"gateway", "gateway", ""};
    AX_StereotypeChoice::Fill(*choice, "Use case");
    // The count is taken before any AskNew, so the final checks measure only what the two accepted
    // answers added.
    const int registered = AX_TheExtensionHandler.GetStereotypeCount("Use case");

    EXPECT_TRUE(AX_StereotypeChoice::AskNew(*choice, "Use case"));
    EXPECT_TRUE(AX_StereotypeChoice::AskNew(*choice, "Use case"));
    EXPECT_FALSE(AX_StereotypeChoice::AskNew(*choice, "Use case")); // empty answer
    EXPECT_FALSE(AX_StereotypeChoice::AskNew(*choice, "Use case")); // cancelled

    EXPECT_EQ(prompt.shown.front(), "Enter stereotype name");
    EXPECT_EQ(AX_StereotypeChoice::Selected(*choice), "gateway");
    EXPECT_EQ(choice->GetCount(), static_cast<unsigned int>(registered) + 3);
    EXPECT_EQ(AX_TheExtensionHandler.GetStereotypeCount("Use case"), registered + 1);
    // The stereotype handler is shared by all tests, so "gateway" is unregistered here to leave
    // its counts as other tests expect.
    AX_TheExtensionHandler.RemoveStereotype("Use case", "gateway");
}

} // namespace
