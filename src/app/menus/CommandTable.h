// The one table of user commands: label, help, keys, places in menus, toolbar and popups, enable rule and handler.
#pragma once

// Adding a command takes one row:
//  1. Give it an id: the shell's in app/menus/CommandIds.h, the view's in
//     diagram/view/ViewCommandIds.h.
//  2. Add a Row to the table in CommandTable.cpp: id, label as shown (with
//     "&" and the key text after "\t") and handler owner, then what differs
//     from a plain, always enabled item: .Rule(...), .Check(), .Help(...),
//     its places .At(menu or popup, group, order) and .Tool(...), another
//     owner at the last place .By(...), its keys .Key(...). Menus, toolbar,
//     popups, accelerator tables and the enable states are built from the
//     table. A diagram kind's Insert items come from its tool table
//     (shapes/KindTools.h): a tool there is a row here.
//  3. Bind the handler in the owner's event table. Until it works the row
//     says .NotBuilt(): the command is shown disabled, its keys and clicks do
//     nothing, and the README's "Not yet" list names it.
// The CommandTable test fails when a working command's owner has no handler
// for it, and when the README's "Not yet" list differs from the marks (it
// prints the list to paste).

#include <cstdint>
#include <optional>
#include <vector>

class wxEvent;

// Where a command is shown. The kinds' Insert menus follow AX_DiagramKind:
// AX_Place::InsertUseCase is kind 1, AX_Place::InsertComponent kind 7.
enum class AX_Place : uint8_t
{
    FileMenu,
    EditMenu,
    ViewMenu,
    InsertMenu,
    ToolsMenu,
    HelpMenu,
    InsertUseCase,
    InsertClass,
    InsertSequence,
    InsertPackage,
    InsertStatechart,
    InsertActivity,
    InsertComponent,
    ToolBar,
    DiagramPopup,
    PackagePopup,
    ShapePopup
};

// Which right-clicked shapes show a shape-popup item.
enum class AX_Shown : uint8_t
{
    Always,
    ClassShape, // class and interface shapes
    SharedShape // element shapes bound to a repository element
};

// Who handles the command (the CommandTable test looks there).
enum class AX_CommandOwner : uint8_t
{
    Frame,        // the main frame, with the bindings the library gives it
    DocManager,   // the document manager, with the library's own handlers
    View,         // every diagram view
    KindView,     // the views of the kinds whose Insert menu holds the item
    ProjectTree,  // the project tree
    CodeCommands, // the code commands beside the code manager (AX_CodeCommands)
};

// One place of a command. Items sort by group, then order; a separator parts
// two groups.
struct AX_Placement
{
    AX_Place place;
    int group;
    int order;
    // The text shown here when it is not the command's label: a popup's own
    // label, a tool's tooltip. Null: the command's label.
    const char* label = nullptr;
    AX_Shown shown = AX_Shown::Always;
    // Set when another than the command's owner handles it here; that owner
    // then also answers its enable state (the project tree's Delete).
    std::optional<AX_CommandOwner> owner;
};

// Which accelerator tables hold a key.
enum AX_KeyTables : uint8_t
{
    AX_KEYS_MAIN = 1,    // the main frame's
    AX_KEYS_DIAGRAM = 2, // every diagram frame's
    AX_KEYS_BOTH = 3
};

// A key: wx accelerator flags and key code.
struct AX_Key
{
    int flags;
    int code;
    uint8_t tables;
};

enum class AX_ItemKind : uint8_t
{
    Plain,
    Check
};

// When a command is enabled. The frames answer every rule but Always and
// Library before anyone else, from the active diagram frame's view (none:
// disabled); the view keeps no rule of its own.
enum class AX_EnableRule : uint8_t
{
    Always,             // enabled wherever it is shown
    Library,            // the document manager's own rule (Save: the document is modified, ...)
    NeedsDiagram,       // a diagram frame is active
    ClassDiagram,       // the active diagram is a class diagram
    Selection,          // a shape of the active diagram is selected
    ShapeSelected,      // a top-level shape of the active diagram is selected
    OneSelected,        // exactly one shape is selected
    LineSelected,       // a line is among the selected shapes
    ClipboardHasShapes, // a diagram is active and the diagram clipboard holds shapes
    CanUndo,            // the active diagram's history has a step to undo
    CanRedo             // ... or to redo
};

enum class AX_CommandStatus : uint8_t
{
    Works,
    NotBuilt // shown disabled; its keys and clicks do nothing
};

struct AX_Command
{
    int id = 0;
    const char* label = "";
    const char* help = "";
    AX_ItemKind item = AX_ItemKind::Plain;
    AX_EnableRule rule = AX_EnableRule::Always;
    AX_CommandOwner owner = AX_CommandOwner::Frame;
    AX_CommandStatus status = AX_CommandStatus::Works;
    std::vector<AX_Placement> places;
    std::vector<AX_Key> keys;
    const char* bitmap = nullptr; // the toolbar picture's name; null off the toolbar
};

// The Insert menu of a diagram kind (AX_DiagramKind 1 to 7).
AX_Place AX_InsertPlaceOf(int32_t diagramKind);
// Every command, in the order of the menus.
const std::vector<AX_Command>& AX_Commands();
// Who handles command at placement.
AX_CommandOwner AX_OwnerAt(const AX_Command& command, const AX_Placement& placement);
// Null for an id that is not a command of the table.
const AX_Command* AX_FindCommand(int id);
bool AX_IsNotBuilt(int id);
// Answers the update-UI and command events of a command that is not built:
// disabled, and nothing happens. True when the event was answered.
bool AX_AnswerNotBuilt(wxEvent& event);
