// The table of user commands and the answer to the commands that are not built yet.
#include "app/menus/CommandTable.h"

#include "app/menus/CommandIds.h"
#include "shapes/KindTools.h"

#include <wx/accel.h>
#include <wx/event.h>

#include <map>
#include <unordered_map>

namespace
{

using P = AX_Place;
using R = AX_EnableRule;
// Short aliases so each row of the table fits on a few lines; they only rename the enumerators and
// the accelerator flags.
constexpr AX_EnableRule NeedsDiagram = AX_EnableRule::NeedsDiagram;
constexpr AX_CommandOwner Frame = AX_CommandOwner::Frame;
constexpr AX_CommandOwner DocManager = AX_CommandOwner::DocManager;
constexpr AX_CommandOwner View = AX_CommandOwner::View;
constexpr AX_CommandOwner KindView = AX_CommandOwner::KindView;
constexpr AX_CommandOwner Tree = AX_CommandOwner::ProjectTree;
constexpr AX_CommandOwner Code = AX_CommandOwner::CodeCommands;
constexpr AX_Shown ClassShape = AX_Shown::ClassShape;
constexpr AX_Shown SharedShape = AX_Shown::SharedShape;
// The key tables are bit masks: Both (3) is the main table (1) and the diagram table (2) together.
constexpr uint8_t Diagram = AX_KEYS_DIAGRAM;
constexpr uint8_t Both = AX_KEYS_BOTH;
constexpr int Ctrl = wxACCEL_CTRL;
constexpr int NoMod = wxACCEL_NORMAL;

// One row of the table: a plain, always enabled, working item until said
// otherwise.
class Row
{
public:
    // All fields left unset keep AX_Command's defaults: no help, a plain item, rule Always, status
    // Works, and no places, keys or bitmap.
    Row(int id, const char* label, AX_CommandOwner owner)
    {
        m_command.id = id;
        m_command.label = label;
        m_command.owner = owner;
    }

    // Each setter returns the row, so a row is written as one chain of calls.
    Row& Help(const char* text)
    {
        m_command.help = text;
        return *this;
    }
    Row& Check()
    {
        m_command.item = AX_ItemKind::Check;
        return *this;
    }
    Row& Rule(AX_EnableRule rule)
    {
        m_command.rule = rule;
        return *this;
    }
    // AX_IsNotBuilt and AX_AnswerNotBuilt read this mark.
    Row& NotBuilt()
    {
        m_command.status = AX_CommandStatus::NotBuilt;
        return *this;
    }
    // label: the text shown there when it is not the command's label.
    Row& At(AX_Place place, int group, int order, const char* label = nullptr, AX_Shown shown = AX_Shown::Always)
    {
        // The placement's owner starts empty, so the command's own owner handles it here unless By
        // follows.
        m_command.places.push_back({place, group, order, label, shown, std::nullopt});
        return *this;
    }
    // Another owner handles the command at the place added last.
    Row& By(AX_CommandOwner owner)
    {
        // Must follow an At or a Tool, since it changes the placement added last; in the Edit
        // rows, Delete is the view's in the Edit menu and the tree's in the package popup.
        m_command.places.back().owner = owner;
        return *this;
    }
    Row& Tool(int group, int order, const char* bitmap, const char* tip)
    {
        // A command has one bitmap, so the toolbar picture is per command, while the tip becomes
        // the toolbar placement's label.
        m_command.bitmap = bitmap;
        return At(P::ToolBar, group, order, tip);
    }
    Row& Key(int flags, int code, uint8_t tables)
    {
        // Keys accumulate: Paste answers both Shift+Insert and Ctrl+V, Element Properties four
        // keys.
        m_command.keys.push_back({flags, code, tables});
        return *this;
    }
    // Moves the command out; the row is left empty, so each row is taken once.
    AX_Command Take() { return std::move(m_command); }

private:
    AX_Command m_command;
};

// The Insert items of the kinds' tools, one per Insert id in the order of
// the ids, each in the Insert menu of every kind that has its tool, where the
// kind's palette shows it. An item presses the kind's palette tool.
std::vector<Row> KindInsertRows()
{
    // Keyed by Insert id, so a tool that several kinds share gives one row with a place in each
    // kind's menu, and the rows come out sorted by id.
    std::map<int, Row> rows;
    for (int32_t kind = AX_DiagramKindUseCase; kind <= AX_DiagramKindComponent; ++kind)
    {
        // Numbered per kind from 1, so each Insert menu lists its items in the order
        // AX_GetShownKindTools gives them.
        int order = 0;
        for (const AX_ShownKindTool& shown : AX_GetShownKindTools(kind))
        {
            const AX_KindTool& tool = *shown.tool;
            // try_emplace builds the row only on the id's first appearance, taking label and owner
            // from that kind's tool; a later kind with the same tool only adds its own place.
            Row& row = rows.try_emplace(tool.insertId, tool.insertId, tool.insertLabel, KindView).first->second;
            // Example: a tool shown first by kind 1 and third by kind 2 gets places
            // (InsertUseCase, its group, 1) and (InsertClass, its group, 3).
            row.At(AX_InsertPlaceOf(kind), tool.insertGroup, ++order);
        }
    }
    // The map's id order becomes the order of these rows in AX_Commands.
    std::vector<Row> ordered;
    for (auto& [id, row] : rows)
        ordered.push_back(std::move(row));
    return ordered;
}

std::vector<Row> FileRows()
{
    // File menu groups: 1 projects, 2 documents, 3 printing, 4 exit; a separator falls between
    // each two.
    return {
        Row(AX_ID_NEW_PROJECT, "&New Project...", Frame).At(P::FileMenu, 1, 1),
        Row(AX_ID_SET_PROJECT, "&Set Project...", Frame).At(P::FileMenu, 1, 2),
        Row(wxID_NEW, "&New...\tCtrl+N", DocManager)
            .At(P::FileMenu, 2, 1)
            .Tool(1, 1, "new", "New diagram")
            .Key(Ctrl, 'N', Both),
        Row(wxID_OPEN, "&Open...\tCtrl+O", DocManager)
            .At(P::FileMenu, 2, 2)
            .Tool(1, 2, "open", "Open diagram")
            .Key(Ctrl, 'O', Both),
        Row(wxID_CLOSE, "&Close", DocManager).Rule(R::Library).At(P::FileMenu, 2, 3),
        Row(wxID_SAVE, "&Save\tCtrl+S", DocManager)
            .Rule(R::Library)
            .At(P::FileMenu, 2, 4)
            .Tool(1, 3, "save", "Save diagram")
            .Key(Ctrl, 'S', Diagram),
        Row(wxID_SAVEAS, "Save &As...", DocManager).Rule(R::Library).At(P::FileMenu, 2, 5),
        Row(AX_ID_SAVE_ALL, "Save A&ll\tF2", Frame)
            .Rule(NeedsDiagram)
            .At(P::FileMenu, 2, 6)
            .Key(NoMod, WXK_F2, Diagram),
        Row(wxID_PRINT, "&Print...\tCtrl+P", DocManager)
            .Rule(R::Library)
            .At(P::FileMenu, 3, 1)
            .Tool(2, 1, "print", "Print diagram")
            .Key(Ctrl, 'P', Diagram),
        Row(wxID_PREVIEW, "Print Pre&view", DocManager).Rule(R::Library).At(P::FileMenu, 3, 2),
        Row(wxID_PRINT_SETUP, "Page Set&up...", DocManager).At(P::FileMenu, 3, 3),
        Row(wxID_EXIT, "E&xit", Frame).At(P::FileMenu, 4, 1),
    };
}

std::vector<Row> EditRows()
{
    // Cut and the two property commands also have popup places with a short label of their own;
    // the rules Selection, ShapeSelected and NeedsDiagram decide when each is enabled.
    return {
        Row(wxID_UNDO, "&Undo\tCtrl+Z", DocManager)
            .Rule(R::CanUndo)
            .At(P::EditMenu, 1, 1)
            .Tool(4, 1, "undo", "Undo")
            .Key(Ctrl, 'Z', Diagram),
        Row(wxID_REDO, "&Redo\tCtrl+Y", DocManager)
            .Rule(R::CanRedo)
            .At(P::EditMenu, 1, 2)
            .Tool(4, 2, "redo", "Redo")
            .Key(Ctrl, 'Y', Diagram),
        Row(wxID_CUT, "Cu&t\tCtrl+X", View)
            .Rule(R::Selection)
            .At(P::EditMenu, 2, 1)
            .Tool(3, 1, "cut", "Cut")
            .At(P::ShapePopup, 3, 1, "Cut")
            .Key(Ctrl, 'X', Diagram),
        Row(wxID_COPY, "&Copy\tCtrl+C", View)
            .Rule(R::Selection)
            .At(P::EditMenu, 2, 2)
            .Tool(3, 2, "copy", "Copy")
            .Key(Ctrl, 'C', Diagram),
        Row(wxID_PASTE, "&Paste\tCtrl+V", View)
            .Rule(R::ClipboardHasShapes)
            .At(P::EditMenu, 2, 3)
            .Tool(3, 3, "paste", "Paste")
            .Key(wxACCEL_SHIFT, WXK_INSERT, Diagram)
            .Key(Ctrl, 'V', Diagram),
        Row(AX_ID_DELETE, "Delete\tDEL", View)
            .Rule(R::Selection)
            .At(P::EditMenu, 2, 4)
            .At(P::PackagePopup, 2, 2, "Delete")
            .By(Tree)
            .Key(NoMod, WXK_DELETE, Diagram),
        Row(AX_ID_SELECT_ALL, "Select A&ll\tCtrl+A", View)
            .Rule(NeedsDiagram)
            .At(P::EditMenu, 3, 1)
            .Key(Ctrl, 'A', Diagram),
        // Enter on the keypad is a key of its own under GTK.
        Row(AX_ID_ELEMENT_PROPERTIES, "Element P&roperties...", View)
            .Rule(R::ShapeSelected)
            .At(P::EditMenu, 4, 1)
            .At(P::ShapePopup, 2, 1, "Edit properties")
            .Key(NoMod, WXK_RETURN, Diagram)
            .Key(wxACCEL_ALT, WXK_RETURN, Diagram)
            .Key(NoMod, WXK_NUMPAD_ENTER, Diagram)
            .Key(wxACCEL_ALT, WXK_NUMPAD_ENTER, Diagram),
        Row(AX_ID_DIAGRAM_PROPERTIES, "&Diagram Properties...", View)
            .Rule(NeedsDiagram)
            .At(P::EditMenu, 4, 2)
            .At(P::DiagramPopup, 2, 1, "Edit properties"),
    };
}

// The zoom labels end in "+" and "-", which bind no key: the keypad's plus
// and minus keys zoom, in and out. The main frame holds them too, so they
// zoom also while the focus is outside the diagram (in the tree), where the
// diagram frame's keys are not searched.
std::vector<Row> ViewRows()
{
    // The project tree's item is a check item whose F4 key sits in both tables, so it works with
    // the focus in the tree as well as in a diagram.
    return {
        Row(AX_ID_SHOW_PROJECT_TREE, "Show project tree\tF4", Frame)
            .Check()
            .Help("Show PTree")
            .At(P::ViewMenu, 1, 1)
            .Key(NoMod, WXK_F4, Both),
        Row(AX_ID_NEXT_DIAGRAM, "Next diagram\tF5", Frame)
            .Rule(NeedsDiagram)
            .At(P::ViewMenu, 2, 1)
            .Tool(5, 1, "nextdiag", "Next diagram")
            .Key(NoMod, WXK_F5, Diagram),
        Row(AX_ID_SWITCH_ZOOM, "&Switch zoom\tF9", View)
            .Rule(NeedsDiagram)
            .At(P::ViewMenu, 3, 1)
            .Tool(6, 1, "zoomsw", "Switch zoom")
            .Key(NoMod, WXK_F9, Diagram),
        Row(AX_ID_ZOOM_OUT, "Zoom &out\t+", View)
            .Rule(NeedsDiagram)
            .At(P::ViewMenu, 3, 2)
            .Tool(6, 3, "zoomout", "Zoom out")
            .Key(NoMod, WXK_NUMPAD_SUBTRACT, Both),
        Row(AX_ID_ZOOM_IN, "Zoom &in\t-", View)
            .Rule(NeedsDiagram)
            .At(P::ViewMenu, 3, 3)
            .Tool(6, 2, "zoomin", "Zoom in")
            .Key(NoMod, WXK_NUMPAD_ADD, Both),
        // The view refreshes its diagram; without one the frame refreshes all.
        Row(AX_ID_REFRESH, "&Refresh\tCtrl+L", Frame).At(P::ViewMenu, 4, 1).Key(Ctrl, 'L', Diagram),
    };
}

std::vector<Row> InsertRows()
{
    // The Insert items every diagram shares; with no Rule they keep rule Always. The kinds' own
    // Insert items come from KindInsertRows.
    return {
        Row(AX_ID_INSERT_CONSTRAINT, "&Constraint", View).At(P::InsertMenu, 1, 1),
        Row(AX_ID_INSERT_NOTE, "&Note", View).At(P::InsertMenu, 1, 2),
        Row(AX_ID_INSERT_ANCHOR, "&Anchor", View).At(P::InsertMenu, 1, 3),
    };
}

std::vector<Row> ToolsRows()
{
    // Generate and Analyze are shown in the Tools menu, on the toolbar and in the diagram popup,
    // and in the shape popup only for class shapes; Edit code has the shape popup alone.
    return {
        Row(AX_ID_GENERATE_CODE, "&Generate code\tCtrl+G", Code)
            .Rule(R::ClassDiagram)
            .At(P::ToolsMenu, 1, 1)
            .Tool(2, 2, "generate", "Generate code")
            .At(P::DiagramPopup, 1, 1, "Generate code")
            .At(P::ShapePopup, 1, 1, "Generate code", ClassShape)
            .Key(Ctrl, 'G', Diagram),
        Row(AX_ID_ANALYZE_CODE, "&Analyze code\tCtrl+R", Code)
            .Rule(R::ClassDiagram)
            .At(P::ToolsMenu, 1, 2)
            .Tool(2, 3, "analyze", "Analyze/Reverse engineer code")
            .At(P::DiagramPopup, 1, 2, "Analyze code")
            .At(P::ShapePopup, 1, 2, "Analyze code", ClassShape)
            .Key(Ctrl, 'R', Diagram),
        Row(AX_ID_EDIT_CODE, "Edit code", Code).At(P::ShapePopup, 1, 3, nullptr, ClassShape),
        Row(AX_ID_EXPORT, "&Export...\tCtrl+E", View).Rule(NeedsDiagram).At(P::ToolsMenu, 2, 1).Key(Ctrl, 'E', Diagram),
        Row(AX_ID_IMPORT_CODE, "&Import code...", Code).Rule(R::ClassDiagram).At(P::ToolsMenu, 2, 2),
        Row(AX_ID_EXPORT_ALL, "E&xport all\tF10", View)
            .Rule(NeedsDiagram)
            .At(P::ToolsMenu, 2, 3)
            .Key(NoMod, WXK_F10, Diagram),
        Row(AX_ID_STRAIGHTEN, "&Straighten line", View).Rule(R::LineSelected).At(P::ToolsMenu, 3, 1),
        Row(AX_ID_OPTIONS, "&Options...", Frame).At(P::ToolsMenu, 4, 1),
    };
}

std::vector<Row> HelpAndPopupRows()
{
    // Besides Help, most rows here have only popup places; those shown for SharedShape appear only
    // on shapes bound to a repository element.
    return {
        Row(wxID_HELP_CONTENTS, "&Help Contents\tF1", Frame)
            .At(P::HelpMenu, 1, 1)
            .Tool(7, 1, "help", "Help")
            .Key(NoMod, WXK_F1, Both),
        Row(AX_ID_ABOUT, "&About Tessaron", Frame).At(P::HelpMenu, 2, 1),
        Row(AX_ID_HIDE_DETAILS, "Hide details", View).Rule(NeedsDiagram).Check().At(P::DiagramPopup, 2, 2),
        Row(AX_ID_NEW_PACKAGE, "New packgage", Tree).At(P::PackagePopup, 1, 1), // spelt as it has always been shown
        Row(AX_ID_NEW_DIAGRAM, "New diagram", Tree).At(P::PackagePopup, 1, 2),
        Row(AX_ID_OPEN_ITEM, "Open", Tree).At(P::PackagePopup, 2, 1),
        Row(AX_ID_RELOAD, "Reload", Frame).At(P::PackagePopup, 3, 1),
        Row(AX_ID_SELECT_FROM_REPOSITORY, "Select from repository", View)
            .Rule(R::OneSelected)
            .At(P::ShapePopup, 2, 2, nullptr, SharedShape),
        Row(AX_ID_AUTOSIZE, "Autosize", View).Check().At(P::ShapePopup, 3, 2),
        Row(AX_ID_DEEP_COPY, "Deep copy", View).Rule(R::OneSelected).At(P::ShapePopup, 4, 1, nullptr, SharedShape),
        Row(AX_ID_DEEP_DELETE, "Deep delete", View).Rule(R::OneSelected).At(P::ShapePopup, 4, 2, nullptr, SharedShape),
    };
}

std::vector<AX_Command> AllCommands()
{
    // AX_Commands lists the commands in the order of the menus because the parts are called in
    // this order.
    std::vector<AX_Command> all;
    // The Insert menu's shared items come before the kinds' Insert items.
    for (auto part : {FileRows, EditRows, ViewRows, InsertRows, KindInsertRows, ToolsRows, HelpAndPopupRows})
        for (Row& row : part())
            all.push_back(row.Take());
    return all;
}

} // namespace

const std::vector<AX_Command>& AX_Commands()
{
    // Built on the first call and never changed afterwards, so the addresses AX_FindCommand keeps
    // into it stay valid for the program's life.
    static const std::vector<AX_Command> commands = AllCommands();
    return commands;
}

AX_Place AX_InsertPlaceOf(int32_t diagramKind)
{
    // The kinds' Insert places are consecutive in AX_Place, so the kind's distance from
    // AX_DiagramKindUseCase is added to InsertUseCase: kind 3 gives InsertUseCase + 2,
    // InsertSequence. Only kinds 1 to 7 land on an Insert place.
    return static_cast<AX_Place>(static_cast<int>(AX_Place::InsertUseCase) + diagramKind - AX_DiagramKindUseCase);
}

const AX_Command* AX_FindCommand(int id)
{
    // Built once from the table; emplace keeps the first command when two rows share an id.
    static const std::unordered_map<int, const AX_Command*> byId = [] {
        std::unordered_map<int, const AX_Command*> map;
        for (const AX_Command& command : AX_Commands())
            map.emplace(command.id, &command);
        return map;
    }();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

AX_CommandOwner AX_OwnerAt(const AX_Command& command, const AX_Placement& placement)
{
    // Empty unless By set an owner for this placement; then the command's own owner applies.
    return placement.owner.value_or(command.owner);
}

bool AX_IsNotBuilt(int id)
{
    const AX_Command* command = AX_FindCommand(id);
    // An id not in the table counts as built, so its events go on to their handlers.
    return command && command->status == AX_CommandStatus::NotBuilt;
}

bool AX_AnswerNotBuilt(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // Every other event type is left to the normal handlers.
    if (type != wxEVT_UPDATE_UI && type != wxEVT_MENU)
        return false;
    if (!AX_IsNotBuilt(event.GetId()))
        return false;
    // An update-UI event disables the item; a menu event is answered by returning true, and
    // nothing is run.
    if (type == wxEVT_UPDATE_UI)
        static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
}
