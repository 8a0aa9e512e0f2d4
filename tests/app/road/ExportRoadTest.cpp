// Export from the running program: Export (Ctrl+E) of a drawn class diagram through the file dialog, and Export all.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/canvas/Canvas.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"
#include "support/MouseGesture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

namespace
{
// Matches whole texts only, so a box that joins several lines with "\n" is not found by its first
// line alone; for example, "File: " + picture does not match "File: " + picture + "\nNothing to
// export: the diagram is empty.".
bool WasTold(const RecordingPrompt& prompt, const wxString& text)
{
    return std::find(prompt.texts.begin(), prompt.texts.end(), text) != prompt.texts.end();
}
} // namespace

TEST(ExportRoadTest, DrawnDiagramIsExportedAsAPicture)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Shop.tpf");
    // The cast yields null when the current view is not a diagram view, and the ASSERT then ends
    // the test before the pointer is used.
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    auto* canvas = dynamic_cast<AX_Canvas*>(view->GetCanvas());
    ASSERT_NE(canvas, nullptr);
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    // The button's toggled state is set and then its click handler runs, so the next click on the
    // canvas uses tool 204.
    palette.ToggleTool(204, true);
    palette.OnLeftClick(204, true);
    // A gesture with one point is a press and release at (120, 100); each event goes straight to
    // the canvas's handler, so no window has to be shown for it.
    AX_LeftGesture(
        [canvas](wxEventType type, int x, int y, bool leftDown) {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(x, y));
            // The button state is carried in the event itself, because the canvas handlers can
            // only see it there.
            event.m_leftDown = leftDown;
            event.SetEventObject(canvas);
            canvas->GetEventHandler()->ProcessEvent(event);
        },
        {wxPoint(120, 100)});

    // The file dialog's name without extension gets the proposed one (".emf").
    const wxString picture = harness.Folder().File("Orders.png");
    harness.prompt.fileName = picture;
    AppHarness::Command(AX_ID_EXPORT);
    // The chosen file is reported in a prompt, and this check needs that exact text.
    EXPECT_TRUE(WasTold(harness.prompt, "File: " + picture));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(picture));
    // The picture is checked to be wider than 120 pixels, the x at which the shape was placed.
    EXPECT_GT(image.GetWidth(), 120);
    harness.prompt.fileName = harness.Folder().File("Orders");
    AppHarness::Command(AX_ID_EXPORT);
    // Only the file's existence is checked for this format; the file is not read back.
    EXPECT_TRUE(wxFileName::FileExists(harness.Folder().File("Orders.emf")));

    AppHarness::Command(AX_ID_EXPORT_ALL);
    // Export all asks for no file name, so its only result that can be checked here is the first
    // field of the status bar.
    EXPECT_EQ(AX_TheMainFrame->GetStatusBar()->GetStatusText(0), "All diagrams exported.");
    harness.Stop();
}

// An empty diagram is refused in one box that gives the reason, whatever
// the format: no second box without one.
TEST(ExportRoadTest, EmptyDiagramIsRefusedInOneBox)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Empty.tpf");
    for (const char* name : {"Empty.png", "Empty.emf", "Empty.wmf", "Empty.bmp", "Empty.tiff"})
    {
        // Failures are labelled with the file name, so the one format that broke can be told from
        // the others.
        SCOPED_TRACE(name);
        const wxString picture = harness.Folder().File(name);
        harness.prompt.fileName = picture;
        // The recorded texts are cleared first, so the comparison sees only this export; texts
        // left from the previous format would make the vector longer.
        harness.prompt.texts.clear();
        AppHarness::Command(AX_ID_EXPORT);
        // The result must be exactly one text, with the file line and the reason in the same box;
        // a second box would add a second element and fail.
        EXPECT_EQ(harness.prompt.texts,
                  (std::vector<wxString>{"File: " + picture + "\nNothing to export: the diagram is empty."}));
        // The refusal must also leave no file behind, in every format.
        EXPECT_FALSE(wxFileName::FileExists(picture));
    }
    harness.Stop();
}

// Ctrl+E exports and Ctrl+G generates code, typed on the diagram with the
// real keyboard (the frame's accelerators, not a sent command).
TEST(ExportRoadTest, CtrlEExportsAndCtrlGGeneratesRealInput)
{
    // Real key presses need a display with a window manager, so the test is skipped without one
    // instead of failing.
    if (!RunsUnderWindowManager())
        GTEST_SKIP() << "needs a display of its own with a window manager (UnderWindowManager.sh)";
    AppHarness harness;
    harness.Start();
    // Simulated keys go to the window shown on screen, so the test waits until the frame is
    // visible.
    ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame && AX_TheMainFrame->IsShownOnScreen(); }));
    harness.NewClassDiagram("Keys.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
    // The element is placed directly at (120, 100), without a mouse gesture; it is the one class
    // that Ctrl+G later reports.
    view->CreateElementAt(120, 100);
    // Generated code is sent into the test folder, so nothing is written outside it.
    AX_TheConfigHandler.sourceDir = harness.Folder().File("src");
    AX_TheConfigHandler.geneLang = 2;
    wxWindow& canvas = *view->GetCanvas();
    canvas.SetFocus();
    // Keystrokes reach the focused window; without waiting for the focus, Ctrl+E could land
    // elsewhere and never reach the frame's accelerators.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &canvas; }));

    wxUIActionSimulator input;
    const wxString picture = harness.Folder().File("Keys.png");
    harness.prompt.fileName = picture;
    input.Char('e', wxMOD_CONTROL);
    // The key is handled later through the event loop, so the prompt is polled instead of being
    // checked at once.
    EXPECT_TRUE(WaitUntil([&] { return WasTold(harness.prompt, "File: " + picture); }));
    EXPECT_TRUE(wxFileName::FileExists(picture));

    // The prompt is set to answer yes, so any question code generation asks is accepted.
    harness.prompt.answer = true;
    input.Char('g', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return WasTold(harness.prompt, "Code generated successfully.\nClasses: 1"); }));
    harness.Stop();
}
