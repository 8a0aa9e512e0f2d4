// The about box: opened from the Help menu, showing the product line, closed with OK and with Escape.
#include "AppHarness.h"

#include "app/about/AboutDialog.h"
#include "app/menus/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>

#include <functional>

namespace
{

// Runs act on the about box once it is shown, from inside its modal loop.
void WhenAboutShows(std::function<void(AX_AboutDialog&)> act)
{
    // CallAfter queues act, which runs once the about box's modal loop, started by Command,
    // handles events; with no modal about box then, the test fails. Only the first one found gets
    // act.
    wxTheApp->CallAfter([act] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* about = dynamic_cast<AX_AboutDialog*>(window); about && about->IsModal())
                return act(*about);
        ADD_FAILURE() << "no about box shown";
    });
}

// Looks at direct children only; a label inside a nested panel is not found.
bool HasLabel(wxWindow& root, const wxString& text)
{
    for (wxWindow* child : root.GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel() == text)
            return true;
    return false;
}

} // namespace

TEST(AboutDialogTest, OpensFromTheMenuAndClosesWithOkAndEscape)
{
    AppHarness harness;
    harness.Start();
    bool shown = false;
    WhenAboutShows([&shown](AX_AboutDialog& about) {
        shown = true;
        EXPECT_EQ(about.GetTitle(), "About");
        EXPECT_TRUE(HasLabel(about, "Tessaron  2.0   (build 284)"));
        EXPECT_TRUE(HasLabel(about, "All trademarks belong to their respective owners."));
        // Flushing from inside the modal loop lets the box draw before its picture is taken.
        AppHarness::Flush();
        SaveWindowPicture(about, "about-box");
        // A button event with OK's id and the button as its object, as a click would send; it ends
        // the modal loop, so Command returns.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(about.FindWindow(wxID_OK));
        about.ProcessWindowEvent(ok);
    });
    AppHarness::Command(AX_ID_ABOUT);
    EXPECT_TRUE(shown);

    shown = false;
    WhenAboutShows([&shown](AX_AboutDialog& about) {
        shown = true;
        // Escape goes as wxEVT_CHAR_HOOK, which the dialog gets before any of its controls.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&about);
        about.ProcessWindowEvent(escape);
    });
    AppHarness::Command(AX_ID_ABOUT);
    EXPECT_TRUE(shown);
    harness.Stop();
}
