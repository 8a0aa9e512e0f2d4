// The builders of the standard menus, the Insert items, the popups, the toolbar and the accelerator tables.
#pragma once

#include <wx/accel.h>

#include <cstdint>
#include <memory>

class wxMenu;
class wxShape;
class wxToolBar;

// The six standard menus, new and filled; the caller owns them (a menu bar
// takes them over). The Insert menu holds only its common items.
void AX_CreateMenuBarMenus(wxMenu*& fileMenu, wxMenu*& editMenu, wxMenu*& viewMenu, wxMenu*& insertMenu,
                           wxMenu*& toolsMenu, wxMenu*& helpMenu);
// Appends the Insert items of a diagram kind (AX_DiagramKind 1 to 7).
void AX_AppendInsertItems(wxMenu& insertMenu, int32_t diagramKind);

// The popups. The shape popup depends on the right-clicked shape.
std::unique_ptr<wxMenu> AX_CreateDiagramPopupMenu();
std::unique_ptr<wxMenu> AX_CreatePackagePopupMenu();
std::unique_ptr<wxMenu> AX_CreateShapePopupMenuFor(wxShape& shape);

// Fills and realises the main frame's toolbar; the tools that need a
// diagram start disabled.
void AX_FillMainToolBar(wxToolBar& toolBar);

// The main frame's four accelerators and a diagram frame's 26.
wxAcceleratorTable AX_MainFrameAccelerators();
wxAcceleratorTable AX_DiagramAccelerators();

// Labels of the menus of a menu bar, in order.
extern const char* const AX_MenuTitles[6];
