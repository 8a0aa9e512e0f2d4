// AX_DiagramShell: what the documents, views and the document manager ask of the application shell.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

class AX_Diagram;
class AX_DiagramClipboard;
class AX_ProjectTreeAccess;
class wxDocument;
class wxFrame;
class wxMenu;
class wxPrintout;
class wxView;
class wxWindow;
class wxShapeCanvas;
class wxDiagram;

// The application installs its implementation at start-up. Until then (and in
// tests that install none) the defaults below stand: no main frame, no diagram
// frames, nothing to print. Methods are added here as the diagram layer needs
// them, each with a harmless default, so a test can override just what it
// drives. The status line is reached through AX_SetStatusText (shapes).
class AX_DiagramShell
{
public:
    virtual ~AX_DiagramShell() = default;

    // The parent of dialogs and message boxes; null when there is no main frame.
    virtual wxWindow* GetMainWindow() { return nullptr; }
    // The child frame of a diagram of kind (AX_DiagramKind) for the view, with
    // its menus; editMenu receives its Edit menu. Null without a shell.
    virtual wxFrame* CreateDiagramFrame(int32_t /*kind*/, wxDocument* /*doc*/, wxView* /*view*/, wxMenu*& editMenu)
    {
        editMenu = nullptr;
        return nullptr;
    }
    // The canvas that fills frame's client area; null without a shell.
    virtual wxShapeCanvas* CreateDiagramCanvas(wxView* /*view*/, wxFrame* /*frame*/) { return nullptr; }
    // The active diagram child frame; null when none.
    virtual wxFrame* GetActiveChild() { return nullptr; }

    // Moves the rulers' markers and the status line's position to the mouse.
    virtual void UpdateMousePosition() {}
    // Re-applies the class styles to every shape of diagram.
    virtual void UpdateDiagramStyles(wxDiagram* /*diagram*/) {}
    // Lays out the main frame's panes again.
    virtual void LayoutWindows() {}
    // Refreshes the rulers with the canvas.
    virtual void RefreshRulers() {}
    // Prints one printout (kept by the caller); false when it could not.
    virtual bool PrintDiagram(wxPrintout* /*printout*/) { return false; }
    // Shows a preview of two printouts of one view; false when it could not.
    virtual bool PreviewDiagram(std::unique_ptr<wxPrintout> printout, std::unique_ptr<wxPrintout> forPrinting);
    // Lets the user choose paper and margins for the next print run.
    virtual void PageSetup() {}
    // The application's one diagram clipboard; the default is a clipboard of
    // the diagram layer that lives for the whole run.
    virtual AX_DiagramClipboard& GetClipboard();
    // The printout of a view (owned by the caller); null without a shell.
    virtual wxPrintout* CreatePrintout(wxView* /*view*/) { return nullptr; }
};

// The shell in use: the installed one, or the defaults.
AX_DiagramShell& AX_GetDiagramShell();
// Installs a shell (not owned; null restores the defaults). Returns the previous one.
AX_DiagramShell* AX_SetDiagramShell(AX_DiagramShell* shell);
// The clipboard that the default shell hands out, made at its first use.
AX_DiagramClipboard& AX_DefaultDiagramClipboard();
