// Diagram child frames: menus with the kind's Insert items, accelerators on and off, and the kind switch.
#include "AppHarness.h"

#include "app/App.h"
#include "app/child/MDIChildFrame.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/canvas/Canvas.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace
{

// A document and view of the bare framework, enough for a frame to belong to.
class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// A new class diagram of its own project, opened, with the edits and the
// marks its tests need.
class MarkedDiagram
{
public:
    MarkedDiagram(AppHarness& harness, const std::string& project) : m_harness(harness)
    {
        harness.NewClassDiagram(project);
        view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        if (!view)
            return;
        document = view->GetDocument();
        frame = dynamic_cast<wxFrame*>(view->GetFrame());
    }
    bool IsOk() const { return view && document && frame; }
    // Places a class at (x, 100), as a click with the palette's class tool does.
    void Place(double x)
    {
        m_harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(x, 100);
        AppHarness::Flush();
    }
    // Whether the document is modified and its tab starred, both as marked.
    void ExpectMarked(bool marked, const char* step) const
    {
        EXPECT_EQ(document->IsModified(), marked) << step;
        EXPECT_EQ(frame->GetTitle().EndsWith("*"), marked) << step << ": " << frame->GetTitle();
    }
    // Closes the diagram with answer to the save question; the texts shown.
    std::vector<wxString> Close(AX_SaveAnswer answer)
    {
        m_harness.prompt.texts.clear();
        m_harness.prompt.saveAnswer = answer;
        AppHarness::Command(wxID_CLOSE);
        m_harness.prompt.saveAnswer.reset();
        return m_harness.prompt.texts;
    }

    AX_DiagramView* view = nullptr;
    wxDocument* document = nullptr;
    wxFrame* frame = nullptr;

private:
    AppHarness& m_harness;
};

bool IsSaveQuestion(const std::vector<wxString>& texts)
{
    return texts.size() == 1 && texts.front().StartsWith("Do you want to save changes to diagram");
}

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
    MarkedDiagram diagram(harness, "Saved.tpf");
    ASSERT_TRUE(diagram.IsOk());
    diagram.Place(100);
    AppHarness::Command(wxID_SAVE);
    diagram.ExpectMarked(false, "saved");
    diagram.Place(300);
    diagram.ExpectMarked(true, "edited");
    AppHarness::Command(wxID_UNDO);
    diagram.ExpectMarked(false, "undone to the save");
    AppHarness::Command(wxID_REDO);
    diagram.ExpectMarked(true, "redone");
    AppHarness::Command(wxID_UNDO);
    AppHarness::Command(wxID_UNDO);
    diagram.ExpectMarked(true, "undone past the save");
    AppHarness::Command(wxID_REDO);
    diagram.ExpectMarked(false, "redone to the save");
    AppHarness::Command(wxID_UNDO);
    diagram.Place(500);
    AppHarness::Command(wxID_UNDO);
    diagram.ExpectMarked(true, "the way back cut by a new edit");

    AppHarness::Command(wxID_SAVE);
    diagram.Place(300);
    AppHarness::Command(wxID_UNDO);
    diagram.ExpectMarked(false, "saved again, edited, undone");
    const std::vector<wxString> told = diagram.Close(AX_SaveAnswer::Cancel);
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_TRUE(harness.App().docManager->GetDocumentsVector().empty());
    harness.Stop();
}

// Saved at step 2 and undone to step 1, a new edit is step 2 again, but not
// the diagram that was saved: it stays marked and closing asks.
TEST(ChildFrameTest, NewEditOnTheSavedStepsNumberStaysMarked)
{
    AppHarness harness;
    harness.Start();
    MarkedDiagram diagram(harness, "Renumbered.tpf");
    ASSERT_TRUE(diagram.IsOk());
    diagram.Place(100);
    diagram.Place(300);
    AppHarness::Command(wxID_SAVE);
    diagram.ExpectMarked(false, "saved at step 2");
    AppHarness::Command(wxID_UNDO);
    diagram.Place(500);
    diagram.ExpectMarked(true, "a new step 2");
    EXPECT_TRUE(IsSaveQuestion(diagram.Close(AX_SaveAnswer::No)));
    EXPECT_TRUE(harness.App().docManager->GetDocumentsVector().empty());
    harness.Stop();
}

// Hide details changes what the file holds: it is an edit, undone and redone
// like any other, and closing asks and saves it.
TEST(ChildFrameTest, HideDetailsIsAnEditOfTheDiagram)
{
    AppHarness harness;
    harness.Start();
    MarkedDiagram diagram(harness, "Details.tpf");
    ASSERT_TRUE(diagram.IsOk());
    AX_Diagram& shown = *diagram.view->GetAXDiagram();
    diagram.Place(100);
    AppHarness::Command(wxID_SAVE);
    AppHarness::Command(AX_ID_HIDE_DETAILS);
    EXPECT_TRUE(shown.GetHideDetails());
    diagram.ExpectMarked(true, "details hidden");
    AppHarness::Command(wxID_UNDO);
    EXPECT_FALSE(shown.GetHideDetails());
    diagram.ExpectMarked(false, "hiding undone");
    AppHarness::Command(wxID_REDO);
    EXPECT_TRUE(shown.GetHideDetails());
    diagram.ExpectMarked(true, "hiding redone");
    const std::string path = diagram.document->GetFilename().utf8_string();
    EXPECT_TRUE(IsSaveQuestion(diagram.Close(AX_SaveAnswer::Yes)));
    EXPECT_NE(ReadFileBytes(path).find("hidedetails = 1"), std::string::npos) << ReadFileBytes(path);
    harness.Stop();
}

// A shape made right after a diagram opens (a click the toolkit hands over
// before it has laid the new tab out) prints nothing: the status line's
// text, drawn at once, drew the whole window before that layout, and GTK
// printed "Drawing a gadget with negative dimensions". Every diagram kind's
// first tool, new diagrams and reopened ones.
TEST(ChildFrameRealInputTest, AShapeMadeRightAfterADiagramOpensPrintsNothing)
{
    if (!RunsUnderWindowManager())
        GTEST_SKIP() << "needs a display of its own with a window manager (UnderWindowManager.sh)";
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Quick.tpf");
    ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame && AX_TheMainFrame->IsShownOnScreen(); }));
    const wxString design = AX_TheConfigHandler.projDir + "/DesignView";
    const char* kinds[] = {"Use Case Diagram",   "Class Diagram",    "Sequence Diagram", "Package Diagram",
                           "Statechart Diagram", "Activity Diagram", "Component Diagram"};
    // The class tool of the diagram just opened, clicked at once.
    const auto placeAtOnce = [&harness] {
        auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(120, 100);
        AppHarness::Flush();
    };
    testing::internal::CaptureStderr();
    std::vector<wxString> files;
    for (int round = 0; round < 14; ++round)
    {
        tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), design));
        harness.prompt.choice = kinds[round % 7];
        wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
        tree.ProcessWindowEvent(newDiagram);
        placeAtOnce();
        files.push_back(harness.App().docManager->GetCurrentDocument()->GetFilename());
    }
    // Saved and closed, then opened again from the tree.
    harness.prompt.answer = true;
    ASSERT_TRUE(harness.App().docManager->CloseAll());
    AppHarness::Flush();
    for (size_t at = 0; at < 7; ++at)
    {
        tree.OpenItem(tree.FindItemByName(tree.GetRootItem(), files[at]));
        placeAtOnce();
    }
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    harness.Stop();
}
