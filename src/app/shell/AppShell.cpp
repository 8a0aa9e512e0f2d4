// The application's answers to the shapes' and the diagram layer's questions.
#include "app/shell/AppShell.h"

#include "app/App.h"
#include "app/child/MDIChildFrame.h"
#include "app/code/ImportProgressDialog.h"
#include "app/frame/Frame.h"
#include "app/frame/IndexBar.h"
#include "app/palette/EditorToolPalette.h"
#include "app/print/Printout.h"
#include "diagram/view/DiagramView.h"

#include <wx/utils.h>

// The constructor installs this object as the shell services, the diagram shell and the reverse
// shell, and keeps whatever each setter returns so that the destructor can put it back.
AX_AppShell::AX_AppShell()
    : m_previousServices(AX_SetShellServices(this)), m_previousShell(AX_SetDiagramShell(this)),
      m_previousReverseShell(AX_SetReverseShell(this))
{}

AX_AppShell::~AX_AppShell()
{
    // The three are put back in the reverse order of their installation, so that a shell made
    // inside another's lifetime unwinds to that one.
    AX_SetReverseShell(m_previousReverseShell);
    AX_SetDiagramShell(m_previousShell);
    AX_SetShellServices(m_previousServices);
}

// With no current palette there is no tool, and -1 is returned.
int32_t AX_AppShell::GetCurrentToolId()
{
    AX_EditorToolPalette* palette = wxGetApp().currentPalette;
    return palette ? palette->GetCurrentTool() : -1;
}

void AX_AppShell::SelectTool(int32_t toolId)
{
    if (AX_EditorToolPalette* palette = wxGetApp().currentPalette)
        palette->SelectTool(toolId);
}

void AX_AppShell::SelectPointerTool()
{
    if (AX_EditorToolPalette* palette = wxGetApp().currentPalette)
        palette->SelectPointerTool();
}

bool AX_AppShell::IsLineTool()
{
    AX_EditorToolPalette* palette = wxGetApp().currentPalette;
    return palette && palette->IsLineTool();
}

// Without a current palette the line kind is 0.
int32_t AX_AppShell::GetLineKind()
{
    AX_EditorToolPalette* palette = wxGetApp().currentPalette;
    return palette ? palette->GetLineKind() : 0;
}

AX_SymbolTable* AX_AppShell::GetSymbolTable()
{
    return wxGetApp().symbolTable;
}

wxMenu* AX_AppShell::CreateShapePopupMenu(wxShape* shape)
{
    return wxGetApp().CreateShapePopupMenu(shape);
}

wxMenu* AX_AppShell::GetDiagramPopupMenu()
{
    return wxGetApp().diagramPopup;
}

wxWindow* AX_AppShell::GetMainWindow()
{
    return AX_TheMainFrame;
}

wxFrame* AX_AppShell::CreateDiagramFrame(int32_t kind, wxDocument* doc, wxView* view, wxMenu*& editMenu)
{
    return AX_CreateDiagramFrame(kind, doc, view, editMenu);
}

wxShapeCanvas* AX_AppShell::CreateDiagramCanvas(wxView* view, wxFrame* frame)
{
    // A null frame gets no canvas, and the view is left without one.
    return frame ? AX_CreateDiagramCanvas(view, frame) : nullptr;
}

wxFrame* AX_AppShell::GetActiveChild()
{
    return AX_TheMainFrame ? AX_TheMainFrame->GetActiveChild() : nullptr;
}

void AX_AppShell::UpdateMousePosition()
{
    if (AX_TheMainFrame)
        AX_TheMainFrame->UpdateMousePosition();
}

void AX_AppShell::UpdateDiagramStyles(wxDiagram* diagram)
{
    if (AX_TheMainFrame)
        AX_TheMainFrame->UpdateDiagramStyles(diagram);
}

void AX_AppShell::LayoutWindows()
{
    if (AX_TheMainFrame)
        AX_TheMainFrame->LayoutWindows();
}

void AX_AppShell::RefreshRulers()
{
    AX_App& app = wxGetApp();
    // The horizontal and vertical index bars are refreshed in turn, and either one not yet made is
    // skipped.
    for (AX_IndexBar* bar : {app.horizontalIndexBar, app.verticalIndexBar})
        if (bar)
            bar->Refresh();
}

bool AX_AppShell::PrintDiagram(wxPrintout* printout)
{
    return AX_TheMainFrame && AX_TheMainFrame->PrintDiagram(printout);
}

bool AX_AppShell::PreviewDiagram(std::unique_ptr<wxPrintout> printout, std::unique_ptr<wxPrintout> forPrinting)
{
    // Both printouts pass to the main frame. With no main frame, the call stops before either is
    // moved, and both are destroyed when this function returns.
    return AX_TheMainFrame && AX_TheMainFrame->PreviewDiagram(std::move(printout), std::move(forPrinting));
}

void AX_AppShell::PageSetup()
{
    if (AX_TheMainFrame)
        AX_TheMainFrame->PageSetup();
}

wxPrintout* AX_AppShell::CreatePrintout(wxView* view)
{
    // Only a diagram view gets a printout, a new one on each call; any other view gets null.
    auto* diagramView = dynamic_cast<AX_DiagramView*>(view);
    return diagramView ? new AX_Printout(diagramView) : nullptr;
}

std::unique_ptr<AX_ImportProgress> AX_AppShell::StartImportProgress(const wxString& path)
{
    // The progress dialog is parented to the main window and waits GetShowAfterMs milliseconds
    // before it shows.
    return std::make_unique<AX_ImportProgressDialog>(GetMainWindow(), path, AX_ImportProgressDialog::GetShowAfterMs());
}
