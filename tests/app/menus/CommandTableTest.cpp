// The command table: each command's handler where it says, its enable rule at every stage, the README's "Not yet".
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/menus/CommandTable.h"
#include "app/menus/Menus.h"
#include "app/tree/ProjectTree.h"
#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/document/Diagram.h"
#include "diagram/kinds/KindViews.h"
#include "diagram/manager/DocManager.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LineShape.h"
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

// Whether owner handles command (the running main frame for the frame's
// and the code commands; for the kind views, the views of the kind whose
// Insert menu is at place).
bool OwnerHandles(AX_CommandOwner owner, const AX_Command& command, AX_Place place)
{
    switch (owner)
    {
    case AX_CommandOwner::Frame:
        return BoundHandles(*AX_TheMainFrame, command.id) || TableHandles(FrameTable::Get(), command.id);
    case AX_CommandOwner::CodeCommands: return BoundHandles(*AX_TheMainFrame, command.id);
    case AX_CommandOwner::DocManager: return TableHandles(DocManagerTable::Get(), command.id);
    case AX_CommandOwner::View: return TableHandles(ViewTable::Get(), command.id);
    case AX_CommandOwner::ProjectTree: return TableHandles(TreeTable::Get(), command.id);
    case AX_CommandOwner::KindView:
    {
        const std::unique_ptr<AX_DiagramView> view = KindViewAt(place);
        return view && BoundHandles(*view, command.id);
    }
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

// Every item of menu is a command of the table (or a recent file).
void ExpectOnlyTableCommands(const wxMenu& menu, const std::string& where)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu())
        {
            ExpectOnlyTableCommands(*item->GetSubMenu(), where);
            continue;
        }
        const int id = item->GetId();
        const bool history = id >= wxID_FILE1 && id <= wxID_FILE9;
        EXPECT_TRUE(AX_FindCommand(id) || history) << where << ": " << id << " is not in the command table";
    }
}

// What the user is looking at when a command's state is read.
enum class Stage
{
    NoDiagram,     // the program without a diagram
    ClassSelected, // a class diagram with a class selected
    Sequence,      // an empty sequence diagram
    LineSelected   // the class diagram with a line (alone) selected
};

// The program with a project, a class diagram holding classes and lines (one
// import, so one step to undo) and an empty sequence diagram.
class Stages
{
public:
    explicit Stages(AppHarness& harness) : m_harness(harness)
    {
        harness.Start();
        harness.NewClassDiagram("Stages.tpf");
        m_classFrame = AX_TheMainFrame->GetActiveChild();
        m_classView = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
        harness.prompt.fileName = std::string(TESSARON_TEST_DATA) + "/import/shapes.h";
        AX_TheConfigHandler.suppCImp = false;
        AppHarness::Command(AX_ID_IMPORT_CODE);
        m_sequenceFrame = harness.NewDiagram("Sequence Diagram");
        // The clipboard lives as long as the process: what an earlier test
        // copied is gone.
        AX_GetDiagramShell().GetClipboard().DeleteAllShapes();
    }
    bool Ready() const { return m_classFrame && m_classView && m_sequenceFrame && m_classFrame != m_sequenceFrame; }

    // Brings the stage up; the frame whose menus show it.
    wxFrame& Show(Stage stage)
    {
        if (stage == Stage::Sequence)
            return Activate(*m_sequenceFrame);
        wxFrame& frame = Activate(*m_classFrame);
        m_classView->SelectAll(false);
        if (wxShape* shape = stage == Stage::ClassSelected ? First<AX_ClassShape>() : First<wxLineShape>())
        {
            shape->Select(true);
            m_classView->SelectShape(shape);
        }
        return frame;
    }
    // Closes the diagrams for the stage without one.
    void CloseDiagrams()
    {
        m_harness.App().docManager->CloseDocuments(false);
        AppHarness::Flush();
    }

private:
    wxFrame& Activate(wxMDIChildFrame& frame)
    {
        if (AX_TheMainFrame->GetActiveChild() != &frame)
            frame.Activate();
        AppHarness::Flush();
        return frame;
    }
    template <class Shape>
    wxShape* First() const
    {
        for (wxShape* shape : m_classView->GetAXDiagram()->GetShapeList())
            if (dynamic_cast<Shape*>(shape))
                return shape;
        return nullptr;
    }

    AppHarness& m_harness;
    wxMDIChildFrame* m_classFrame = nullptr;
    AX_DiagramView* m_classView = nullptr;
    wxMDIChildFrame* m_sequenceFrame = nullptr;
};

// Whether id is shown enabled on the frame: in its menus, else in the
// diagram popup, else in a class shape's popup.
bool ShownEnabled(AppHarness& harness, wxFrame& frame, int id)
{
    frame.DoMenuUpdates();
    if (frame.GetMenuBar()->FindItem(id))
        return frame.GetMenuBar()->IsEnabled(id);
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    wxWindow* canvas = view ? static_cast<wxWindow*>(view->GetCanvas()) : nullptr;
    if (!canvas)
        return false;
    wxMenu& diagramPopup = *harness.App().diagramPopup;
    if (diagramPopup.FindItem(id))
    {
        diagramPopup.UpdateUI(canvas);
        return diagramPopup.IsEnabled(id);
    }
    AX_ClassShape shape;
    shape.SetShared(true);
    const std::unique_ptr<wxMenu> shapePopup = AX_CreateShapePopupMenuFor(shape);
    shapePopup->UpdateUI(canvas);
    return shapePopup->FindItem(id) && shapePopup->IsEnabled(id);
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
        for (const AX_Placement& placement : command.places)
        {
            if (command.status == AX_CommandStatus::Works)
            {
                EXPECT_TRUE(OwnerHandles(AX_OwnerAt(command, placement), command, placement.place))
                    << Plain(command.label) << " (" << command.id << ") has no handler in "
                    << PlaceName(placement.place);
            }
            if (placement.place == AX_Place::ToolBar)
            {
                EXPECT_NE(command.bitmap, nullptr) << command.id;
            }
        }
    }
    harness.Stop();
}

// Each command is enabled where its rule holds, whatever frame, menu or popup
// shows it, and an enabled command's handler runs. The commands that open a
// window of their own are not run here (the click-through test runs them).
TEST(CommandTableTest, EachCommandIsEnabledWhereItsRuleHoldsAndThenRuns)
{
    struct Row
    {
        int id;
        bool none, cls, sequence, line; // enabled at each stage
        bool run;                       // the handler is run where enabled
    };
    const Row rows[] = {
        {wxID_UNDO, false, true, false, true, false}, // the import is a step of the class diagram
        {wxID_REDO, false, false, false, false, false},
        {wxID_CUT, false, true, false, true, false},
        {wxID_COPY, false, true, false, true, false},
        {wxID_PASTE, false, false, false, false, false}, // nothing copied yet
        {AX_ID_DELETE, false, true, false, true, false},
        {AX_ID_SELECT_ALL, false, true, true, true, true},
        {AX_ID_ELEMENT_PROPERTIES, false, true, false, true, false},
        {AX_ID_DIAGRAM_PROPERTIES, false, true, true, true, false},
        {AX_ID_SWITCH_ZOOM, false, true, true, true, true},
        {AX_ID_ZOOM_IN, false, true, true, true, true},
        {AX_ID_ZOOM_OUT, false, true, true, true, true},
        {AX_ID_REFRESH, true, true, true, true, true},
        {AX_ID_GENERATE_CODE, false, true, false, true, true}, // the question is answered No
        {AX_ID_ANALYZE_CODE, false, true, false, true, true},
        {AX_ID_IMPORT_CODE, false, true, false, true, true}, // no file chosen
        {AX_ID_EXPORT, false, true, true, true, false},
        {AX_ID_EXPORT_ALL, false, true, true, true, false},
        {AX_ID_STRAIGHTEN, false, false, false, true, true},
        {AX_ID_HIDE_DETAILS, false, true, true, true, true},
        {AX_ID_SAVE_ALL, false, true, true, true, false},
        {AX_ID_NEXT_DIAGRAM, false, true, true, true, false},
        {AX_ID_OPTIONS, true, true, true, true, false},
        {AX_ID_SELECT_FROM_REPOSITORY, false, true, false, true, false},
        {AX_ID_DEEP_COPY, false, true, false, true, false},
        {AX_ID_DEEP_DELETE, false, true, false, true, false},
    };
    AppHarness harness;
    Stages stages(harness);
    ASSERT_TRUE(stages.Ready());
    harness.prompt.answer = false;
    for (Stage stage : {Stage::ClassSelected, Stage::Sequence, Stage::LineSelected, Stage::NoDiagram})
    {
        if (stage == Stage::NoDiagram)
            stages.CloseDiagrams();
        for (const Row& row : rows)
        {
            const bool expected = stage == Stage::NoDiagram       ? row.none
                                  : stage == Stage::ClassSelected ? row.cls
                                  : stage == Stage::Sequence      ? row.sequence
                                                                  : row.line;
            SCOPED_TRACE("stage " + std::to_string(static_cast<int>(stage)) + ", " +
                         Plain(AX_FindCommand(row.id)->label));
            wxFrame& frame = stage == Stage::NoDiagram ? *AX_TheMainFrame : stages.Show(stage);
            const bool shown = ShownEnabled(harness, frame, row.id);
            if (stage == Stage::NoDiagram && !frame.GetMenuBar()->FindItem(row.id))
                continue; // popups are for diagrams only
            EXPECT_EQ(shown, expected);
            if (!expected || !row.run)
                continue;
            harness.prompt.fileName.clear();
            wxCommandEvent command(wxEVT_MENU, row.id);
            command.SetEventObject(&frame);
            EXPECT_TRUE(frame.ProcessWindowEvent(command)) << "no handler ran";
            AppHarness::Flush();
        }
    }
    for (wxFrame* frame : {static_cast<wxFrame*>(AX_TheMainFrame)})
        for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
            ExpectOnlyTableCommands(*frame->GetMenuBar()->GetMenu(i), "main frame");
    ExpectOnlyTableCommands(*harness.App().diagramPopup, "diagram popup");
    ExpectOnlyTableCommands(*harness.App().packagePopup, "package popup");
    harness.Stop();
}

// The README names what is not built yet; on a difference this prints the list to paste.
TEST(CommandTableTest, ReadmeListsWhatIsNotBuilt)
{
    EXPECT_EQ(ReadmeNotYetList(), NotYetList()) << "The README's \"## Not yet\" section should list:\n" << NotYetList();
}
