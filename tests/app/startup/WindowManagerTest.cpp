// Under a window manager and with the real pointer: a start and a session of ten diagrams print nothing, and the tree's
// sash follows a drag.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/nodes/ClassShape.h"
#include "support/ScreenPicture.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/docview.h>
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

#include <cstdlib>
#include <vector>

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
        RealLeftClick(tree.ClientToScreen(label.GetPosition() + wxSize(label.width / 2, label.height / 2)));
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
