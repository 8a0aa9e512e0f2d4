// The standard menus, Insert items, popups, toolbar and accelerator tables of the shell.
#include "app/menus/Menus.h"

#include "app/menus/CommandIds.h"
#include "app/pictures/Pictures.h"
#include "shapes/element/ElementShape.h"
#include "shapes/nodes/ClassShape.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <vector>

const char* const AX_MenuTitles[6] = {"&File", "&Edit", "&View", "&Insert", "&Tools", "&Help"};

namespace
{

// One menu entry: an id and its label; id 0 is a separator.
struct Item
{
    int id;
    const char* label;
};

template <class Items>
void FillFrom(wxMenu& menu, const Items& items)
{
    for (const Item& item : items)
    {
        if (item.id == 0)
            menu.AppendSeparator();
        else
            menu.Append(item.id, item.label);
    }
}

void Fill(wxMenu& menu, std::initializer_list<Item> items)
{
    FillFrom(menu, items);
}

// The zoom labels end in "+" and "-", which wx would bind as keys of the main
// keyboard, with the meanings swapped. The label keeps its text; only the
// keypad keys of the diagram accelerators zoom.
void UnbindLabelKey(wxMenu& menu, int id)
{
    if (wxMenuItem* item = menu.FindItem(id))
        item->SetAccel(nullptr);
}

wxMenu* FileMenu()
{
    auto* menu = new wxMenu;
    Fill(*menu, {{AX_ID_NEW_PROJECT, "&New Project..."},
                 {AX_ID_SET_PROJECT, "&Set Project..."},
                 {0, ""},
                 {wxID_NEW, "&New...\tCtrl+N"},
                 {wxID_OPEN, "&Open...\tCtrl+O"},
                 {wxID_CLOSE, "&Close"},
                 {wxID_SAVE, "&Save\tCtrl+S"},
                 {wxID_SAVEAS, "Save &As..."},
                 {AX_ID_SAVE_ALL, "Save A&ll\tF2"},
                 {0, ""},
                 {wxID_PRINT, "&Print...\tCtrl+P"},
                 {0, ""},
                 {wxID_EXIT, "E&xit"}});
    return menu;
}

wxMenu* EditMenu()
{
    auto* menu = new wxMenu;
    Fill(*menu, {{wxID_UNDO, "&Undo\tCtrl+Z"},
                 {wxID_REDO, "&Redo\tCtrl+Y"},
                 {0, ""},
                 {wxID_CUT, "Cu&t\tCtrl+X"},
                 {wxID_COPY, "&Copy\tCtrl+C"},
                 {wxID_PASTE, "&Paste\tCtrl+V"},
                 {AX_ID_DELETE, "Delete\tDEL"},
                 {0, ""},
                 {AX_ID_SELECT_ALL, "Select A&ll\tCtrl+A"},
                 {0, ""},
                 {AX_ID_ELEMENT_PROPERTIES, "Element P&roperties..."},
                 {AX_ID_DIAGRAM_PROPERTIES, "&Diagram Properties..."}});
    return menu;
}

wxMenu* ViewMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(AX_ID_SHOW_PROJECT_TREE, "Show project tree\tF4", "Show PTree");
    Fill(*menu, {{0, ""},
                 {AX_ID_NEXT_DIAGRAM, "Next diagram\tF5"},
                 {0, ""},
                 {AX_ID_SWITCH_ZOOM, "&Switch zoom\tF9"},
                 {AX_ID_ZOOM_OUT, "Zoom &out\t+"},
                 {AX_ID_ZOOM_IN, "Zoom &in\t-"},
                 {0, ""},
                 {AX_ID_REFRESH, "&Refresh\tCtrl+L"}});
    UnbindLabelKey(*menu, AX_ID_ZOOM_OUT);
    UnbindLabelKey(*menu, AX_ID_ZOOM_IN);
    return menu;
}

wxMenu* ToolsMenu()
{
    auto* menu = new wxMenu;
    Fill(*menu, {{AX_ID_GENERATE_CODE, "&Generate code\tCtrl+G"},
                 {AX_ID_ANALYZE_CODE, "&Analyze code\tCtrl+R"},
                 {0, ""},
                 {AX_ID_EXPORT, "&Export...\tCtrl+E"},
                 {AX_ID_IMPORT_CODE, "&Import code..."},
                 {AX_ID_EXPORT_ALL, "E&xport all\tF10"},
                 {0, ""},
                 {AX_ID_STRAIGHTEN, "&Straighten line"},
                 {0, ""},
                 {AX_ID_OPTIONS, "&Options..."}});
    return menu;
}

const std::vector<std::vector<Item>>& InsertItems()
{
    static const std::vector<std::vector<Item>> kinds = {
        {{128, "&Actor"},
         {129, "&UseCase"},
         {130, "&SystemBoundary"},
         {0, ""},
         {122, "&Dependency"},
         {123, "A&ssociation"},
         {126, "&Generalization"},
         {127, "&Realization"}},
        {{120, "&Class"},
         {121, "&Interface"},
         {0, ""},
         {122, "&Dependency"},
         {123, "A&ssociation"},
         {124, "A&ggregation"},
         {125, "C&omposition"},
         {126, "&Generalization"},
         {127, "&Realization"}},
        {{131, "&Object"}, {0, ""}, {132, "&Message"}, {133, "&Return message"}, {134, "Message to &self"}},
        {{135, "&Package"}, {121, "&Interface"}, {0, ""}, {122, "&Dependency"}, {127, "&Realization"}},
        {{138, "&Initial state"},
         {139, "&Final state"},
         {140, "&History state"},
         {141, "&State"},
         {0, ""},
         {142, "&Transition"}},
        {{145, "&Action state"},
         {138, "&Initial state"},
         {139, "&Final state"},
         {142, "&Transition"},
         {146, "&Branch"},
         {147, "&Horizonal fork/join"},
         {148, "&Vertical fork/join"},
         {131, "&Object"},
         {149, "Object flo&w"},
         {0, ""},
         {150, "&Swimlane"}},
        {{144, "&Component"}, {121, "&Interface"}, {0, ""}, {122, "&Dependency"}, {127, "&Realization"}},
    };
    return kinds;
}

} // namespace

void AX_CreateMenuBarMenus(wxMenu*& fileMenu, wxMenu*& editMenu, wxMenu*& viewMenu, wxMenu*& insertMenu,
                           wxMenu*& toolsMenu, wxMenu*& helpMenu)
{
    fileMenu = FileMenu();
    editMenu = EditMenu();
    viewMenu = ViewMenu();
    insertMenu = new wxMenu;
    Fill(*insertMenu, {{AX_ID_INSERT_CONSTRAINT, "&Constraint"},
                       {AX_ID_INSERT_NOTE, "&Note"},
                       {AX_ID_INSERT_ANCHOR, "&Anchor"},
                       {0, ""}});
    toolsMenu = ToolsMenu();
    helpMenu = new wxMenu;
    Fill(*helpMenu, {{wxID_HELP_CONTENTS, "&Help Contents\tF1"}, {0, ""}, {AX_ID_ABOUT, "&About Tessaron"}});
}

void AX_AppendInsertItems(wxMenu& insertMenu, int32_t diagramKind)
{
    if (diagramKind < 1 || diagramKind > static_cast<int32_t>(InsertItems().size()))
        return;
    FillFrom(insertMenu, InsertItems()[diagramKind - 1]);
}

std::unique_ptr<wxMenu> AX_CreateDiagramPopupMenu()
{
    auto menu = std::make_unique<wxMenu>(wxString(), 0);
    Fill(*menu, {{AX_ID_GENERATE_CODE, "Generate code"},
                 {AX_ID_ANALYZE_CODE, "Analyze code"},
                 {0, ""},
                 {AX_ID_DIAGRAM_PROPERTIES, "Edit properties"}});
    menu->AppendCheckItem(AX_ID_HIDE_DETAILS, "Hide details");
    menu->Check(AX_ID_HIDE_DETAILS, false);
    return menu;
}

std::unique_ptr<wxMenu> AX_CreatePackagePopupMenu()
{
    auto menu = std::make_unique<wxMenu>();
    Fill(*menu, {{AX_ID_NEW_PACKAGE, "New packgage"},
                 {AX_ID_NEW_DIAGRAM, "New diagram"},
                 {0, ""},
                 {AX_ID_OPEN_ITEM, "Open"},
                 {AX_ID_DELETE, "Delete"},
                 {0, ""},
                 {AX_ID_RELOAD, "Reload"}});
    return menu;
}

std::unique_ptr<wxMenu> AX_CreateShapePopupMenuFor(wxShape& shape)
{
    auto menu = std::make_unique<wxMenu>();
    auto* element = dynamic_cast<AX_ElementShape*>(&shape);
    const bool shared = element && element->IsShared();
    if (dynamic_cast<AX_ClassShape*>(&shape))
        Fill(*menu, {{AX_ID_GENERATE_CODE, "Generate code"},
                     {AX_ID_ANALYZE_CODE, "Analyze code"},
                     {AX_ID_EDIT_CODE, "Edit code"},
                     {0, ""}});
    menu->Append(AX_ID_ELEMENT_PROPERTIES, "Edit properties");
    if (shared)
        menu->Append(AX_ID_SELECT_FROM_REPOSITORY, "Select from repository");
    menu->AppendSeparator();
    menu->Append(wxID_CUT, "Cut");
    menu->AppendCheckItem(AX_ID_AUTOSIZE, "Autosize");
    menu->Check(AX_ID_AUTOSIZE, true);
    if (shared)
        Fill(*menu, {{0, ""}, {AX_ID_DEEP_COPY, "Deep copy"}, {AX_ID_DEEP_DELETE, "Deep delete"}});
    return menu;
}

void AX_FillMainToolBar(wxToolBar& toolBar)
{
    struct Tool
    {
        int id;
        const char* bitmap;
        const char* tip;
    };
    static const Tool tools[] = {
        {wxID_NEW, "new", "New diagram"},
        {wxID_OPEN, "open", "Open diagram"},
        {wxID_SAVE, "save", "Save diagram"},
        {0, "", ""},
        {wxID_PRINT, "print", "Print diagram"},
        {AX_ID_GENERATE_CODE, "generate", "Generate code"},
        {AX_ID_ANALYZE_CODE, "analyze", "Analyze/Reverse engineer code"},
        {0, "", ""},
        {wxID_CUT, "cut", "Cut"},
        {wxID_COPY, "copy", "Copy"},
        {wxID_PASTE, "paste", "Paste"},
        {0, "", ""},
        {wxID_UNDO, "undo", "Undo"},
        {wxID_REDO, "redo", "Redo"},
        {0, "", ""},
        {AX_ID_NEXT_DIAGRAM, "nextdiag", "Next diagram"},
        {0, "", ""},
        {AX_ID_SWITCH_ZOOM, "zoomsw", "Switch zoom"},
        {AX_ID_ZOOM_IN, "zoomin", "Zoom in"},
        {AX_ID_ZOOM_OUT, "zoomout", "Zoom out"},
        {0, "", ""},
        {wxID_HELP_CONTENTS, "help", "Help"},
    };
    toolBar.SetToolBitmapSize(wxSize(22, 22));
    for (const Tool& tool : tools)
    {
        if (tool.id == 0)
            toolBar.AddSeparator();
        else
            toolBar.AddTool(tool.id, wxString(), AX_LoadBitmap(tool.bitmap), tool.tip);
    }
    toolBar.Realize();
    const int startDisabled[] = {wxID_COPY,         wxID_PASTE,    wxID_PRINT,    AX_ID_NEXT_DIAGRAM,
                                 AX_ID_SWITCH_ZOOM, AX_ID_ZOOM_IN, AX_ID_ZOOM_OUT};
    for (int id : startDisabled)
        toolBar.EnableTool(id, false);
}

wxAcceleratorTable AX_MainFrameAccelerators()
{
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_F1, wxID_HELP_CONTENTS},
        {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'N', wxID_NEW},
        {wxACCEL_NORMAL, WXK_F4, AX_ID_SHOW_PROJECT_TREE},
        // The keypad zooms the active diagram also while the focus is outside
        // it (in the tree), where the diagram's own keys are not searched.
        {wxACCEL_NORMAL, WXK_NUMPAD_ADD, AX_ID_ZOOM_IN},
        {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, AX_ID_ZOOM_OUT},
    };
    return wxAcceleratorTable(WXSIZEOF(entries), entries);
}

wxAcceleratorTable AX_DiagramAccelerators()
{
    // Keypad Enter stands beside Enter, as GTK reports it as a key of its own.
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_DELETE, AX_ID_DELETE},
        {wxACCEL_CTRL, 'X', wxID_CUT},
        {wxACCEL_CTRL, 'C', wxID_COPY},
        {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
        {wxACCEL_CTRL, 'V', wxID_PASTE},
        {wxACCEL_CTRL, 'A', AX_ID_SELECT_ALL},
        {wxACCEL_CTRL, 'Z', wxID_UNDO},
        {wxACCEL_CTRL, 'Y', wxID_REDO},
        {wxACCEL_NORMAL, WXK_RETURN, AX_ID_ELEMENT_PROPERTIES},
        {wxACCEL_ALT, WXK_RETURN, AX_ID_ELEMENT_PROPERTIES},
        {wxACCEL_CTRL, 'L', AX_ID_REFRESH},
        {wxACCEL_NORMAL, WXK_F1, wxID_HELP_CONTENTS},
        {wxACCEL_NORMAL, WXK_F4, AX_ID_SHOW_PROJECT_TREE},
        {wxACCEL_NORMAL, WXK_F5, AX_ID_NEXT_DIAGRAM},
        {wxACCEL_NORMAL, WXK_F9, AX_ID_SWITCH_ZOOM},
        {wxACCEL_NORMAL, WXK_NUMPAD_ADD, AX_ID_ZOOM_IN},
        {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT, AX_ID_ZOOM_OUT},
        {wxACCEL_CTRL, 'G', AX_ID_GENERATE_CODE},
        {wxACCEL_CTRL, 'R', AX_ID_ANALYZE_CODE},
        {wxACCEL_CTRL, 'E', AX_ID_EXPORT},
        {wxACCEL_NORMAL, WXK_F10, AX_ID_EXPORT_ALL},
        {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'N', wxID_NEW},
        {wxACCEL_CTRL, 'P', wxID_PRINT},
        {wxACCEL_NORMAL, WXK_F2, AX_ID_SAVE_ALL},
        {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, AX_ID_ELEMENT_PROPERTIES},
        {wxACCEL_ALT, WXK_NUMPAD_ENTER, AX_ID_ELEMENT_PROPERTIES},
    };
    return wxAcceleratorTable(WXSIZEOF(entries), entries);
}
