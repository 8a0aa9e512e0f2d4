// The standard menus, Insert items, popups, toolbar and accelerator tables, built from the command table.
#include "app/menus/Menus.h"

#include "app/menus/CommandIds.h"
#include "app/menus/CommandTable.h"
#include "app/pictures/Pictures.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/sequence/MessageShape.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

// In menu-bar order, matching the six menus AX_CreateMenuBarMenus fills. The "&" marks each menu's
// mnemonic letter.
const char* const AX_MenuTitles[6] = {"&File", "&Edit", "&View", "&Insert", "&Tools", "&Help"};

namespace
{

// A command at one of its places.
struct Entry
{
    // Both pointers point into the table AX_Commands returns; an Entry holds no copy of either.
    const AX_Command* command;
    const AX_Placement* placement;

    // The placement's own label overrides the command's label; a null placement label falls back
    // to the command's.
    const char* Label() const { return placement->label ? placement->label : command->label; }
};

// What a right-clicked shape is, for the shape popup; all true elsewhere.
struct ShapeFacts
{
    // Both facts default to true, so any menu other than the shape popup shows ClassShape and
    // SharedShape placements as well.
    bool isClass = true;
    bool isShared = true;

    bool Shows(AX_Shown shown) const
    {
        return shown == AX_Shown::Always || (shown == AX_Shown::ClassShape && isClass) ||
               (shown == AX_Shown::SharedShape && isShared);
    }
};

// The commands at place, in group and order.
std::vector<Entry> EntriesAt(AX_Place place, const ShapeFacts& facts = {})
{
    std::vector<Entry> entries;
    // Each command is scanned for placements at place that the facts allow. A command placed twice
    // at the same place yields two entries.
    for (const AX_Command& command : AX_Commands())
        for (const AX_Placement& placement : command.places)
            if (placement.place == place && facts.Shows(placement.shown))
                entries.push_back({&command, &placement});
    // Sorts by group first, then by order, so (1, 5) comes before (2, 0). std::sort is not stable,
    // so entries with equal group and order may come out in any order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.placement->group, a.placement->order) < std::tie(b.placement->group, b.placement->order);
    });
    return entries;
}

bool HasKey(const AX_Command& command, const wxAcceleratorEntry& accel)
{
    return std::any_of(command.keys.begin(), command.keys.end(), [&](const AX_Key& key) {
        // A key matches only when both its modifier flags and its key code equal the
        // accelerator's.
        return key.flags == accel.GetFlags() && key.code == accel.GetKeyCode();
    });
}

// A menu reads a key from the text after "\t". Where that text is not one of
// the command's keys (the zoom labels' "+" and "-") it stays a text and binds
// nothing.
void UnbindForeignLabelKey(wxMenuItem& item, const AX_Command& command)
{
    // wxMenuItem::GetAccel returns a new entry that the caller must delete, which the unique_ptr
    // does. It is null when the label has no key text, and then nothing is unbound.
    std::unique_ptr<wxAcceleratorEntry> accel(item.GetAccel());
    if (accel && !HasKey(command, *accel))
        item.SetAccel(nullptr);
}

// Adds the entries in order, separating their groups.
template <class Separate, class Add>
void Lay(const std::vector<Entry>& entries, Separate separate, Add add)
{
    // A group of 0 stands for "none yet", so no separator goes before the first entry. For
    // example, groups 1, 1, 2 get one separator, before the third entry. A leading run of group-0
    // entries gets no separator after it either.
    int group = 0;
    for (const Entry& entry : entries)
    {
        if (group != 0 && entry.placement->group != group)
            separate();
        group = entry.placement->group;
        add(entry);
    }
}

void Fill(wxMenu& menu, AX_Place place, const ShapeFacts& facts = {})
{
    Lay(
        EntriesAt(place, facts), [&] { menu.AppendSeparator(); },
        [&](const Entry& entry) {
            const AX_Command& command = *entry.command;
            // Only Check commands become check items; every other item kind is appended as a
            // normal item.
            const wxItemKind kind = command.item == AX_ItemKind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
            wxMenuItem* item = menu.Append(command.id, entry.Label(), command.help, kind);
            // This must run after Append, because Append is what reads the label's "\t" text into
            // an accelerator.
            UnbindForeignLabelKey(*item, command);
        });
}

wxMenu* NewMenu(AX_Place place)
{
    // The menu is returned unowned; AX_CreateMenuBarMenus hands it to its caller.
    auto* menu = new wxMenu;
    Fill(*menu, place);
    return menu;
}

// Commands a frame without a diagram does not enable.
bool StartsDisabled(const AX_Command& command)
{
    // A tool needs a diagram when its rule is anything but Always, and an unbuilt command stays
    // disabled even under Always.
    return command.rule != AX_EnableRule::Always || command.status == AX_CommandStatus::NotBuilt;
}

wxAcceleratorTable AcceleratorsOf(uint8_t table)
{
    // One entry is added per key whose tables bitmask includes table, so a key tagged for both
    // tables appears in both.
    std::vector<wxAcceleratorEntry> entries;
    for (const AX_Command& command : AX_Commands())
        for (const AX_Key& key : command.keys)
            if (key.tables & table)
                entries.emplace_back(key.flags, key.code, command.id);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

} // namespace

void AX_CreateMenuBarMenus(wxMenu*& fileMenu, wxMenu*& editMenu, wxMenu*& viewMenu, wxMenu*& insertMenu,
                           wxMenu*& toolsMenu, wxMenu*& helpMenu)
{
    fileMenu = NewMenu(AX_Place::FileMenu);
    editMenu = NewMenu(AX_Place::EditMenu);
    viewMenu = NewMenu(AX_Place::ViewMenu);
    insertMenu = NewMenu(AX_Place::InsertMenu);
    // The separator follows the common items, so the items AX_AppendInsertItems adds later form
    // their own group.
    insertMenu->AppendSeparator(); // the kind's items follow
    toolsMenu = NewMenu(AX_Place::ToolsMenu);
    helpMenu = NewMenu(AX_Place::HelpMenu);
}

void AX_AppendInsertItems(wxMenu& insertMenu, int32_t diagramKind)
{
    // Kinds outside 1 to 7 add nothing, so AX_InsertPlaceOf is only called within that range.
    if (diagramKind < 1 || diagramKind > 7)
        return;
    Fill(insertMenu, AX_InsertPlaceOf(diagramKind));
}

std::unique_ptr<wxMenu> AX_CreateDiagramPopupMenu()
{
    auto menu = std::make_unique<wxMenu>(wxString(), 0);
    Fill(*menu, AX_Place::DiagramPopup);
    // The hide-details item starts unchecked each time the popup is built.
    menu->Check(AX_ID_HIDE_DETAILS, false);
    return menu;
}

std::unique_ptr<wxMenu> AX_CreatePackagePopupMenu()
{
    auto menu = std::make_unique<wxMenu>();
    Fill(*menu, AX_Place::PackagePopup);
    return menu;
}

std::unique_ptr<wxMenu> AX_CreateShapePopupMenuFor(wxShape& shape)
{
    auto menu = std::make_unique<wxMenu>();
    // A message shape gets a menu of its own and never consults ShapeFacts.
    if (auto* message = dynamic_cast<AX_MessageShape*>(&shape))
    {
        // A message offers its properties, then the operations of its
        // receiver's class, which name it when chosen.
        for (const Entry& entry : EntriesAt(AX_Place::ShapePopup))
            if (entry.command->id == AX_ID_ELEMENT_PROPERTIES)
                menu->Append(entry.command->id, entry.Label(), entry.command->help);
        message->AppendOperationItems(*menu);
        return menu;
    }
    const auto* element = dynamic_cast<AX_ElementShape*>(&shape);
    ShapeFacts facts;
    facts.isClass = dynamic_cast<AX_ClassShape*>(&shape) != nullptr;
    // A shape that is not an element shape counts as not shared, so SharedShape items are left out
    // for it.
    facts.isShared = element && element->IsShared();
    Fill(*menu, AX_Place::ShapePopup, facts);
    // The autosize item starts checked in every shape popup built through Fill.
    menu->Check(AX_ID_AUTOSIZE, true);
    return menu;
}

void AX_FillMainToolBar(wxToolBar& toolBar)
{
    // The bitmap size is set before any tool is added.
    toolBar.SetToolBitmapSize(wxSize(22, 22));
    Lay(
        EntriesAt(AX_Place::ToolBar), [&] { toolBar.AddSeparator(); },
        [&](const Entry& entry) {
            toolBar.AddTool(entry.command->id, wxString(), AX_LoadBitmap(entry.command->bitmap), entry.Label());
        });
    // Tools are disabled only after Realize; the entries are fetched a second time for this pass.
    toolBar.Realize();
    for (const Entry& entry : EntriesAt(AX_Place::ToolBar))
        if (StartsDisabled(*entry.command))
            toolBar.EnableTool(entry.command->id, false);
}

wxAcceleratorTable AX_MainFrameAccelerators()
{
    // Only keys tagged AX_KEYS_MAIN go into this table.
    return AcceleratorsOf(AX_KEYS_MAIN);
}

wxAcceleratorTable AX_DiagramAccelerators()
{
    // Only keys tagged AX_KEYS_DIAGRAM go into this table.
    return AcceleratorsOf(AX_KEYS_DIAGRAM);
}
