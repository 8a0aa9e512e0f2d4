// Tools > Options: the dialog's OK reaches the running settings, the settings file and the next start; Cancel nothing.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "dialogs/base/TextCtrl.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"
#include "support/MouseGesture.h"
#include "support/ShapesOfType.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
void SetField(wxDialog& dialog, const char* name, const wxString& value)
{
    auto* field = dynamic_cast<AX_TextCtrl*>(dialog.FindWindowByName(name, &dialog));
    ASSERT_NE(field, nullptr) << name;
    field->ChangeValue(value);
}

void Click(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

void RunOptions()
{
    wxCommandEvent command(wxEVT_MENU, AX_ID_OPTIONS);
    AX_TheMainFrame->GetEventHandler()->ProcessEvent(command);
}

TEST(OptionsCommandTest, OkIsSavedAndSeenByTheNextStart)
{
    AppHarness harness;
    harness.Start();
    WhenModal([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Options");
        SetField(dialog, "userName", "Lotte");
        Click(dialog, wxID_CANCEL);
    });
    RunOptions();
    EXPECT_NE(AX_TheConfigHandler.userName, "Lotte");

    WhenModal([](wxDialog& dialog) {
        SetField(dialog, "userName", "Lotte");
        SetField(dialog, "gridSpacing", "20");
        SetField(dialog, "backgroundCol", "10,20,30");
        Click(dialog, wxID_OK);
    });
    RunOptions();
    EXPECT_EQ(AX_TheConfigHandler.userName, "Lotte");
    EXPECT_EQ(AX_TheConfigHandler.GetBackgroundColour(), wxColour(10, 20, 30));
    // Written at once, not only at exit.
    const std::string settings = ReadFileBytes(harness.SettingsFile());
    EXPECT_NE(settings.find("userName=Lotte"), std::string::npos) << settings;
    harness.Stop();

    harness.Start();
    EXPECT_EQ(AX_TheConfigHandler.userName, "Lotte");
    EXPECT_EQ(AX_TheConfigHandler.gridSpacing, 20);
    EXPECT_EQ(AX_TheConfigHandler.backgroundCol, "10,20,30");
    harness.Stop();
}

// The open diagram takes the new background, fills and grid at OK, without
// being reopened.
TEST(OptionsCommandTest, OkRestylesOpenDiagramsAtOnce)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Restyle.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    PressTool(*harness.App().currentPalette, AX_TOOL_NOTE);
    AX_LeftGesture(SenderTo(*view->GetCanvas()), {wxPoint(120, 120)});
    AX_NoteShape* note = nullptr;
    for (wxShape* shape : view->GetAXDiagram()->GetShapeList())
        note = note ? note : dynamic_cast<AX_NoteShape*>(shape);
    ASSERT_NE(note, nullptr);

    WhenModal([](wxDialog& dialog) {
        SetField(dialog, "backgroundCol", "10,20,30");
        SetField(dialog, "noteFillCol", "1,2,3");
        SetField(dialog, "gridSpacing", "25");
        Click(dialog, wxID_OK);
    });
    RunOptions();
    EXPECT_EQ(view->GetCanvas()->GetBackgroundColour(), wxColour(10, 20, 30));
    ASSERT_NE(note->GetBrush(), nullptr);
    EXPECT_EQ(note->GetBrush()->GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(view->GetAXDiagram()->GetGridSpacing(), 25);
    view->GetDocument()->Modify(false);
    harness.Stop();
}

// OK with nothing changed: no open diagram is marked as changed, and the
// project tree keeps the packages the user had opened.
TEST(OptionsCommandTest, OkWithNothingChangedMarksNothingAndKeepsTheTree)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Unchanged.tpf");
    wxDocument* document = harness.App().docManager->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->Save());
    ASSERT_FALSE(document->IsModified());
    AX_ProjectTree& tree = *harness.App().projectTree;
    const wxTreeItemId package = tree.SelectItemByName(document->GetFilename());
    ASSERT_TRUE(package.IsOk());
    tree.Expand(tree.GetItemParent(package));
    const wxString selected = tree.GetItemPath(tree.GetSelection());

    WhenModal([](wxDialog& dialog) { Click(dialog, wxID_OK); });
    RunOptions();
    EXPECT_FALSE(document->IsModified());
    const wxTreeItemId again = tree.SelectItemByName(document->GetFilename());
    ASSERT_TRUE(again.IsOk());
    EXPECT_TRUE(tree.IsExpanded(tree.GetItemParent(again)));
    EXPECT_EQ(tree.GetItemPath(tree.GetSelection()), selected);

    // A new look that the file does not keep still leaves the file unchanged.
    WhenModal([](wxDialog& dialog) {
        SetField(dialog, "backgroundCol", "10,20,30");
        Click(dialog, wxID_OK);
    });
    RunOptions();
    EXPECT_FALSE(document->IsModified());
    harness.Stop();
}
// OK on a saved, unmodified class diagram (a class, a note, a text box and an
// association): it is marked exactly when the file a save would write differs
// from the one on disk. Colours of shapes the diagram does not hold, the
// background, and a colour spelled anew reach nothing the file keeps.
TEST(OptionsCommandTest, ANewLookMarksADiagramExactlyWhenItsFileWouldChange)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Kept.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    const AX_MouseSender send = SenderTo(*view->GetCanvas());
    for (const auto& [tool, at] :
         {std::pair{204, wxPoint(110, 130)}, std::pair{204, wxPoint(330, 130)},
          std::pair{int(AX_TOOL_NOTE), wxPoint(110, 330)}, std::pair{int(AX_TOOL_TEXT_BOX), wxPoint(330, 330)}})
    {
        PressTool(*harness.App().currentPalette, tool);
        AX_LeftGesture(send, {at});
    }
    const std::vector<AX_ClassShape*> classes = ShapesOfType<AX_ClassShape>(*view->GetAXDiagram());
    ASSERT_EQ(classes.size(), 2u);
    const double scale = view->GetCanvas()->GetScaleX();
    const auto onWindow = [scale](const wxShape& shape) {
        return wxPoint(static_cast<int>(shape.GetX() * scale), static_cast<int>(shape.GetY() * scale));
    };
    PressTool(*harness.App().currentPalette, 207);
    AX_LeftGesture(send, {onWindow(*classes[0]), onWindow(*classes[0]) + wxPoint(12, 12), onWindow(*classes[1])});
    ASSERT_EQ(ShapesOfType<wxLineShape>(*view->GetAXDiagram()).size(), 1u);
    const std::string path = document.GetFilename().utf8_string();
    // A placed text box is drawn clear until a style reaches it; from here on
    // every shape wears its class's style.
    WhenModal([](wxDialog& dialog) {
        SetField(dialog, "backgroundCol", "40,50,60");
        Click(dialog, wxID_OK);
    });
    RunOptions();

    const struct
    {
        const char* field;
        const char* value;
        bool kept;
    } rows[] = {
        {"backgroundCol", "10,20,30", false}, {"packFillCol", "1,2,3", false},
        {"statFillCol", "4,5,6", false},      {"compFillCol", "7,8,9", false},
        {"elemFillCol", "200,210,220", true}, {"elemFillCol", " 200, 210 ,220", false},
        {"elemFrameCol", "0,0,120", true},    {"noteFillCol", "1,2,3", true},
        {"messageCol", "120,0,0", true},
    };
    for (const auto& row : rows)
    {
        ASSERT_TRUE(document.Save());
        ASSERT_FALSE(document.IsModified());
        WhenModal([&row](wxDialog& dialog) {
            SetField(dialog, row.field, row.value);
            Click(dialog, wxID_OK);
        });
        RunOptions();
        const bool fileChanges = view->GetAXDiagram()->FileBytes() != ReadFileBytes(path);
        EXPECT_EQ(fileChanges, row.kept) << row.field << " " << row.value;
        EXPECT_EQ(document.IsModified(), row.kept) << row.field << " " << row.value;
    }
    document.Modify(false);
    harness.Stop();
}

// A new look that the file keeps, chosen while the diagram is modified, is a
// change of its own: undoing the edit made before it leaves the diagram
// marked, and closing asks and saves the look.
TEST(OptionsCommandTest, ANewLookOutlivesTheUndoOfTheEditsBeforeIt)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Look.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    const std::string path = document.GetFilename().utf8_string();
    auto placeNote = [&](int x) {
        PressTool(*harness.App().currentPalette, AX_TOOL_NOTE);
        AX_LeftGesture(SenderTo(*view->GetCanvas()), {wxPoint(x, 120)});
        AppHarness::Flush();
    };
    placeNote(120);
    AppHarness::Command(wxID_SAVE);
    placeNote(320);
    ASSERT_TRUE(document.IsModified());

    WhenModal([](wxDialog& dialog) {
        SetField(dialog, "noteFillCol", "1,2,3");
        Click(dialog, wxID_OK);
    });
    RunOptions();
    AppHarness::Command(wxID_UNDO);
    EXPECT_TRUE(document.IsModified());
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().EndsWith("*")) << frame->GetTitle();
    const std::string restyled = view->GetAXDiagram()->FileBytes();
    EXPECT_NE(restyled, ReadFileBytes(path));

    harness.prompt.texts.clear();
    harness.prompt.saveAnswer = AX_SaveAnswer::Yes;
    AppHarness::Command(wxID_CLOSE);
    ASSERT_EQ(harness.prompt.texts.size(), 1u);
    EXPECT_TRUE(harness.prompt.texts.front().StartsWith("Do you want to save changes to diagram"));
    EXPECT_EQ(ReadFileBytes(path), restyled);
    harness.Stop();
}
} // namespace
