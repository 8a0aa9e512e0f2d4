// The single-choice dialog: the diagram kind chooser shows all seven kinds without scrolling.
#include "AppHarness.h"

#include "app/ChoiceDialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>

// The toolkit's rows are taller than the list's own guess; the seventh kind
// used to hide below the list's edge.
TEST(ChoiceDialogTest, DiagramKindChooserShowsEveryRow)
{
    wxArrayString kinds;
    for (const char* kind : {"Class Diagram", "Use Case Diagram", "Sequence Diagram", "Package Diagram",
                             "Statechart Diagram", "Activity Diagram", "Component Diagram"})
        kinds.Add(kind);
    AX_ChoiceDialog dialog(nullptr, "Select a diagram type", "Diagrams", kinds);
    dialog.Show();
    wxListBox& list = *dialog.GetList();
    // The dialog measures its rows once on screen, at an idle time.
    EXPECT_TRUE(WaitUntil([&] {
        wxTheApp->ProcessIdle();
        return list.GetCountPerPage() >= 7;
    })) << list.GetCountPerPage();
    EXPECT_GE(dialog.GetSize().x, 200);
    EXPECT_GE(dialog.GetSize().y, 150);
    SaveWindowPicture(dialog, "diagram-kind-chooser");
    dialog.Hide();
}
