// Diagram child frames: menus with the kind's Insert items, accelerators on and off, and the kind switch.
#include "AppHarness.h"

#include "app/App.h"
#include "app/child/MDIChildFrame.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "diagram/canvas/Canvas.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{

// A document and view of the bare framework, enough for a frame to belong to.
class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

} // namespace

TEST(ChildFrameTest, FrameCarriesMenusAndSwitchesTheKind)
{
    AppHarness harness;
    harness.Start();
    auto* doc = new wxDocument;
    doc->SetCommandProcessor(new wxCommandProcessor);
    auto* view = new PlainView;
    view->SetDocument(doc);
    wxMenu* edit = nullptr;
    AX_MDIChildFrame* frame = AX_CreateClassDiagFrame(doc, view, edit);
    ASSERT_NE(frame, nullptr);
    view->SetFrame(frame);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(doc->GetCommandProcessor()->GetEditMenu(), edit);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    EXPECT_EQ(bar->GetMenuLabel(3), "&Insert");
    EXPECT_NE(bar->GetMenu(3)->FindItem(125), nullptr);
    EXPECT_EQ(bar->GetMenu(3)->FindItem(128), nullptr);
    EXPECT_EQ(harness.App().diagramKind, 2);
    EXPECT_EQ(harness.App().currentPalette, harness.App().palettes[1]);
    // The editing canvas, in the settings' colour, 100 x 100 units of 20 pixels at scale 1.
    auto* canvas = dynamic_cast<AX_Canvas*>(AX_CreateDiagramCanvas(view, frame));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetId(), AX_ID_DIAGRAM_CANVAS);
    EXPECT_EQ(canvas->GetBackgroundColour(), AX_TheConfigHandler.GetBackgroundColour());
    int unitX = 0, unitY = 0;
    canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(wxSize(unitX, unitY), wxSize(20, 20));
    EXPECT_EQ(canvas->GetVirtualSize(), wxSize(2000, 2000));
    EXPECT_EQ(canvas->GetScaleX(), 1.0);
    EXPECT_EQ(canvas->GetViewStart(), wxPoint(0, 0));
    frame->SetAccelerators(false);
    frame->SetAccelerators(true);
    EXPECT_TRUE(frame->GetAcceleratorTable()->IsOk());
    // Once the frame has gone, the next idle pass shows the default palette.
    frame->Close(true); // deletes the view, and the view its document
    AppHarness::Flush();
    wxIdleEvent idle;
    AX_TheMainFrame->ProcessWindowEvent(idle);
    EXPECT_EQ(harness.App().diagramKind, 0);
    EXPECT_EQ(harness.App().currentPalette, harness.App().palettes[7]);
    harness.Stop();
}

// The tab's star and the question on closing follow the history's saved
// point: undo back to it clears them, redo sets them again, and once an edit
// made after undoing past it has cut the way back, no undo reaches it.
TEST(ChildFrameTest, ModifiedMarkFollowsTheSavedPointOfTheHistory)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Saved.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    auto place = [&](double x) {
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(x, 100);
        AppHarness::Flush();
    };
    // (modified, starred) after each step.
    auto expectMarked = [&](bool marked, const char* step) {
        EXPECT_EQ(document.IsModified(), marked) << step;
        EXPECT_EQ(frame->GetTitle().EndsWith("*"), marked) << step << ": " << frame->GetTitle();
    };
    place(100);
    AppHarness::Command(wxID_SAVE);
    expectMarked(false, "saved");
    place(300);
    expectMarked(true, "edited");
    AppHarness::Command(wxID_UNDO);
    expectMarked(false, "undone to the save");
    AppHarness::Command(wxID_REDO);
    expectMarked(true, "redone");
    AppHarness::Command(wxID_UNDO);
    AppHarness::Command(wxID_UNDO);
    expectMarked(true, "undone past the save");
    AppHarness::Command(wxID_REDO);
    expectMarked(false, "redone to the save");
    AppHarness::Command(wxID_UNDO);
    place(500);
    AppHarness::Command(wxID_UNDO);
    expectMarked(true, "the way back cut by a new edit");

    AppHarness::Command(wxID_SAVE);
    place(300);
    AppHarness::Command(wxID_UNDO);
    expectMarked(false, "saved again, edited, undone");
    harness.prompt.texts.clear();
    AppHarness::Command(wxID_CLOSE);
    EXPECT_TRUE(harness.prompt.texts.empty()) << harness.prompt.texts.front();
    EXPECT_TRUE(harness.App().docManager->GetDocumentsVector().empty());
    harness.Stop();
}
