// AX_ShellServices: what the shapes and the editing code ask of the application shell above them.
#pragma once

#include <cstdint>

class AX_SymbolTable;
class wxMenu;
class wxShape;

// The application installs its implementation at start-up. Until then (and in
// tests that install none) the defaults below stand: no palette, no popup
// menus, no symbol table. Methods are added here as the editing code needs
// them, each with a harmless default, so a test can override just what it
// drives.
class AX_ShellServices
{
public:
    virtual ~AX_ShellServices() = default;

    // The current palette tool: 200 pointer, 201 text box, 202 note, 203
    // anchor, from 204 the active kind's tools; -1 when there is no palette.
    virtual int32_t GetCurrentToolId() { return -1; }
    // Releases the current tool and presses toolId.
    virtual void SelectTool(int32_t /*toolId*/) {}
    // Presses the pointer tool (after a shape was placed or a line made).
    virtual void SelectPointerTool() {}
    // Whether the current tool draws a line, and its relation kind (0 when none).
    virtual bool IsLineTool() { return false; }
    virtual int32_t GetLineKind() { return 0; }

    // The prototypes of the active diagram kind; null when none is built.
    virtual AX_SymbolTable* GetSymbolTable() { return nullptr; }

    // The shape popup menu rebuilt for shape (owned by the shell); null when none.
    virtual wxMenu* CreateShapePopupMenu(wxShape* /*shape*/) { return nullptr; }
    // The diagram popup menu (owned by the shell); null when none.
    virtual wxMenu* GetDiagramPopupMenu() { return nullptr; }
};

// The services in use: the installed ones, or the defaults.
AX_ShellServices& AX_GetShellServices();
// Installs services (not owned; null restores the defaults). Returns the previous ones.
AX_ShellServices* AX_SetShellServices(AX_ShellServices* services);
