// AX_AppShell: the running application as the shapes and the diagram layer reach it.
#pragma once

#include "diagram/shell/DiagramShell.h"
#include "reverse/shell/ReverseShell.h"
#include "shapes/shell/ShellServices.h"

// Installed by start-up, removed at shutdown. Palette questions go to the
// palette now shown; frames, canvases and the main window to the shell's own
// builders.
class AX_AppShell : public AX_ShellServices, public AX_DiagramShell, public AX_ReverseShell
{
public:
    AX_AppShell();
    ~AX_AppShell() override;

    // AX_ShellServices
    int32_t GetCurrentToolId() override;
    void SelectTool(int32_t toolId) override;
    void SelectPointerTool() override;
    bool IsLineTool() override;
    int32_t GetLineKind() override;
    AX_SymbolTable* GetSymbolTable() override;
    wxMenu* CreateShapePopupMenu(wxShape* shape) override;
    wxMenu* GetDiagramPopupMenu() override;

    // AX_DiagramShell
    wxWindow* GetMainWindow() override;
    wxFrame* CreateDiagramFrame(int32_t kind, wxDocument* doc, wxView* view, wxMenu*& editMenu) override;
    wxShapeCanvas* CreateDiagramCanvas(wxView* view, wxFrame* frame) override;
    wxFrame* GetActiveChild() override;
    void UpdateMousePosition() override;
    void UpdateDiagramStyles(wxDiagram* diagram) override;
    void LayoutWindows() override;
    void RefreshRulers() override;
    bool PrintDiagram(wxPrintout* printout) override;
    wxPrintout* CreatePrintout(wxView* view) override;
    bool PreviewDiagram(std::unique_ptr<wxPrintout> printout, std::unique_ptr<wxPrintout> forPrinting) override;
    void PageSetup() override;

    // AX_ReverseShell
    std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString& path) override;

private:
    AX_ShellServices* m_previousServices;
    AX_DiagramShell* m_previousShell;
    AX_ReverseShell* m_previousReverseShell;
};
