// Keyboard moves between fields: Alt and a label's underlined letter focus its field; Tab follows the creation order.
#include "DialogTestSupport.h"

#include "dialogs/base/TextCtrl.h"
#include "dialogs/diagram/DiagramDialog.h"
#include "dialogs/options/OptionsDialog.h"

#include "diagram/document/DiagramRec.h"
#include "model/settings/ConfigRec.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>

#include <initializer_list>

namespace
{
struct MnemonicCase
{
    int page;
    char letter;
    int field; // the text field of the page that takes the focus, counted in creation order
};

void ExpectMnemonics(wxDialog& dialog, std::initializer_list<MnemonicCase> cases)
{
    auto* notebook = NthChild<wxNotebook>(&dialog, 0);
    dialog.Show();
    Settle();
    for (const MnemonicCase& c : cases)
    {
        notebook->ChangeSelection(c.page);
        Settle();
        wxWindow* page = notebook->GetPage(c.page);
        // The keys start from another field of the page.
        AX_TextCtrl* start = NthChild<AX_TextCtrl>(page, c.field == 0 ? 1 : 0);
        PressKey(*start, c.letter, wxMOD_ALT);
        EXPECT_EQ(wxWindow::FindFocus(), NthChild<AX_TextCtrl>(page, c.field)) << "Alt+" << c.letter;
    }
    dialog.Hide();
}

TEST(KeyboardTest, AltAndALabelsLetterFocusesItsField)
{
    AX_Dialog::LastPage = 0;
    AX_ConfigRec settings;
    AX_OptionsDialog options(nullptr, settings);
    ExpectMnemonics(options, {{0, 'c', 1}, {0, 'u', 0}, {1, 'r', 3}, {1, 'b', 0}, {2, 'n', 7}, {4, 'g', 2}});
    AX_DiagramRec record;
    AX_DiagramDialog diagram(nullptr, "Class Diagram", nullptr, record);
    ExpectMnemonics(diagram, {{0, 'o', 3}, {0, 'w', 1}, {0, 'n', 0}});
}

// On the Colors page Note fill is shown fourth but created, and so reached, last.
TEST(KeyboardTest, TabReachesTheFieldsInCreationOrder)
{
    AX_Dialog::LastPage = 0;
    AX_ConfigRec settings;
    AX_OptionsDialog options(nullptr, settings);
    options.Show();
    Settle();
    struct Step
    {
        int page;
        const char* from;
        const char* to;
    };
    for (const Step& step :
         {Step{0, "userName", "company"}, Step{2, "messageCol", "noteFillCol"}, Step{2, "compFillCol", "messageCol"}})
    {
        options.GetNotebook()->ChangeSelection(step.page);
        Settle();
        PressKey(*options.FindWindowByName(step.from, &options), WXK_TAB);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_EQ(focus ? focus->GetName() : wxString("(none)"), step.to) << step.from;
    }
    options.Hide();
}
} // namespace
