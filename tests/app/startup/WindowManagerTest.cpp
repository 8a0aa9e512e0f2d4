// Under a window manager and with the real pointer: a start and a session of ten diagrams print nothing, and the tree's
// sash follows a drag.
#include "AppHarness.h"
#include "ToolkitDialogs.h"

#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapes/lines/RelationshipShape.h"
#include "shapes/nodes/ClassShape.h"
#include "support/ProgramWindow.h"
#include "support/ScreenPicture.h"

#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/laywin.h>
#include <wx/print.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace
{

class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!RunsUnderWindowManager())
            GTEST_SKIP() << "needs a display of its own with a window manager (UnderWindowManager.sh)";
    }

    // Starts the program and waits until the window manager has shown the main window.
    void Start()
    {
        harness.Start();
        ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame && AX_TheMainFrame->IsShownOnScreen(); }));
        for (int i = 0; i < 20; ++i)
            AppHarness::Flush();
    }

    // A new diagram of the kind described, in the project's DesignView package.
    void NewDiagram(const char* kind)
    {
        AX_ProjectTree& tree = *harness.App().projectTree;
        tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
        harness.prompt.choice = kind;
        wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
        tree.ProcessWindowEvent(newDiagram);
        AppHarness::Flush();
    }

    // Started, with a new project whose class diagram holds one class at
    // (100, 100); the diagram's view, or null.
    AX_DiagramView* StartWithOneClass(const std::string& projectFile)
    {
        Start();
        NewProject(projectFile);
        NewDiagram("Class Diagram");
        auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        if (!view)
            return nullptr;
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(100, 100);
        AppHarness::Flush();
        return view;
    }

    void NewProject(const std::string& file)
    {
        harness.prompt.fileName = harness.Folder().File(file);
        wxCommandEvent event(wxEVT_MENU, AX_ID_NEW_PROJECT);
        AX_TheMainFrame->ProcessWindowEvent(event);
        AppHarness::Flush();
    }

    AppHarness harness;
};

} // namespace

// The toolkit complained on every start (negative sizes) once a window
// manager sized the main window; nothing may reach the standard error.
TEST_F(WindowManagerTest, StartAndSessionOfTenDiagramsPrintNothing)
{
    testing::internal::CaptureStderr();
    Start();
    NewProject("Quiet.tpf");
    const char* kinds[] = {"Use Case Diagram",   "Class Diagram",    "Sequence Diagram", "Package Diagram",
                           "Statechart Diagram", "Activity Diagram", "Component Diagram"};
    for (int i = 0; i < 10; ++i)
        NewDiagram(kinds[i % 7]);
    for (int i = 0; i < 10; ++i)
    {
        wxCommandEvent next(wxEVT_MENU, AX_ID_NEXT_DIAGRAM);
        AX_TheMainFrame->ProcessWindowEvent(next);
        AppHarness::Flush();
    }
    // A resize with the ten tabs open.
    AX_TheMainFrame->SetSize(wxSize(800, 500));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    AX_TheMainFrame->SetSize(wxSize(900, 700));
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    SaveWindowPicture(*AX_TheMainFrame, "main-window-ten-diagrams");
    harness.Stop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

namespace
{
// The first point outside keepOut where two pictures of the whole screen
// differ; (-1, -1) when they agree there.
wxPoint FirstChangeOutside(const wxImage& before, const wxImage& after, const wxRect& keepOut)
{
    for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x)
            if (!keepOut.Contains(x, y) &&
                (before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                 before.GetBlue(x, y) != after.GetBlue(x, y)))
                return wxPoint(x, y);
    return wxPoint(-1, -1);
}
} // namespace

// Start-up draws into the program's own windows only (the side panes'
// borders were drawn onto the desktop while the main window was hidden).
TEST_F(WindowManagerTest, StartDrawsNothingOutsideItsWindows)
{
    ClearDesktop();
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const wxImage before = ScreenPicture(screen);
    ASSERT_TRUE(before.IsOk());
    Start();
    const wxImage after = ScreenPicture(screen);
    ASSERT_TRUE(after.IsOk());
    // The window manager's decoration lies around the main window.
    wxRect keepOut = AX_TheMainFrame->GetScreenRect();
    keepOut.Inflate(40);
    EXPECT_EQ(FirstChangeOutside(before, after, keepOut), wxPoint(-1, -1))
        << "main window at " << keepOut.x << "," << keepOut.y;
    harness.Stop();
}

// At the default size the tree shows its packages whole, and a drag of its
// sash with the real pointer widens it and is kept in the settings.
TEST_F(WindowManagerTest, TreeSashFollowsThePointer)
{
    Start();
    NewProject("Wide.tpf");
    wxSashLayoutWindow& sash = *harness.App().treeSash;
    AX_ProjectTree& tree = *harness.App().projectTree;
    const wxTreeItemId useCases = tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/UseCaseView");
    ASSERT_TRUE(useCases.IsOk());
    wxRect label;
    ASSERT_TRUE(tree.GetBoundingRect(useCases, label, true));
    EXPECT_LE(label.GetRight(), tree.GetClientSize().x) << "the label is cut";
    const int before = sash.GetSize().x;
    // The sash is the last pixels of the window's client area.
    const wxPoint grip = sash.ClientToScreen(wxPoint(sash.GetClientSize().x - 2, sash.GetClientSize().y / 2));
    RealLeftDrag({grip, grip + wxPoint(20, 0), grip + wxPoint(40, 0), grip + wxPoint(60, 0)});
    EXPECT_TRUE(WaitUntil([&] { return sash.GetSize().x >= before + 50; })) << sash.GetSize().x;
    EXPECT_EQ(AX_TheConfigHandler.ptreeWidth, sash.GetSize().x);
    SaveWindowPicture(*AX_TheMainFrame, "main-window-wide-tree");
    harness.Stop();
}

// Keypad + and - zoom the active diagram in and out, also while the focus is
// in the project tree (the diagram's own keys do not reach it there).
TEST_F(WindowManagerTest, KeypadPlusAndMinusZoom)
{
    Start();
    NewProject("Zoom.tpf");
    NewDiagram("Class Diagram");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    wxScrolledWindow& canvas = *view->GetCanvas();
    wxUIActionSimulator input;
    for (wxWindow* focus : {static_cast<wxWindow*>(&canvas), static_cast<wxWindow*>(harness.App().projectTree)})
    {
        SCOPED_TRACE(focus->GetName().ToStdString());
        focus->SetFocus();
        EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == focus; }));
        const double before = canvas.GetScaleX();
        input.Char(WXK_NUMPAD_ADD);
        EXPECT_TRUE(WaitUntil([&] { return canvas.GetScaleX() > before; })) << canvas.GetScaleX();
        input.Char(WXK_NUMPAD_SUBTRACT);
        EXPECT_TRUE(WaitUntil([&] { return canvas.GetScaleX() == before; })) << canvas.GetScaleX();
    }
    harness.Stop();
}

// A class dragged with the real pointer in three steps of 50 pixels lands
// where the button goes up (it used to land one step short).
TEST_F(WindowManagerTest, ShapeDraggedInStepsLandsUnderThePointer)
{
    AX_DiagramView* view = StartWithOneClass("Drag.tpf");
    ASSERT_NE(view, nullptr);
    auto classAt = [&] {
        for (wxShape* shape : view->GetAXDiagram()->GetShapeList())
            if (dynamic_cast<AX_ClassShape*>(shape))
                return wxRealPoint(shape->GetX(), shape->GetY());
        return wxRealPoint(-1, -1);
    };
    const wxRealPoint before = classAt();
    ASSERT_GE(before.x, 0);
    const wxPoint grab =
        view->GetCanvas()->ClientToScreen(wxPoint(static_cast<int>(before.x), static_cast<int>(before.y)));
    RealLeftDrag({grab, grab + wxPoint(50, 0), grab + wxPoint(100, 0), grab + wxPoint(150, 0)});
    EXPECT_TRUE(WaitUntil([&] { return classAt().x != before.x; }));
    EXPECT_EQ(classAt(), wxRealPoint(before.x + 150, before.y));
    harness.Stop();
}

namespace
{

// The middle of a tool on the screen. GTK's tool bar cannot tell which tool
// lies under a point, but it names the tool the pointer enters in the status
// bar: the pointer walks down the palette until it has crossed the tool.
wxPoint ToolCentre(AX_EditorToolPalette& palette, int tool)
{
    const wxString name = palette.FindById(tool)->GetShortHelp();
    const int x = palette.GetClientSize().x / 2;
    int first = -1, last = -1;
    for (int y = 0; y < palette.GetClientSize().y; y += 2)
    {
        RealPointerMove(palette.ClientToScreen(wxPoint(x, y)));
        if (AX_TheMainFrame->GetStatusBar()->GetStatusText(0) != name)
        {
            if (first >= 0)
                break;
            continue;
        }
        if (first < 0)
            first = y;
        last = y;
    }
    return palette.ClientToScreen(wxPoint(x, (first + last) / 2));
}

// The middles of the tools that show their names (the pointer and the kind
// tools), walking down the palette once.
std::map<int, wxPoint> ToolCentres(AX_EditorToolPalette& palette)
{
    std::map<wxString, int> ids;
    for (size_t at = 0; at < palette.GetToolsCount(); ++at)
    {
        const wxToolBarToolBase& tool = *palette.GetToolByPos(static_cast<int>(at));
        if (tool.GetId() == AX_TOOL_POINTER || tool.GetId() >= AX_TOOL_FIRST_KIND)
            ids[tool.GetShortHelp()] = tool.GetId();
    }
    std::map<int, std::pair<int, int>> spans;
    const int x = palette.GetClientSize().x / 2;
    for (int y = 0; y < palette.GetClientSize().y; y += 2)
    {
        RealPointerMove(palette.ClientToScreen(wxPoint(x, y)));
        const auto id = ids.find(AX_TheMainFrame->GetStatusBar()->GetStatusText(0));
        if (id == ids.end())
            continue;
        auto span = spans.emplace(id->second, std::make_pair(y, y)).first;
        span->second.second = y;
    }
    std::map<int, wxPoint> centres;
    for (const auto& [id, span] : spans)
        centres[id] = palette.ClientToScreen(wxPoint(x, (span.first + span.second) / 2));
    return centres;
}

} // namespace

// After a refused line the line tool stays pressed; a click on it with the
// real pointer returns to the pointer tool (it used to leave no tool pressed,
// and the next drag on a shape then moved it with no tool shown).
TEST_F(WindowManagerTest, PressedToolClickedAgainReturnsToThePointer)
{
    Start();
    NewProject("Tools.tpf");
    NewDiagram("Class Diagram");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    palette.SelectTool(AX_TOOL_FIRST_KIND);
    view->CreateElementAt(100, 100);
    AppHarness::Flush();
    const int generalization = 210;
    const wxPoint tool = ToolCentre(palette, generalization);
    RealLeftClick(tool);
    ASSERT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == generalization; })) << palette.GetCurrentTool();
    // A generalization from the class to itself is refused.
    const wxPoint grab = view->GetCanvas()->ClientToScreen(wxPoint(85, 100));
    RealLeftDrag({grab, grab + wxPoint(15, 0), grab + wxPoint(30, 0)});
    EXPECT_TRUE(WaitUntil([&] { return !harness.prompt.texts.empty(); }));
    EXPECT_EQ(harness.prompt.texts.back(), "Cannot attach to self.");
    ASSERT_EQ(palette.GetCurrentTool(), generalization);
    RealLeftClick(tool);
    EXPECT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == AX_TOOL_POINTER; })) << palette.GetCurrentTool();
    EXPECT_TRUE(palette.GetToolState(AX_TOOL_POINTER));
    EXPECT_FALSE(palette.GetToolState(generalization));
    // Below the tools: GTK lights a tool while the pointer is on it.
    RealPointerMove(palette.ClientToScreen(wxPoint(palette.GetClientSize().x / 2, palette.GetClientSize().y - 4)));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    SaveWindowPicture(palette, "palette-after-second-click");
    harness.Stop();
}

// F2 with the focus in the project tree renames the selected item there and
// saves nothing; with the focus on a diagram it saves all diagrams.
TEST_F(WindowManagerTest, F2RenamesInTheTreeAndSavesAllElsewhere)
{
    AX_DiagramView* view = StartWithOneClass("Keys.tpf");
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    ASSERT_TRUE(document.IsModified());
    AX_ProjectTree& tree = *harness.App().projectTree;
    ASSERT_TRUE(tree.SelectItemByName(document.GetFilename()).IsOk());
    wxUIActionSimulator input;

    tree.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &tree; }));
    input.Char(WXK_F2);
    EXPECT_TRUE(WaitUntil([&] { return tree.GetEditControl() != nullptr; })) << "no label editing";
    EXPECT_TRUE(document.IsModified()) << "F2 in the tree saved the diagrams";
    if (tree.GetEditControl())
        tree.EndEditLabel(tree.GetSelection(), true);
    AppHarness::Flush();

    view->GetCanvas()->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == view->GetCanvas(); }));
    input.Char(WXK_F2);
    EXPECT_TRUE(WaitUntil([&] { return !document.IsModified(); })) << "F2 on the diagram saved nothing";
    harness.Stop();
}

// A click on the diagram, on its background or on a shape, takes the
// keyboard focus from the tree: F2 then saves all diagrams (it opened the
// tree's label editor, a rename by accident) and Down leaves the tree's
// selection alone.
TEST_F(WindowManagerTest, ClickOnTheDiagramTakesTheFocusFromTheTree)
{
    AX_DiagramView* view = StartWithOneClass("Focus.tpf");
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    AX_ProjectTree& tree = *harness.App().projectTree;
    wxWindow& canvas = *view->GetCanvas();
    const wxPoint shape(100, 100), background(canvas.GetClientSize().x * 3 / 4, canvas.GetClientSize().y * 3 / 4);
    wxUIActionSimulator input;
    for (const wxPoint& at : {background, shape})
    {
        SCOPED_TRACE(at == shape ? "shape" : "background");
        document.Modify(true);
        // A click on the diagram's item in the tree (not selected before, so
        // that the click does not start a rename).
        tree.UnselectAll();
        const wxTreeItemId item = tree.FindItemByName(tree.GetRootItem(), document.GetFilename());
        wxRect label;
        ASSERT_TRUE(tree.GetBoundingRect(item, label, true));
        RealLeftClick(SettledScreenPoint(tree, label.GetPosition() + wxSize(label.width / 2, label.height / 2)));
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &tree && tree.GetSelection() == item; }));

        RealLeftClick(canvas.ClientToScreen(at));
        EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &canvas; }));
        input.Char(WXK_F2);
        EXPECT_TRUE(WaitUntil([&] { return !document.IsModified(); })) << "F2 did not save the diagrams";
        EXPECT_EQ(tree.GetEditControl(), nullptr) << "F2 renames in the tree";
        if (tree.GetEditControl())
            tree.EndEditLabel(item, true);
        input.Char(WXK_DOWN);
        for (int i = 0; i < 10; ++i)
            AppHarness::Flush();
        EXPECT_EQ(tree.GetSelection(), item) << "Down moved the tree's selection";
    }
    document.Modify(false);
    harness.Stop();
}

namespace
{
// Whether window lies over the main window (its middle inside the main
// window's rectangle on the screen).
bool OverMainWindow(const wxWindow& window)
{
    const wxRect main = AX_TheMainFrame->GetScreenRect();
    const wxRect rect = window.GetScreenRect();
    return main.Contains(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
}
} // namespace

// Options with every page, Help, twelve diagrams opened through File > Open
// (the fifth renamed in its properties) and Print Preview: the toolkit
// has nothing to complain of (no gadget is given a negative size); Options
// and Help open over the main window, Print Preview at the size its bar
// needs. Run after the other tests of this program, as under ctest: the
// toolkit may by then have lost the window manager's decoration sizes, and a
// window held back for them was first laid out at 2 x 1 pixels.
TEST_F(WindowManagerTest, OptionsAndTabsPrintNothingAndWindowsOpenInPlace)
{
    testing::internal::CaptureStderr();
    Start();
    AX_TheMainFrame->Move(200, 150);
    AppHarness::Flush();
    // Its tabs show long paths, longer than the tab area is wide.
    NewProject("WindowsOfTheCustomerPortalWithTwelveDiagramsOpenedOneAfterTheOtherThroughTheFileMenu.tpf");
    bool overMain = false;
    WhenModal([&overMain](wxDialog& dialog) {
        auto* notebook = dynamic_cast<wxBookCtrlBase*>(dialog.FindWindow(1007));
        ASSERT_NE(notebook, nullptr);
        for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        {
            notebook->SetSelection(page);
            for (int i = 0; i < 5; ++i)
                AppHarness::Flush();
        }
        overMain = OverMainWindow(dialog);
        SaveWindowPicture(dialog, "options-last-page");
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        dialog.ProcessWindowEvent(cancel);
    });
    AppHarness::Command(AX_ID_OPTIONS);
    EXPECT_TRUE(overMain) << "Options opened away from the main window";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "Options";

    testing::internal::CaptureStderr();
    AX_TheConfigHandler.instDir = TESSARON_HELP_DIR;
    AppHarness::Command(wxID_HELP_CONTENTS);
    wxHtmlHelpController* help = harness.App().GetHelpController();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetFrame(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return help->GetFrame()->IsShownOnScreen(); }));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    EXPECT_TRUE(OverMainWindow(*help->GetFrame())) << "Help opened away from the main window";
    // The picture shows the book's contents beside its first page.
    ASSERT_NE(help->GetHelpWindow(), nullptr);
    const wxTreeCtrl& contents = *help->GetHelpWindow()->GetTreeCtrl();
    EXPECT_TRUE(contents.IsShownOnScreen());
    EXPECT_GT(contents.GetCount(), 0u);
    EXPECT_GE(contents.GetSize().y, contents.GetBestSize().y);
    SaveWindowPicture(*help->GetFrame(), "help-contents");
    help->GetFrame()->Close(true);
    AppHarness::Flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "Help";

    // Twelve diagrams on disk, opened one after the other through File >
    // Open; the fifth is renamed in its properties on the way.
    const char* kinds[] = {"Use Case Diagram",   "Class Diagram",    "Sequence Diagram", "Package Diagram",
                           "Statechart Diagram", "Activity Diagram", "Component Diagram"};
    std::vector<wxString> files;
    for (int i = 0; i < 12; ++i)
    {
        NewDiagram(kinds[i % 7]);
        files.push_back(harness.App().docManager->GetCurrentDocument()->GetFilename());
    }
    ASSERT_TRUE(harness.App().docManager->CloseAll());
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < files.size(); ++i)
    {
        harness.prompt.fileName = files[i];
        AppHarness::Command(wxID_OPEN);
        for (int j = 0; j < 5; ++j)
            AppHarness::Flush();
        if (i + 1 != 5)
            continue;
        auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        RenameInProperties(*view, "Checkout");
        ASSERT_TRUE(view->GetDocument()->GetFilename().EndsWith("/Checkout.tst")) << view->GetDocument()->GetFilename();
        for (int j = 0; j < 10; ++j)
            AppHarness::Flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "five tabs and a rename";
        testing::internal::CaptureStderr();
    }
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_EQ(AX_TheMainFrame->GetClientWindow()->GetChildren().size(), files.size());
    // The smallest main window leaves the tabs the least room.
    const wxSize size = AX_TheMainFrame->GetSize();
    AX_TheMainFrame->SetSize(AX_TheMainFrame->GetMinSize());
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    AX_TheMainFrame->SetSize(size);
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "twelve tabs";

    testing::internal::CaptureStderr();
    AppHarness::Command(wxID_PREVIEW);
    wxWindow* preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(window) && window->IsShownOnScreen())
                preview = window;
        return preview != nullptr;
    }));
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    // Its control bar has the room it asks for (squeezed, its buttons were
    // drawn at negative widths).
    EXPECT_GE(preview->GetSize().x, preview->GetBestSize().x);
    SaveWindowPicture(*preview, "print-preview");
    preview->Close(true);
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "Print Preview";
    SaveWindowPicture(*AX_TheMainFrame, "main-window-twelve-diagrams");
    harness.Stop();
}

namespace
{
// The print preview window shown on the screen; null when none is.
wxPreviewFrame* ShownPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && preview->IsShownOnScreen())
            return preview;
    return nullptr;
}

// Closes a preview that a failed check left open, and lets its closing end.
void CloseLeftPreview()
{
    if (wxPreviewFrame* left = ShownPreview())
        left->Close(true);
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
}

// The page area of a preview window.
wxPreviewCanvas* CanvasOf(wxWindow& preview)
{
    for (wxWindow* child : preview.GetChildren())
        if (auto* canvas = dynamic_cast<wxPreviewCanvas*>(child))
            return canvas;
    return nullptr;
}

// Makes window the active one as a user does: a click on its title bar.
void ClickTitleBar(wxWindow& window)
{
    const wxRect frame = window.GetScreenRect();
    const wxPoint client = window.ClientToScreen(wxPoint(0, 0));
    RealLeftClick(wxPoint(client.x + window.GetClientSize().x / 2, (frame.y + client.y) / 2));
}

// Whether the help window is gone from the screen.
bool HelpClosed(wxHtmlHelpController& help)
{
    return !help.GetFrame() || !help.GetFrame()->IsShown();
}
} // namespace

// Escape typed into Print Preview and into Help closes each of them.
TEST_F(WindowManagerTest, EscapeClosesPrintPreviewAndHelp)
{
    AX_DiagramView* view = StartWithOneClass("Escape.tpf");
    ASSERT_NE(view, nullptr);
    wxUIActionSimulator input;

    AppHarness::Command(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (preview = ShownPreview()) != nullptr; }));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    ClickTitleBar(*preview);
    ASSERT_TRUE(WaitUntil([&] { return preview->IsActive(); }));
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return ShownPreview() == nullptr; })) << "Escape left Print Preview open";
    if (wxPreviewFrame* left = ShownPreview())
        left->Close(true);
    AppHarness::Flush();

    AX_TheConfigHandler.instDir = TESSARON_HELP_DIR;
    AppHarness::Command(wxID_HELP_CONTENTS);
    wxHtmlHelpController* help = harness.App().GetHelpController();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return help->GetFrame() && help->GetFrame()->IsShownOnScreen(); }));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    ClickTitleBar(*help->GetFrame());
    ASSERT_TRUE(WaitUntil([&] { return help->GetFrame()->IsActive(); }));
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return HelpClosed(*help); })) << "Escape left Help open";
    if (!HelpClosed(*help))
        help->GetFrame()->Close(true);
    AppHarness::Flush();
    harness.Stop();
}

// Escape releases a palette tool pressed with the real pointer: the pointer
// tool is pressed again, wherever the main window's focus is.
TEST_F(WindowManagerTest, EscapeReturnsToThePointerTool)
{
    AX_DiagramView* view = StartWithOneClass("Release.tpf");
    ASSERT_NE(view, nullptr);
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    const int generalization = 210;
    const wxPoint tool = ToolCentre(palette, generalization);
    wxUIActionSimulator input;
    for (wxWindow* focus :
         {static_cast<wxWindow*>(view->GetCanvas()), static_cast<wxWindow*>(harness.App().projectTree)})
    {
        SCOPED_TRACE(focus->GetName().ToStdString());
        focus->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == focus; }));
        RealLeftClick(tool);
        ASSERT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == generalization; })) << palette.GetCurrentTool();
        input.Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == AX_TOOL_POINTER; })) << palette.GetCurrentTool();
        EXPECT_TRUE(palette.GetToolState(AX_TOOL_POINTER));
        EXPECT_FALSE(palette.GetToolState(generalization));
        palette.SelectPointerTool();
    }
    harness.Stop();
}

// In the window of a first start every palette shows all its tools, none
// behind an overflow arrow, and each tool carries its name.
TEST_F(WindowManagerTest, EveryPaletteShowsAllItsToolsAtTheFirstStartSize)
{
    Start();
    // The size a first start asks for, which the window manager's frame
    // takes nothing from.
    EXPECT_EQ(wxSize(AX_TheConfigHandler.frameWidth, AX_TheConfigHandler.frameHeight), wxSize(770, 560));
    EXPECT_LE(AX_TheMainFrame->GetClientSize().y, 560);
    NewProject("Palettes.tpf");
    const char* kinds[] = {"Use Case Diagram",   "Class Diagram",    "Sequence Diagram", "Package Diagram",
                           "Statechart Diagram", "Activity Diagram", "Component Diagram"};
    for (int kind = 1; kind <= 7; ++kind)
    {
        SCOPED_TRACE(kind);
        NewDiagram(kinds[kind - 1]);
        for (int i = 0; i < 10; ++i)
            AppHarness::Flush();
        AX_EditorToolPalette& palette = *harness.App().currentPalette;
        ASSERT_EQ(palette.GetDiagramKind(), kind);
        EXPECT_LE(palette.GetBestSize().y, palette.GetSize().y) << "tools behind the overflow arrow";
        EXPECT_LE(palette.GetBestSize().x, palette.GetSize().x);
        for (size_t at = 0; at < palette.GetToolsCount(); ++at)
        {
            const wxToolBarToolBase& tool = *palette.GetToolByPos(static_cast<int>(at));
            EXPECT_EQ(tool.GetLabel(), tool.GetShortHelp()) << tool.GetId();
        }
        if (kind == 6)
            SaveWindowPicture(*AX_TheMainFrame, "first-start-activity-palette");
    }
    harness.Stop();
}

// Print Preview opens centred over the main window, large enough to show the
// whole page without scrolling.
TEST_F(WindowManagerTest, PrintPreviewOpensOverTheMainWindowWithTheWholePage)
{
    AX_DiagramView* view = StartWithOneClass("Preview.tpf");
    ASSERT_NE(view, nullptr);
    AX_TheMainFrame->Move(300, 250);
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    AppHarness::Command(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (preview = ShownPreview()) != nullptr; }));
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    const wxRect main = AX_TheMainFrame->GetScreenRect();
    const wxRect rect = preview->GetScreenRect();
    const wxPoint mainCentre = main.GetPosition() + wxSize(main.width / 2, main.height / 2);
    const wxPoint centre = rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
    // The window manager's frame may shift it by its decorations.
    EXPECT_LE(std::abs(centre.x - mainCentre.x), 40)
        << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    EXPECT_LE(std::abs(centre.y - mainCentre.y), 40)
        << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    wxPreviewCanvas* canvas = CanvasOf(*preview);
    ASSERT_NE(canvas, nullptr);
    EXPECT_GE(canvas->GetClientSize().x, canvas->GetVirtualSize().x);
    EXPECT_GE(canvas->GetClientSize().y, canvas->GetVirtualSize().y) << "the page is cut off";
    SaveWindowPicture(*preview, "print-preview-whole-page");
    preview->Close(true);
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    harness.Stop();
}

// Print Preview takes the keyboard at once, opened by the File menu's keys
// (Alt+F, V) or by its command: Escape closes it with no click into it
// before (it had to be clicked into first).
TEST_F(WindowManagerTest, PrintPreviewTakesTheKeysAtOnce)
{
    AX_DiagramView* view = StartWithOneClass("PreviewKeys.tpf");
    ASSERT_NE(view, nullptr);
    wxUIActionSimulator input;
    for (const bool byKeys : {true, false})
    {
        SCOPED_TRACE(byKeys ? "Alt+F, V" : "the menu's command");
        ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame->IsActive(); }));
        if (byKeys)
        {
            input.Char('f', wxMOD_ALT);
            for (int i = 0; i < 20; ++i)
                AppHarness::Flush();
            input.Char('v');
        }
        else
            AppHarness::Command(wxID_PREVIEW);
        wxPreviewFrame* preview = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (preview = ShownPreview()) != nullptr; }));
        for (int i = 0; i < 10; ++i)
            AppHarness::Flush();
        input.Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([] { return ShownPreview() == nullptr; })) << "Escape left Print Preview open";
        CloseLeftPreview();
    }
    harness.Stop();
}

// Right after the start, with nothing clicked but the tool, Escape releases
// a pressed palette tool, and the next click on the diagram places nothing
// (the keys reached no window of the main window until a first click).
TEST_F(WindowManagerTest, EscapeReleasesAToolRightAfterTheStart)
{
    Start();
    NewProject("Fresh.tpf");
    NewDiagram("Class Diagram");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    const size_t shapes = view->GetAXDiagram()->GetShapeList().size();
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    const wxPoint tool = ToolCentre(palette, AX_TOOL_FIRST_KIND);
    RealLeftClick(tool);
    ASSERT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == AX_TOOL_FIRST_KIND; })) << palette.GetCurrentTool();
    wxUIActionSimulator input;
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == AX_TOOL_POINTER; })) << palette.GetCurrentTool();
    wxWindow& canvas = *view->GetCanvas();
    RealLeftClick(canvas.ClientToScreen(wxPoint(canvas.GetClientSize().x / 2, canvas.GetClientSize().y / 2)));
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    EXPECT_EQ(view->GetAXDiagram()->GetShapeList().size(), shapes) << "the click placed a shape";
    harness.Stop();
}

namespace
{
// The toolkit's own calls that read labels, focus and places on the screen
// (its headers are not needed for anything else).
typedef struct _PangoLayout PangoLayout;
extern "C"
{
    GtkWidget* gtk_message_dialog_get_message_area(GtkWidget* dialog);
    GList* gtk_container_get_children(GtkWidget* container);
    GType gtk_label_get_type();
    GType gtk_menu_get_type();
    GType gtk_bin_get_type();
    GtkWidget* gtk_bin_get_child(GtkWidget* bin);
    PangoLayout* gtk_label_get_layout(GtkWidget* label);
    const char* pango_layout_get_text(PangoLayout* layout);
    void pango_layout_index_to_line_x(PangoLayout* layout, int index, gboolean trailing, int* line, int* x);
    void* gtk_widget_get_window(GtkWidget* widget);
    gboolean gtk_widget_get_visible(GtkWidget* widget);
    gboolean gtk_widget_has_focus(GtkWidget* widget);
    int gtk_widget_get_allocated_width(GtkWidget* widget);
    int gtk_widget_get_allocated_height(GtkWidget* widget);
    GtkWidget* gtk_widget_get_toplevel(GtkWidget* widget);
    gboolean gtk_widget_translate_coordinates(GtkWidget* from, GtkWidget* to, int x, int y, int* toX, int* toY);
    int gdk_window_get_origin(void* window, int* x, int* y);
    const char* gtk_label_get_text(GtkWidget* label);
    gboolean gtk_label_get_selection_bounds(GtkWidget* label, int* start, int* end);
    GtkWidget* gtk_dialog_get_widget_for_response(GtkWidget* dialog, int response);
}

// Whether one of the toolkit's popup menus is on the screen.
bool MenuShown()
{
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at; at = at->next)
    {
        auto* window = static_cast<GtkWidget*>(at->data);
        GtkWidget* child = G_TYPE_CHECK_INSTANCE_TYPE(window, gtk_bin_get_type()) ? gtk_bin_get_child(window) : nullptr;
        if (child && G_TYPE_CHECK_INSTANCE_TYPE(child, gtk_menu_get_type()) && gtk_widget_get_mapped(window))
            shown = true;
    }
    g_list_free(windows);
    return shown;
}

// The middle of a toolkit widget on the screen.
wxPoint ScreenCentreOf(GtkWidget* widget)
{
    GtkWidget* window = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0, originX = 0, originY = 0;
    gtk_widget_translate_coordinates(widget, window, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(window), &originX, &originY);
    return wxPoint(originX + x + gtk_widget_get_allocated_width(widget) / 2,
                   originY + y + gtk_widget_get_allocated_height(widget) / 2);
}

// Each text of a message box and where its label broke it into lines: the
// text and the lines of its first and last byte, for every byte range asked.
struct LabelLines
{
    std::string text;
    int lines = 0;
    // Whether the bytes [begin, end) of the text stand on one line.
    bool OnOneLine(size_t begin, size_t end, PangoLayout* layout) const
    {
        int first = -1, last = -1, x = 0;
        pango_layout_index_to_line_x(layout, static_cast<int>(begin), FALSE, &first, &x);
        pango_layout_index_to_line_x(layout, static_cast<int>(end - 1), FALSE, &last, &x);
        return first == last;
    }
};

// Runs check every 50 ms from the toolkit's own loop (also inside a modal
// dialog's loop, where the test's own code waits) until it returns true or
// the poller goes.
class Poller
{
public:
    explicit Poller(std::function<bool()> check) : m_check(std::move(check))
    {
        m_source = g_timeout_add(50, &Poller::Run, this);
    }
    ~Poller()
    {
        if (m_source)
            g_source_remove(m_source);
    }
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

private:
    static gboolean Run(gpointer data)
    {
        auto* poller = static_cast<Poller*>(data);
        if (!poller->m_check())
            return TRUE;
        poller->m_source = 0;
        return FALSE;
    }

    std::function<bool()> m_check;
    guint m_source = 0;
};
} // namespace

namespace
{
// The box a line's label region i is drawn in, in the canvas's pixels (the
// diagram at 100 %, not scrolled).
wxRect LabelBox(wxLineShape& line, int i)
{
    double x = 0, y = 0;
    line.GetLabelPosition(i, &x, &y);
    const wxShapeRegion& region = *line.GetRegion(i);
    const double width = region.GetWidth(), height = region.GetHeight();
    return wxRect(static_cast<int>(x + region.GetX() - width / 2), static_cast<int>(y + region.GetY() - height / 2),
                  static_cast<int>(width), static_cast<int>(height));
}

// The lines of the diagram.
std::vector<AX_RelationshipShape*> LinesOf(AX_DiagramView& view)
{
    std::vector<AX_RelationshipShape*> lines;
    for (wxShape* shape : view.GetAXDiagram()->GetShapeList())
        if (auto* line = dynamic_cast<AX_RelationshipShape*>(shape))
            lines.push_back(line);
    return lines;
}
} // namespace

// An association 35 pixels long, drawn with the real pointer between two
// classes and given the multiplicities "1" and "0..*" in its properties
// (opened by a double click on it): the two labels show a gap between them
// (they touched and read "10..*").
TEST_F(WindowManagerTest, EndLabelsOfAShortLineShowAGap)
{
    AX_DiagramView* view = StartWithOneClass("Labels.tpf");
    ASSERT_NE(view, nullptr);
    wxShapeCanvas& canvas = *view->GetCanvas();
    wxShape* first = view->GetAXDiagram()->GetShapeList().front();
    double width = 0, height = 0;
    first->GetBoundingBoxMin(&width, &height);
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    palette.SelectTool(AX_TOOL_FIRST_KIND);
    view->CreateElementAt(first->GetX() + width + 35, first->GetY());
    AppHarness::Flush();
    wxShape* second = view->GetAXDiagram()->GetShapeList().back();
    ASSERT_NE(first, second);
    const int association = 207;
    RealLeftClick(ToolCentre(palette, association));
    ASSERT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == association; }));
    const wxPoint from =
        canvas.ClientToScreen(wxPoint(static_cast<int>(first->GetX()), static_cast<int>(first->GetY())));
    const wxPoint to =
        canvas.ClientToScreen(wxPoint(static_cast<int>(second->GetX()), static_cast<int>(second->GetY())));
    RealLeftDrag({from, from + wxPoint(20, 0), to - wxPoint(20, 0), to});
    ASSERT_TRUE(WaitUntil([&] { return LinesOf(*view).size() == 1; }));
    AX_RelationshipShape& line = *LinesOf(*view).front();
    const std::vector<wxRealPoint>& points = line.GetLineControlPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points.back().x - points.front().x, 35, 2);

    wxUIActionSimulator input;
    const wxPoint middle = canvas.ClientToScreen(
        wxPoint(static_cast<int>((points.front().x + points.back().x) / 2), static_cast<int>(points.front().y)));
    RealPointerMove(middle);
    std::function<bool()> fill = [] {
        wxDialog* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxDialog*>(window); shown && shown->IsModal() && shown->IsShown())
                dialog = shown;
        if (!dialog)
            return false;
        for (const char* name : {"multiFrom", "multiTo"})
            if (auto* field = dynamic_cast<wxComboBox*>(dialog->FindWindow(name)))
                field->SetValue(std::string(name) == "multiFrom" ? "1" : "0..*");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        return true;
    };
    input.MouseDblClick();
    const Poller filling(fill);
    ASSERT_TRUE(WaitUntil([&] { return line.GetMultiTo() == "0..*"; })) << "no properties";
    view->SelectAll(false);
    canvas.Refresh();
    RealPointerMove(canvas.ClientToScreen(wxPoint(canvas.GetClientSize().x - 20, canvas.GetClientSize().y - 20)));
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();

    // The multiplicities lie on one side of the line, "1" at the start.
    const wxRect start = LabelBox(line, 2), end = LabelBox(line, 4);
    const wxImage picture = ScreenPicture(wxRect(canvas.ClientToScreen(wxPoint(0, 0)), canvas.GetClientSize()));
    ASSERT_TRUE(picture.IsOk());
    SavePicture(
        picture.GetSubImage(
            wxRect(start.GetPosition() - wxPoint(40, 40), wxSize(220, 120)).Intersect(wxRect(picture.GetSize()))),
        "short-line-end-labels");
    EXPECT_TRUE(HoldsInk(picture, start)) << "no \"1\"";
    EXPECT_TRUE(HoldsInk(picture, end)) << "no \"0..*\"";
    // Between the two texts a strip of the background at least 4 pixels wide.
    EXPECT_GE(end.GetLeft() - start.GetRight() - 1, 4) << start.GetRight() << " " << end.GetLeft();
    if (end.GetLeft() - start.GetRight() - 1 >= 4)
    {
        EXPECT_FALSE(HoldsInk(picture, wxRect(start.GetRight() + 1, std::min(start.y, end.y),
                                              end.GetLeft() - start.GetRight() - 1,
                                              std::max(start.GetBottom(), end.GetBottom()) - std::min(start.y, end.y))))
            << "the labels run into each other";
    }
    harness.Stop();
}

// While the print dialog is up (Ctrl+P), the diagram behind it stays
// painted, also where the dialog lay before the user dragged it aside;
// Escape cancels it.
TEST_F(WindowManagerTest, DiagramStaysPaintedBehindThePrintDialog)
{
    AX_DiagramView* view = StartWithOneClass("PrintBehind.tpf");
    ASSERT_NE(view, nullptr);
    wxShapeCanvas& canvas = *view->GetCanvas();
    wxShape* shape = view->GetAXDiagram()->GetShapeList().front();
    double width = 0, height = 0;
    shape->GetBoundingBoxMin(&width, &height);
    const wxRect box(canvas.ClientToScreen(wxPoint(static_cast<int>(shape->GetX() - width / 2),
                                                   static_cast<int>(shape->GetY() - height / 2))),
                     wxSize(static_cast<int>(width), static_cast<int>(height)));
    ASSERT_TRUE(HoldsInk(ScreenPicture(box), wxRect(box.GetSize()))) << "no class before the dialog";
    ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame->IsActive(); }));

    bool seen = false, covered = false, painted = false, moved = false;
    int shownRounds = 0;
    wxUIActionSimulator input;
    std::function<bool()> check = [&] {
        GtkWidget* dialog = ShownToolkitDialog(g_type_from_name("GtkPrintUnixDialog"));
        if (!dialog)
            return false;
        seen = true;
        if (++shownRounds < 10)
            return false;
        if (!moved)
        {
            // The user drags the dialog aside by its title bar to look at the diagram.
            const wxRect rect = ScreenRectOf(dialog);
            const wxPoint grip(rect.x + rect.width / 2, rect.y + 8);
            input.MouseMove(grip);
            input.MouseDown();
            for (int step = 1; step <= 10; ++step)
                input.MouseMove(grip + wxPoint(step * 60, step * 50));
            input.MouseUp();
            moved = true;
            shownRounds = 10;
            return false;
        }
        if (shownRounds < 40)
            return false;
        covered = ScreenRectOf(dialog).Intersects(box);
        painted = HoldsInk(ScreenPicture(box), wxRect(box.GetSize()));
        SavePicture(ScreenPicture(AX_TheMainFrame->GetScreenRect()), "main-window-behind-print-dialog");
        input.Char(WXK_ESCAPE);
        return true;
    };
    const Poller checking(check);
    input.Char('p', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] {
        return shownRounds >= 40 && !ShownToolkitDialog(g_type_from_name("GtkPrintUnixDialog"));
    })) << "no print dialog";
    EXPECT_FALSE(covered) << "the dialog lies over the class";
    EXPECT_TRUE(painted) << "the diagram is blank behind the print dialog";
    harness.Stop();
}

// The Print button of Print Preview, clicked with the real pointer, opens the
// print dialog over the preview; closing it (Escape, or a click on its Cancel
// button) leaves the preview open and with the keys: Escape then closes it.
// (The button was shown disabled: its id is also Element Properties', and the
// main frame answered for it. Once the dialog closed, the keys went to the
// main window, which the preview holds disabled, until a click.)
TEST_F(WindowManagerTest, PrintPreviewsPrintButtonOpensThePrintDialog)
{
    ASSERT_NE(StartWithOneClass("PreviewPrint.tpf"), nullptr);
    // The toolkit's answer of a dialog's Cancel button.
    const int cancelResponse = -6;
    for (const bool byButton : {false, true})
    {
        SCOPED_TRACE(byButton ? "the Cancel button" : "Escape");
        AppHarness::Command(wxID_PREVIEW);
        wxPreviewFrame* preview = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (preview = ShownPreview()) != nullptr; }));
        for (int i = 0; i < 20; ++i)
            AppHarness::Flush();
        wxWindow* button = preview->FindWindow(wxID_PREVIEW_PRINT);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled()) << "the Print button is disabled";

        int shownRounds = 0;
        wxUIActionSimulator input;
        std::function<bool()> cancel = [&] {
            GtkWidget* dialog = ShownToolkitDialog(g_type_from_name("GtkPrintUnixDialog"));
            if (!dialog || ++shownRounds < 10)
                return false;
            if (GtkWidget* cancelButton = gtk_dialog_get_widget_for_response(dialog, cancelResponse); byButton)
            {
                if (!cancelButton)
                    return false;
                input.MouseMove(ScreenCentreOf(cancelButton));
                input.MouseClick();
            }
            else
                input.Char(WXK_ESCAPE);
            return true;
        };
        const Poller cancelling(cancel);
        RealLeftClick(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        EXPECT_TRUE(WaitUntil([&] {
            return shownRounds >= 10 && !ShownToolkitDialog(g_type_from_name("GtkPrintUnixDialog"));
        })) << "no print dialog";
        EXPECT_EQ(ShownPreview(), preview) << "cancelling the print closed the preview";
        EXPECT_TRUE(WaitUntil([&] { return preview->IsActive(); })) << "the preview was left inactive";
        input.Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([] { return ShownPreview() == nullptr; })) << "Escape did not reach the preview";
        CloseLeftPreview();
    }
    harness.Stop();
}

// Delete in the project tree's popup menu (a right click on the diagram, then
// the keys Down four times and Enter) asks whether to delete the diagram,
// naming it with its package; the box shows the name whole on one line (it
// broke it at its slash).
TEST_F(WindowManagerTest, DeleteQuestionKeepsTheNameWhole)
{
    Start();
    NewProject("DeleteQuestion.tpf");
    NewDiagram("Class Diagram");
    wxDocument* document = harness.App().docManager->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    const wxString file = document->GetFilename();
    ASSERT_TRUE(harness.App().docManager->CloseAll());
    AppHarness::Flush();
    // In a package of a long name, under a long label: the question needs
    // two lines.
    const wxString folder = AX_TheConfigHandler.projDir + "/DesignView/OrderProcessing";
    ASSERT_TRUE(wxMkdir(folder));
    const wxString moved = folder + "/CustomerCheckoutWithPayment.tsc";
    ASSERT_TRUE(wxRenameFile(file, moved));
    AppHarness::Command(AX_ID_RELOAD);
    AX_ProjectTree& tree = *harness.App().projectTree;
    const wxTreeItemId item = tree.FindItemByName(tree.GetRootItem(), moved);
    ASSERT_TRUE(item.IsOk());
    tree.EnsureVisible(item);
    AppHarness::Flush();
    tree.UnselectAll();
    wxRect label;
    ASSERT_TRUE(tree.GetBoundingRect(item, label, true));
    RealLeftClick(SettledScreenPoint(tree, label.GetPosition() + wxSize(label.width / 2, label.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &tree && tree.GetSelection() == item; }));

    // The program's own boxes, not the test's recording prompt.
    AX_MessageBoxPrompt boxes;
    AX_ScopedPrompt scoped(boxes);
    const wxString name = AX_TheConfigHandler.MakeProjectFileName(moved);
    ASSERT_TRUE(name.Contains("/")) << name;
    std::vector<std::string> texts;
    bool whole = false;
    wxUIActionSimulator input;
    bool chosen = false;
    std::function<bool()> check = [&] {
        if (!chosen && MenuShown())
        {
            for (int i = 0; i < 4; ++i)
                input.Char(WXK_DOWN);
            input.Char(WXK_RETURN);
            chosen = true;
        }
        GtkWidget* dialog = ShownToolkitDialog(gtk_message_dialog_get_type());
        if (!dialog)
            return false;
        for (int i = 0; i < 5; ++i)
            wxYield();
        GList* labels = gtk_container_get_children(gtk_message_dialog_get_message_area(dialog));
        for (GList* at = labels; at; at = at->next)
        {
            auto* widget = static_cast<GtkWidget*>(at->data);
            if (!G_TYPE_CHECK_INSTANCE_TYPE(widget, gtk_label_get_type()))
                continue;
            PangoLayout* layout = gtk_label_get_layout(widget);
            const std::string text = pango_layout_get_text(layout);
            texts.push_back(text);
            // The box may join the name's words invisibly: its first and last
            // bytes are looked for.
            const size_t begin = text.find("DesignView/"), end = text.find(".tsc?");
            if (begin != std::string::npos && end != std::string::npos)
                whole = LabelLines().OnOneLine(begin, end + 4, layout);
        }
        g_list_free(labels);
        SavePicture(ScreenPicture(ScreenRectOf(dialog)), "tree-delete-question");
        input.Char(WXK_ESCAPE);
        return true;
    };
    const Poller checking(check);
    input.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return !texts.empty() && !ShownToolkitDialog(gtk_message_dialog_get_type()); }))
        << "no question";
    EXPECT_TRUE(whole) << "the name is broken: " << (texts.empty() ? std::string() : texts.front());
    EXPECT_TRUE(wxFileExists(moved)) << "Escape deleted the diagram";
    harness.Stop();
}

namespace
{
// The program's own boxes, keeping the text of each box it tells.
class KeptBoxes : public AX_MessageBoxPrompt
{
public:
    void Tell(const wxString& message, const wxString& caption, Icon icon) override
    {
        told.push_back(message);
        AX_MessageBoxPrompt::Tell(message, caption, icon);
    }

    std::vector<wxString> told;
};

// The label of a message box that shows its text; null when none does.
GtkWidget* TextLabelOf(GtkWidget* dialog)
{
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(gtk_message_dialog_get_message_area(dialog));
    for (GList* at = children; at && !found; at = at->next)
    {
        auto* widget = static_cast<GtkWidget*>(at->data);
        if (G_TYPE_CHECK_INSTANCE_TYPE(widget, gtk_label_get_type()) && gtk_widget_get_visible(widget) &&
            *gtk_label_get_text(widget))
            found = widget;
    }
    g_list_free(children);
    return found;
}

// The text on the clipboard; empty when it holds none.
wxString ClipboardText()
{
    wxString text;
    if (!wxTheClipboard->Open())
        return text;
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data))
        text = data.GetText();
    wxTheClipboard->Close();
    return text;
}
} // namespace

// The box of Export all, its text selected with the real pointer and keys (a
// click into it, Ctrl+A) and copied (Ctrl+C): the clipboard holds the text
// told (pasted into a terminal, a copied path named no file: the invisible
// joiners the box put after its slashes came along), and no line of the box
// ends after a slash.
TEST_F(WindowManagerTest, TextCopiedFromABoxIsTheTextTold)
{
    Start();
    NewProject("CopyBox.tpf");
    // Long paths, which the box must break between its lines, not inside.
    AX_TheConfigHandler.exportDir = harness.Folder().File("PicturesForTheReview/OrderProcessingAndBilling");
    ASSERT_TRUE(wxFileName::Mkdir(AX_TheConfigHandler.exportDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (int i = 0; i < 2; ++i)
    {
        NewDiagram("Class Diagram");
        auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        harness.App().currentPalette->SelectTool(AX_TOOL_FIRST_KIND);
        view->CreateElementAt(100, 100);
        AppHarness::Flush();
    }
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject("before the box"));
        wxTheClipboard->Close();
    }

    KeptBoxes boxes;
    auto scoped = std::make_unique<AX_ScopedPrompt>(boxes);
    wxUIActionSimulator input;
    int step = 0, shownRounds = 0;
    // For each slash of the box's text, whether the character after it stands on its line.
    std::vector<bool> slashesKept;
    std::function<bool()> copy = [&] {
        GtkWidget* dialog = ShownToolkitDialog(gtk_message_dialog_get_type());
        GtkWidget* label = dialog ? TextLabelOf(dialog) : nullptr;
        if (!label || ++shownRounds < 10)
            return false;
        if (step == 0)
        {
            SavePicture(ScreenPicture(ScreenRectOf(dialog)), "export-all-box");
            PangoLayout* layout = gtk_label_get_layout(label);
            const std::string text = pango_layout_get_text(layout);
            for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1))
                slashesKept.push_back(LabelLines().OnOneLine(slash, slash + 2, layout));
            input.MouseMove(ScreenCentreOf(label));
            input.MouseClick();
            step = 1;
        }
        else if (step == 1 && gtk_widget_has_focus(label))
        {
            input.Char('a', wxMOD_CONTROL);
            step = 2;
        }
        else if (step == 2)
        {
            int start = -1, end = -1;
            const auto length = static_cast<int>(g_utf8_strlen(gtk_label_get_text(label), -1));
            if (!gtk_label_get_selection_bounds(label, &start, &end) || start != 0 || end != length)
                return false;
            input.Char('c', wxMOD_CONTROL);
            input.Char(WXK_ESCAPE);
            return true;
        }
        return false;
    };
    const Poller copying(copy);
    AppHarness::Command(AX_ID_EXPORT_ALL);
    ASSERT_TRUE(WaitUntil([&] { return step == 2 && !ShownToolkitDialog(gtk_message_dialog_get_type()); }))
        << "no box, or its text was not selected (step " << step << ")";
    scoped.reset();
    ASSERT_EQ(boxes.told.size(), 1u);
    const wxString told = boxes.told.front();
    ASSERT_TRUE(told.StartsWith("File: " + AX_TheConfigHandler.exportDir + "/")) << told;
    wxString copied;
    EXPECT_TRUE(WaitUntil([&] { return (copied = ClipboardText()) != "before the box"; })) << "nothing copied";
    EXPECT_EQ(copied.ToStdString(wxConvUTF8), told.ToStdString(wxConvUTF8));
    EXPECT_GE(slashesKept.size(), 10u);
    EXPECT_EQ(slashesKept, std::vector<bool>(slashesKept.size(), true)) << "a line ends after a slash";
    harness.Stop();
}

// Dragged by its corner with the real pointer as small as the window manager
// lets it go, the main window still shows every tool of the longest palette
// (the activity diagram's fourteen), and a click on each presses it (below
// some 470 pixels of height the last ones were cut off).
TEST_F(WindowManagerTest, EveryToolStaysReachableInTheSmallestWindow)
{
    Start();
    NewProject("Small.tpf");
    NewDiagram("Activity Diagram");
    for (int i = 0; i < 10; ++i)
        AppHarness::Flush();
    const wxRect before = AX_TheMainFrame->GetScreenRect();
    const wxPoint corner(before.GetRight() - 1, before.GetBottom() - 1);
    RealLeftDrag({corner, corner - wxPoint(50, 50), corner - wxPoint(200, 200), corner - wxPoint(400, 400)});
    EXPECT_TRUE(WaitUntil([&] { return AX_TheMainFrame->GetSize().y < before.height; }))
        << "the window manager kept the size";
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    AX_EditorToolPalette& palette = *harness.App().currentPalette;
    ASSERT_EQ(palette.GetDiagramKind(), 6);
    SaveWindowPicture(*AX_TheMainFrame, "smallest-window-activity-palette");
    EXPECT_LE(palette.GetBestSize().y, harness.App().paletteSash->GetClientSize().y) << "tools cut off";
    // The tools that show their name where the pointer finds them: the
    // pointer and the kind tools (the constraint, note and anchor show none).
    const std::map<int, wxPoint> centres = ToolCentres(palette);
    for (size_t at = 0; at < palette.GetToolsCount(); ++at)
    {
        const int tool = palette.GetToolByPos(static_cast<int>(at))->GetId();
        if (tool != AX_TOOL_POINTER && tool < AX_TOOL_FIRST_KIND)
            continue;
        SCOPED_TRACE(palette.FindById(tool)->GetShortHelp().ToStdString());
        const auto centre = centres.find(tool);
        ASSERT_TRUE(centre != centres.end()) << "the pointer does not find the tool";
        RealLeftClick(centre->second);
        EXPECT_TRUE(WaitUntil([&] { return palette.GetCurrentTool() == tool; })) << palette.GetCurrentTool();
    }
    palette.SelectPointerTool();
    harness.Stop();
}

namespace
{
// The program itself, started as a user starts it, with the settings of the
// folder that XDG_CONFIG_HOME names; killed if a test leaves it running.
class StartedProgram
{
public:
    StartedProgram()
    {
        char* argv[] = {const_cast<char*>(TESSARON_PROGRAM), nullptr};
        if (posix_spawn(&m_pid, TESSARON_PROGRAM, nullptr, nullptr, argv, environ) != 0)
            m_pid = -1;
    }
    ~StartedProgram()
    {
        if (Ended())
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Ended()
    {
        if (m_pid > 0 && !m_ended && waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_ended = true;
        return m_pid <= 0 || m_ended;
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

// The program's main window once it has held still on the screen for a
// fifth of a second; none when it does not.
std::optional<ProgramWindow> SettledMainWindow(pid_t pid)
{
    std::optional<ProgramWindow> last;
    int stillRounds = 0;
    const bool settled = WaitUntil([&] {
        const std::optional<ProgramWindow> now = FindProgramWindow(pid, "Tessaron");
        const bool still = now && last && now->own == last->own && now->framed == last->framed;
        stillRounds = still ? stillRounds + 1 : 0;
        last = now;
        return stillRounds >= 20;
    });
    return settled ? last : std::nullopt;
}
} // namespace

// The program started as a user starts it, its window moved and resized with
// the real pointer, closed (Alt+F4), started again: the window comes back
// where it was left and as large, and so at the start after that (under a
// window manager it grew by the frame's borders and title bar at every start,
// 770 x 560, 772 x 585, 774 x 610, and was centred again).
TEST_F(WindowManagerTest, TheMainWindowComesBackAsItWasLeft)
{
    wxUIActionSimulator input;
    std::optional<ProgramWindow> left;
    for (int start = 1; start <= 3; ++start)
    {
        SCOPED_TRACE(start);
        StartedProgram program;
        ASSERT_GT(program.Pid(), 0) << TESSARON_PROGRAM;
        std::optional<ProgramWindow> shown = SettledMainWindow(program.Pid());
        ASSERT_TRUE(shown) << "no main window";
        if (left)
        {
            EXPECT_EQ(shown->own.GetSize(), left->own.GetSize());
            EXPECT_EQ(shown->framed.GetPosition(), left->framed.GetPosition());
        }
        else
        {
            EXPECT_EQ(shown->own.GetSize(), wxSize(770, 560)) << "the size of a first start";
            // The user drags the window by its title bar, then by its lower right corner.
            const wxPoint title(shown->own.x + shown->own.width / 2, (shown->framed.y + shown->own.y) / 2);
            RealLeftDrag({title, title + wxPoint(30, 20), title + wxPoint(90, 60)});
            const wxRect moved = shown->framed;
            shown = SettledMainWindow(program.Pid());
            ASSERT_TRUE(shown && shown->framed.GetPosition() != moved.GetPosition()) << "the window was not moved";
            const wxPoint corner(shown->framed.GetRight() - 1, shown->framed.GetBottom() - 1);
            RealLeftDrag({corner, corner + wxPoint(20, 10), corner + wxPoint(50, 30)});
            const wxSize before = shown->own.GetSize();
            shown = SettledMainWindow(program.Pid());
            ASSERT_TRUE(shown && shown->own.GetSize() != before) << "the window was not resized";
        }
        ASSERT_TRUE(WaitUntil([&] {
            const std::optional<ProgramWindow> now = FindProgramWindow(program.Pid(), "Tessaron");
            return now && now->active;
        })) << "the main window is not the active one";
        input.Char(WXK_F4, wxMOD_ALT);
        ASSERT_TRUE(WaitUntil([&] { return program.Ended(); })) << "Alt+F4 did not end the program";
        left = shown;
    }
}
