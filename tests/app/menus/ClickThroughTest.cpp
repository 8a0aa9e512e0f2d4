// Clicks every item of the running program's menus, toolbar and popups: what is shown enabled is handled and leaves a
// trace (a dialog, a message, a question, a changed diagram, view, window or file); what is not built is disabled.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/menus/CommandTable.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Cancels each modal dialog as soon as it shows, and counts them. The
// toolkit's own print and page setup dialogs stand in for GTK's native ones,
// which a test cannot answer (the rest of this process prints through them).
class DialogCloser : public wxTimer
{
public:
    DialogCloser()
    {
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
        Start(30);
    }
    ~DialogCloser() override { Stop(); }

    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal())
            {
                ++shown;
                dialog->EndModal(wxID_CANCEL);
                return;
            }
        }
    }

    int shown = 0;
};

using Facets = std::map<std::string, std::string>;

AX_DiagramView* CurrentView(AppHarness& harness)
{
    return dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
}

// Every file and folder below folder, with size and time, in the order of
// their paths. Read through the standard library: the trace is taken twice for
// every click, and there the toolkit's file names cost more than the reading.
std::string Files(const wxString& folder)
{
    namespace fs = std::filesystem;
    std::set<std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.utf8_string()))
    {
        const std::string size = entry.is_directory() ? "dir" : std::to_string(entry.file_size());
        // Whole seconds, as the toolkit reads a file's time.
        const auto time = std::chrono::floor<std::chrono::seconds>(entry.last_write_time().time_since_epoch());
        lines.insert(entry.path().string() + " " + size + " " + std::to_string(time.count()));
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Shown(bool shown)
{
    return shown ? "yes" : "no";
}

std::string TopLevelWindows()
{
    std::string titles;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            titles += window->GetLabel().utf8_string() + ";";
    return titles;
}

void AddTreeFacets(AppHarness& harness, Facets& facets)
{
    AX_ProjectTree& tree = *harness.App().projectTree;
    facets["tree shown"] = Shown(AX_TheConfigHandler.ptreeVisi);
    facets["tree items"] = std::to_string(tree.GetCount());
    const wxTreeItemId selected = tree.GetSelection();
    facets["tree selection"] = selected.IsOk() ? tree.GetItemText(selected).utf8_string() : "";
}

void AddViewFacets(AX_DiagramView& view, Facets& facets)
{
    const wxCommandProcessor& history = *view.GetDocument()->GetCommandProcessor();
    int at = 0, current = -1;
    for (wxList::compatibility_iterator node = history.GetCommands().GetFirst(); node; node = node->GetNext(), ++at)
        if (node->GetData() == history.GetCurrentCommand())
            current = at;
    facets["history"] = std::to_string(at) + " at " + std::to_string(current);
    facets["modified"] = Shown(view.GetDocument()->IsModified());
    facets["zoom"] = std::to_string(view.GetCanvas()->GetScaleX()) + Shown(view.IsInZoomActive());
    facets["selection"] = std::to_string(view.GetSelection().size());
    AX_Diagram& diagram = *view.GetAXDiagram();
    facets["details"] = Shown(diagram.GetHideDetails());
    std::string shapes;
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* element = dynamic_cast<AX_ElementShape*>(shape))
            shapes += element->GetElementName().utf8_string() + Shown(element->GetAutoSize()) + ";";
    facets["shapes"] = std::to_string(diagram.GetShapeList().size()) + ": " + shapes;
}

// What a click may change, as the user would see it.
Facets Trace(AppHarness& harness, const DialogCloser& closer)
{
    Facets facets;
    facets["dialogs"] = std::to_string(closer.shown);
    facets["told"] = std::to_string(harness.prompt.texts.size());
    facets["file questions"] = std::to_string(harness.prompt.fileQuestions);
    facets["windows"] = TopLevelWindows();
    facets["status"] = AX_TheMainFrame->GetStatusBar()->GetStatusText(0).utf8_string();
    facets["documents"] = std::to_string(harness.App().docManager->GetDocumentsVector().size());
    wxMDIChildFrame* child = AX_TheMainFrame->GetActiveChild();
    facets["active"] = child ? child->GetTitle().utf8_string() : "";
    facets["tool"] = std::to_string(harness.App().currentPalette->GetCurrentTool());
    const auto& clipboard = AX_GetDiagramShell().GetClipboard().GetShapeList();
    std::ostringstream first;
    first << (clipboard.empty() ? nullptr : clipboard.front());
    facets["clipboard"] = std::to_string(clipboard.size()) + " " + first.str();
    facets["files"] = Files(harness.Folder().Path());
    AddTreeFacets(harness, facets);
    if (AX_DiagramView* view = CurrentView(harness))
        AddViewFacets(*view, facets);
    return facets;
}

std::string Differences(const Facets& before, const Facets& after)
{
    std::string text;
    for (const auto& [name, value] : after)
        if (before.count(name) == 0 || before.at(name) != value)
            text += name + " ";
    return text;
}

// A label as the user reads it: no mnemonic, no key.
std::string Plain(const wxString& label)
{
    return wxMenuItem::GetLabelText(label).utf8_string();
}

// The commands whose click shows nothing that a test can see here, and why.
const std::map<int, const char*> kSilent = {
    {AX_ID_REFRESH, "repaints what is already shown"},
    {AX_ID_RELOAD, "reads the unchanged project folder again; the tree keeps its open packages and selection"},
};

// The commands that close the diagrams under test (a project is closed
// before the next one is asked for): clicked last, on their own.
const std::set<int> kLast = {wxID_CLOSE, AX_ID_SET_PROJECT, AX_ID_NEW_PROJECT, wxID_EXIT};

// One place where items are clicked: how its items are listed, made current
// (update rules run) and clicked.
struct Surface
{
    std::string name;
    std::function<std::vector<wxMenuItem*>()> items;
    std::function<void(wxMenu&)> update;
    std::function<bool(wxMenuItem&)> click;
};

class ClickThrough
{
public:
    explicit ClickThrough(AppHarness& harness) : m_harness(harness) {}

    // Prepares the state (selection, tool) with each of setups in turn and
    // clicks every item the surface then shows enabled.
    void Walk(const Surface& surface, const std::vector<std::function<void()>>& setups)
    {
        for (const auto& setup : setups)
        {
            for (wxMenuItem* item : surface.items())
            {
                // The file history reopens projects: other tests cover it.
                const bool history = item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9;
                if (item->IsSeparator() || item->IsSubMenu() || history || kLast.count(item->GetId()))
                    continue;
                setup();
                surface.update(*item->GetMenu());
                Check(surface, *item);
            }
        }
    }

    // The items clicked, for the check that nothing was left out.
    const std::set<int>& Clicked() const { return m_clicked; }

private:
    void Check(const Surface& surface, wxMenuItem& item)
    {
        const int id = item.GetId();
        const std::string where = surface.name + " > " + Plain(item.GetItemLabel());
        if (AX_IsNotBuilt(id))
        {
            EXPECT_FALSE(item.IsEnabled()) << where << " is not built yet and must be shown disabled";
            return;
        }
        if (!item.IsEnabled())
            return;
        m_clicked.insert(id);
        m_harness.prompt.fileName.clear(); // every file question is cancelled
        m_harness.prompt.choice.clear();
        // A copy of what the clipboard holds already shows nothing new.
        if (id == wxID_COPY || id == AX_ID_DEEP_COPY)
            AX_GetDiagramShell().GetClipboard().DeleteAllShapes();
        const Facets before = Trace(m_harness, m_closer);
        EXPECT_TRUE(surface.click(item)) << where << ": nobody handles the click";
        AppHarness::Flush();
        const Facets after = Trace(m_harness, m_closer);
        CloseExtraWindows();
        if (kSilent.count(id) == 0)
        {
            EXPECT_NE(before, after) << where << ": the click changes nothing the user sees";
        }
        else
        {
            EXPECT_EQ(Differences(before, after), "") << where << " (" << kSilent.at(id) << ")";
        }
    }

    // Preview and help windows go once seen, so that each click starts alike.
    void CloseExtraWindows()
    {
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            if (window != AX_TheMainFrame && window->IsShown())
                window->Close(true);
        AppHarness::Flush();
    }

    AppHarness& m_harness;
    DialogCloser m_closer;
    std::set<int> m_clicked;
};

// A click on a menu item: the toolkit ticks a check item first, then the
// menu sends the command to whoever shows it (its frame, or the window it
// pops up over).
bool ClickMenuItem(wxMenuItem& item, wxWindow* popupOwner)
{
    if (item.IsCheckable())
        item.Check(!item.IsChecked());
    const int checked = item.IsCheckable() ? item.IsChecked() : -1;
    if (!popupOwner)
        return item.GetMenu()->SendEvent(item.GetId(), checked);
    wxCommandEvent event(wxEVT_MENU, item.GetId());
    event.SetEventObject(item.GetMenu());
    if (checked >= 0)
        event.SetInt(checked);
    return popupOwner->HandleWindowEvent(event);
}

std::vector<wxMenuItem*> ItemsOf(wxMenu& menu)
{
    std::vector<wxMenuItem*> items;
    for (wxMenuItem* item : menu.GetMenuItems())
        items.push_back(item);
    return items;
}

std::vector<wxMenuItem*> MenuBarItems(wxFrame& frame)
{
    std::vector<wxMenuItem*> items;
    wxMenuBar& bar = *frame.GetMenuBar();
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        for (wxMenuItem* item : ItemsOf(*bar.GetMenu(i)))
            items.push_back(item);
    return items;
}

Surface MenuBarOf(wxFrame& frame, const std::string& name)
{
    return {name, [&frame] { return MenuBarItems(frame); }, [&frame](wxMenu&) { frame.DoMenuUpdates(); },
            [](wxMenuItem& item) { return ClickMenuItem(item, nullptr); }};
}

Surface MenuOf(wxFrame& frame, const wxString& title, const std::string& name)
{
    return {name,
            [&frame, title] {
                wxMenuBar& bar = *frame.GetMenuBar();
                return ItemsOf(*bar.GetMenu(bar.FindMenu(title)));
            },
            [&frame](wxMenu&) { frame.DoMenuUpdates(); },
            [](wxMenuItem& item) { return ClickMenuItem(item, nullptr); }};
}

Surface PopupOver(wxWindow& owner, std::function<wxMenu*()> menu, const std::string& name)
{
    return {name, [menu] { return ItemsOf(*menu()); }, [&owner](wxMenu& popup) { popup.UpdateUI(&owner); },
            [&owner](wxMenuItem& item) { return ClickMenuItem(item, &owner); }};
}

// The toolbar's tools as menu items of a menu of their own, so that they are
// walked alike; a click is the tool bar's.
class ToolBarMenu
{
public:
    explicit ToolBarMenu(wxToolBar& toolBar) : m_toolBar(toolBar)
    {
        for (size_t i = 0; i < toolBar.GetToolsCount(); ++i)
        {
            const wxToolBarToolBase* tool = toolBar.GetToolByPos(static_cast<int>(i));
            if (!tool->IsSeparator())
                m_menu.Append(tool->GetId(), tool->GetShortHelp());
        }
    }

    Surface AsSurface()
    {
        return {"toolbar", [this] { return ItemsOf(m_menu); },
                [this](wxMenu&) {
                    m_toolBar.UpdateWindowUI();
                    for (wxMenuItem* item : m_menu.GetMenuItems())
                        item->Enable(m_toolBar.GetToolEnabled(item->GetId()));
                },
                [this](wxMenuItem& item) {
                    wxCommandEvent event(wxEVT_TOOL, item.GetId());
                    event.SetEventObject(&m_toolBar);
                    return m_toolBar.HandleWindowEvent(event);
                }};
    }

private:
    wxToolBar& m_toolBar;
    wxMenu m_menu;
};

template <class Shape>
Shape* FirstOf(AX_DiagramView& view)
{
    for (wxShape* shape : view.GetAXDiagram()->GetShapeList())
        if (auto* found = dynamic_cast<Shape*>(shape))
            return found;
    return nullptr;
}

// Selects just shape (none when null), as a click on it would; a line with
// its ends, which a copy needs.
void SelectOnly(AX_DiagramView& view, wxShape* shape)
{
    view.SelectAll(false);
    if (!shape)
        return;
    std::vector<wxShape*> shapes = {shape};
    if (auto* line = dynamic_cast<wxLineShape*>(shape))
        shapes = {line->GetFrom(), line->GetTo(), line};
    for (wxShape* selected : shapes)
    {
        selected->Select(true);
        view.SelectShape(selected, true);
    }
}

std::vector<wxShape*> ClassesOf(AX_DiagramView& view)
{
    std::vector<wxShape*> classes;
    for (wxShape* shape : view.GetAXDiagram()->GetShapeList())
        if (dynamic_cast<AX_ClassShape*>(shape))
            classes.push_back(shape);
    return classes;
}

// A line to select: the first, or else an association drawn with the
// palette's tool from the first class to the second, as the user draws it.
// The clicks before (cut, delete, deep delete) may have left one class or
// none: the header's classes are imported again then.
wxShape* SomeLine(AppHarness& harness, AX_DiagramView& view)
{
    if (wxShape* line = FirstOf<wxLineShape>(view))
        return line;
    if (ClassesOf(view).size() < 2)
    {
        harness.prompt.fileName = std::string(TESSARON_TEST_DATA) + "/import/shapes.h";
        AppHarness::Command(AX_ID_IMPORT_CODE);
        harness.prompt.fileName.clear();
        if (wxShape* line = FirstOf<wxLineShape>(view))
            return line;
    }
    const std::vector<wxShape*> classes = ClassesOf(view);
    if (classes.size() < 2)
        return nullptr;
    wxShapeCanvas& canvas = *view.GetCanvas();
    const auto onWindow = [&canvas](const wxShape& shape) {
        wxPoint at;
        canvas.CalcScrolledPosition(static_cast<int>(shape.GetX() * canvas.GetScaleX()),
                                    static_cast<int>(shape.GetY() * canvas.GetScaleY()), &at.x, &at.y);
        return at;
    };
    const wxPoint from = onWindow(*classes[0]);
    PressTool(*harness.App().currentPalette, 207);
    AX_LeftGesture(SenderTo(canvas), {from, from + wxPoint(12, 12), onWindow(*classes[1])});
    harness.App().currentPalette->SelectPointerTool();
    return FirstOf<wxLineShape>(view);
}

wxTreeItemId TreeItem(AX_ProjectTree& tree, const wxString& path)
{
    return tree.FindItemByName(tree.GetRootItem(), path);
}

wxString DesignView()
{
    return AX_TheConfigHandler.projDir + "/DesignView";
}

} // namespace

// The main frame's menus are clicked before any diagram is open; then every
// diagram kind is opened and its Insert items clicked; then a class diagram
// read from a source file is the stage for the menus, the toolbar, the
// diagram and shape popups and the tree's popup, with a class, a line (and
// its ends) and
// nothing selected in turn. Close, Set Project, New Project and Exit come last.
TEST(ClickThroughTest, EveryEnabledItemIsHandledAndLeavesATrace)
{
    AppHarness harness;
    harness.Start();
    ClickThrough clicks(harness);
    const auto nothing = [] {};
    clicks.Walk(MenuBarOf(*AX_TheMainFrame, "main frame menus"), {nothing});
    harness.prompt.fileName = harness.Folder().File("Clicks.tpf");
    AppHarness::Command(AX_ID_NEW_PROJECT);
    AX_ProjectTree& tree = *harness.App().projectTree;

    for (const char* kind : {"Use Case Diagram", "Sequence Diagram", "Package Diagram", "Statechart Diagram",
                             "Activity Diagram", "Component Diagram", "Class Diagram"})
    {
        wxMDIChildFrame* child = harness.NewDiagram(kind);
        ASSERT_NE(child, nullptr) << kind;
        clicks.Walk(MenuOf(*child, "Insert", std::string(kind) + " Insert"),
                    {[&harness] { harness.App().currentPalette->SelectPointerTool(); }});
    }

    wxMDIChildFrame* classChild = AX_TheMainFrame->GetActiveChild();
    AX_DiagramView* view = CurrentView(harness);
    ASSERT_TRUE(classChild && view);
    harness.prompt.fileName = std::string(TESSARON_TEST_DATA) + "/import/shapes.h";
    AppHarness::Command(AX_ID_IMPORT_CODE);
    ASSERT_TRUE(FirstOf<AX_ClassShape>(*view) && FirstOf<wxLineShape>(*view));
    AX_TheConfigHandler.editor = harness.Folder().File("no-such-editor");

    // Each click starts from the class diagram, with the pointer tool.
    auto stage = [&harness, classChild, view](std::function<wxShape*()> selected) {
        return [&harness, classChild, view, selected] {
            if (AX_TheMainFrame->GetActiveChild() != classChild)
                classChild->Activate();
            AppHarness::Flush();
            harness.App().currentPalette->SelectPointerTool();
            SelectOnly(*view, selected());
        };
    };
    const auto classSelected = stage([view] { return FirstOf<AX_ClassShape>(*view); });
    const auto lineSelected = stage([&harness, view] { return SomeLine(harness, *view); });
    const auto noneSelected = stage([] { return nullptr; });

    clicks.Walk(MenuBarOf(*classChild, "class diagram menus"), {classSelected, lineSelected, noneSelected});
    ToolBarMenu tools(*AX_TheMainFrame->GetToolBar());
    clicks.Walk(tools.AsSurface(), {classSelected, noneSelected});
    wxWindow& canvas = *view->GetCanvas();
    clicks.Walk(PopupOver(
                    canvas, [&harness] { return harness.App().diagramPopup; }, "diagram popup"),
                {noneSelected});
    const auto shapePopup = [&harness, view] {
        AX_ClassShape* shape = FirstOf<AX_ClassShape>(*view);
        shape->SetShared(true); // the popup then shows the repository items
        wxMenu* menu = harness.App().CreateShapePopupMenu(shape);
        menu->Check(AX_ID_AUTOSIZE, shape->GetAutoSize());
        return menu;
    };
    clicks.Walk(PopupOver(canvas, shapePopup, "shape popup"), {classSelected});

    const wxString openDiagram = harness.App().docManager->GetDocumentsVector().front()->GetFilename();
    auto treeStage = [&tree, noneSelected](const wxString& path) {
        return [&tree, noneSelected, path] {
            noneSelected();
            tree.SelectItem(TreeItem(tree, path));
        };
    };
    harness.prompt.answer = false; // a package with open diagrams stays
    clicks.Walk(PopupOver(
                    tree, [&harness] { return harness.App().packagePopup; }, "package popup"),
                {treeStage(DesignView()), treeStage(openDiagram)});

    // Disabled is allowed; a silent click is not.
    for (const AX_Command& command : AX_Commands())
        if (command.status == AX_CommandStatus::Works && !kLast.count(command.id))
        {
            EXPECT_TRUE(clicks.Clicked().count(command.id)) << Plain(command.label) << " was never shown enabled";
        }

    const auto documents = [&harness] { return harness.App().docManager->GetDocumentsVector().size(); };
    const size_t open = documents();
    EXPECT_TRUE(ClickMenuItem(*classChild->GetMenuBar()->FindItem(wxID_CLOSE), nullptr));
    AppHarness::Flush();
    EXPECT_EQ(documents(), open - 1);
    for (int id : {AX_ID_SET_PROJECT, AX_ID_NEW_PROJECT})
    {
        const int asked = harness.prompt.fileQuestions;
        AppHarness::Command(id);
        EXPECT_EQ(harness.prompt.fileQuestions, asked + 1) << id;
        EXPECT_EQ(documents(), 0u) << id;
    }
    AppHarness::Command(wxID_EXIT);
    EXPECT_EQ(AX_TheMainFrame, nullptr);
    harness.Stop();
}
