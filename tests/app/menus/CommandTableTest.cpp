// The command table: every working command has a handler where the table says, what the program shows enabled works,
// and the README's "Not yet" list follows the marks.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/menus/CommandTable.h"
#include "app/menus/Menus.h"
#include "app/tree/ProjectTree.h"
#include "diagram/kinds/KindViews.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace
{

// The static event tables of the owners, reached from a class of their own.
struct ViewTable : AX_DiagramView
{
    static const wxEventTable* Get() { return &sm_eventTable; }
};
struct DocManagerTable : AX_DocManager
{
    static const wxEventTable* Get() { return &sm_eventTable; }
};
struct TreeTable : AX_ProjectTree
{
    static const wxEventTable* Get() { return &sm_eventTable; }
};
struct FrameTable : AX_Frame
{
    static const wxEventTable* Get() { return &sm_eventTable; }
};

// Entries for every id (wxID_ANY) forward events; they handle no command.
bool Covers(int first, int last, int id)
{
    return first != wxID_ANY && (id == first || (last != wxID_ANY && first <= id && id <= last));
}

// Whether a static table, or one of its bases, has a menu handler for id.
bool TableHandles(const wxEventTable* table, int id)
{
    for (; table; table = table->baseTable)
        for (const wxEventTableEntry* entry = table->entries; entry->m_fn; ++entry)
            if (entry->m_eventType == wxEVT_MENU && Covers(entry->m_id, entry->m_lastId, id))
                return true;
    return false;
}

// Whether handler has a menu handler for id bound at run time.
bool BoundHandles(const wxEvtHandler& handler, int id)
{
    size_t cookie = 0;
    for (auto* entry = handler.GetFirstDynamicEntry(cookie); entry; entry = handler.GetNextDynamicEntry(cookie))
        if (entry->m_eventType == wxEVT_MENU && Covers(entry->m_id, entry->m_lastId, id))
            return true;
    return false;
}

// A view of the kind whose Insert menu is at place.
std::unique_ptr<AX_DiagramView> KindViewAt(AX_Place place)
{
    switch (place)
    {
    case AX_Place::InsertUseCase: return std::make_unique<AX_UseCaseDiagView>();
    case AX_Place::InsertClass: return std::make_unique<AX_ClassDiagView>();
    case AX_Place::InsertSequence: return std::make_unique<AX_SequenceDiagView>();
    case AX_Place::InsertPackage: return std::make_unique<AX_PackageDiagView>();
    case AX_Place::InsertStatechart: return std::make_unique<AX_StateDiagView>();
    case AX_Place::InsertActivity: return std::make_unique<AX_ActivityDiagView>();
    case AX_Place::InsertComponent: return std::make_unique<AX_ComponentDiagView>();
    default: return nullptr;
    }
}

// Whether the owner named by the table handles command (the running main
// frame for the frame's commands).
bool OwnerHandles(const AX_Command& command)
{
    switch (command.owner)
    {
    case AX_CommandOwner::Frame:
        return BoundHandles(*AX_TheMainFrame, command.id) || TableHandles(FrameTable::Get(), command.id);
    case AX_CommandOwner::DocManager: return TableHandles(DocManagerTable::Get(), command.id);
    case AX_CommandOwner::View: return TableHandles(ViewTable::Get(), command.id);
    case AX_CommandOwner::ProjectTree: return TableHandles(TreeTable::Get(), command.id);
    case AX_CommandOwner::KindView:
        for (const AX_Placement& placement : command.places)
        {
            const std::unique_ptr<AX_DiagramView> view = KindViewAt(placement.place);
            if (!view || !BoundHandles(*view, command.id))
                return false;
        }
        return !command.places.empty();
    }
    return false;
}

std::string PlaceName(AX_Place place)
{
    static const char* const names[] = {"File",
                                        "Edit",
                                        "View",
                                        "Insert",
                                        "Tools",
                                        "Help",
                                        "Insert (use case)",
                                        "Insert (class)",
                                        "Insert (sequence)",
                                        "Insert (package)",
                                        "Insert (statechart)",
                                        "Insert (activity)",
                                        "Insert (component)",
                                        "Toolbar",
                                        "Diagram popup",
                                        "Package popup",
                                        "Shape popup"};
    return names[static_cast<int>(place)];
}

// A label as the user reads it: no mnemonic, no key.
std::string Plain(const char* label)
{
    std::string text;
    for (const char* at = label; *at && *at != '\t'; ++at)
        if (*at != '&')
            text += *at;
    return text;
}

// The README's "Not yet" list as the table's marks make it.
std::string NotYetList()
{
    std::string list;
    for (const AX_Command& command : AX_Commands())
        if (command.status == AX_CommandStatus::NotBuilt)
            list += "- " + PlaceName(command.places.front().place) + " > " + Plain(command.label) + "\n";
    return list;
}

std::string ReadmeNotYetList()
{
    std::ifstream in(TESSARON_TEST_DATA "/../../README.md");
    std::string line, list;
    bool inside = false;
    while (std::getline(in, line))
    {
        if (line.rfind("## ", 0) == 0)
            inside = line == "## Not yet";
        else if (inside && line.rfind("- ", 0) == 0)
            list += line + "\n";
    }
    return list;
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(AX_TheMainFrame);
    AX_TheMainFrame->ProcessWindowEvent(event);
    AppHarness::Flush();
}

// Every item of menu that is enabled is a working command, and every
// command that is not built is shown disabled.
void ExpectOnlyWorkingEnabled(const wxMenu& menu, const std::string& where)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            ExpectOnlyWorkingEnabled(*item->GetSubMenu(), where);
            continue;
        }
        const int id = item->GetId();
        const AX_Command* command = AX_FindCommand(id);
        const bool history = id >= wxID_FILE1 && id <= wxID_FILE9;
        EXPECT_TRUE(command || history) << where << ": " << id << " is not in the command table";
        if (command && command->status == AX_CommandStatus::NotBuilt)
        {
            EXPECT_FALSE(item->IsEnabled()) << where << ": " << Plain(command->label);
        }
    }
}

void ExpectOnlyWorkingEnabled(wxMenuBar& bar, const std::string& where)
{
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        ExpectOnlyWorkingEnabled(*bar.GetMenu(i), where + " " + bar.GetMenuLabelText(i).ToStdString());
}

void ExpectOnlyWorkingTools(wxToolBar& toolBar)
{
    toolBar.UpdateWindowUI();
    for (const AX_Command& command : AX_Commands())
    {
        if (command.status == AX_CommandStatus::NotBuilt && toolBar.FindById(command.id))
        {
            EXPECT_FALSE(toolBar.GetToolEnabled(command.id)) << "toolbar: " << Plain(command.label);
        }
    }
}

} // namespace

// A command the user can reach has a handler where the table says, unless
// it is marked as not built.
TEST(CommandTableTest, EveryWorkingCommandHasItsHandler)
{
    AppHarness harness;
    harness.Start();
    std::set<int> ids;
    for (const AX_Command& command : AX_Commands())
    {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id << " is in the table twice";
        EXPECT_FALSE(command.places.empty()) << command.id << " is shown nowhere";
        if (command.status == AX_CommandStatus::Works)
        {
            EXPECT_TRUE(OwnerHandles(command)) << Plain(command.label) << " (" << command.id << ") has no handler";
        }
        for (const AX_Placement& placement : command.places)
        {
            if (placement.place == AX_Place::ToolBar)
            {
                EXPECT_NE(command.bitmap, nullptr) << command.id;
            }
        }
    }
    harness.Stop();
}

// A command not built is disabled even where the view's rules would enable
// it, and neither its key nor a click reaches anyone.
TEST(CommandTableTest, MenusToolbarAndPopupsOfferOnlyWhatWorks)
{
    AppHarness harness;
    harness.Start();
    AX_TheMainFrame->DoMenuUpdates();
    ExpectOnlyWorkingEnabled(*AX_TheMainFrame->GetMenuBar(), "main frame");
    ExpectOnlyWorkingTools(*AX_TheMainFrame->GetToolBar());

    harness.prompt.fileName = harness.Folder().File("Demo.tpf");
    Command(AX_ID_NEW_PROJECT);
    AX_ProjectTree& tree = *harness.App().projectTree;
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
    harness.prompt.choice = "Class Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    auto* child = dynamic_cast<wxFrame*>(AX_TheMainFrame->GetActiveChild());
    ASSERT_NE(child, nullptr);
    child->DoMenuUpdates();
    ExpectOnlyWorkingEnabled(*child->GetMenuBar(), "class diagram");
    EXPECT_TRUE(child->GetMenuBar()->IsEnabled(wxID_SAVEAS)); // the rules still enable what works
    ExpectOnlyWorkingTools(*AX_TheMainFrame->GetToolBar());

    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    harness.App().diagramPopup->UpdateUI(static_cast<wxWindow*>(view->GetCanvas()));
    ExpectOnlyWorkingEnabled(*harness.App().diagramPopup, "diagram popup");
    AX_ClassShape shape;
    shape.SetShared(true);
    const std::unique_ptr<wxMenu> shapePopup = AX_CreateShapePopupMenuFor(shape);
    shapePopup->UpdateUI(static_cast<wxWindow*>(view->GetCanvas()));
    ExpectOnlyWorkingEnabled(*shapePopup, "shape popup");

    const size_t told = harness.prompt.texts.size();
    wxCommandEvent generate(wxEVT_MENU, AX_ID_GENERATE_CODE);
    EXPECT_TRUE(child->ProcessWindowEvent(generate)); // answered, and nothing happens
    EXPECT_EQ(harness.prompt.texts.size(), told);
    harness.Stop();
}

// The README names what is not built yet; on a difference this prints the list to paste.
TEST(CommandTableTest, ReadmeListsWhatIsNotBuilt)
{
    EXPECT_EQ(ReadmeNotYetList(), NotYetList()) << "The README's \"## Not yet\" section should list:\n" << NotYetList();
}
