// The main frame's commands: projects, save all, help, refresh, history, settings, styles and printing.
#include "app/frame/Frame.h"

#include "app/App.h"
#include "app/shell/DocumentOps.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/OglStock.h"
#include "shapes/element/ElementShape.h"
#include "shapes/lines/BaseRelationshipShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/TextShape.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/stdpaths.h>

void AX_Frame::OnNewProject(wxCommandEvent&)
{
    if (m_ops)
        m_ops->NewProject();
}

void AX_Frame::OnSetProject(wxCommandEvent&)
{
    if (m_ops)
        m_ops->OpenProject(wxString());
}

void AX_Frame::OnSaveAll(wxCommandEvent&)
{
    const bool saved = m_ops && m_ops->SaveAll();
    SetStatusText(saved ? "All diagrams saved." : "Failed to save all diagrams!", 0);
}

void AX_Frame::OnAbout(wxCommandEvent&) {}

void AX_Frame::OnOptions(wxCommandEvent&) {}

// The help book lies beside the program unless instDir names another folder.
void AX_Frame::OnHelpContents(wxCommandEvent&)
{
    wxString folder = AX_TheConfigHandler.instDir;
    if (folder.empty())
        folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString book = folder + "/Tessaron.htb";
    if (!wxFileName::FileExists(book))
        AX_GetPrompt().Tell("The help book " + book + " is missing.", "Problem", AX_Prompt::Icon::Warning);
}

void AX_Frame::OnRefresh(wxCommandEvent&)
{
    if (m_ops)
        m_ops->RefreshDiagrams();
    UpdateMousePosition();
}

void AX_Frame::OnReload(wxCommandEvent&)
{
    if (m_ops)
        m_ops->RefreshAll();
}

void AX_Frame::OnNextDiagram(wxCommandEvent&)
{
    ActivateNext();
}

void AX_Frame::OnFileHistory(int index)
{
    wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
    if (!history || index < 0 || static_cast<size_t>(index) >= history->GetCount())
        return;
    const wxString path = history->GetHistoryFile(index);
    if (path.empty() || !m_ops)
        return;
    if (!m_ops->OpenProject(path))
        history->RemoveFileFromHistory(index);
}

// A moved, deleted or unmounted project is not brought back: the project
// file is written only when it still exists.
void AX_Frame::ApplySettings()
{
    const wxColour background = AX_TheConfigHandler.GetBackgroundColour();
    if (background.IsOk() && g_oglWhiteBackgroundPen && g_oglWhiteBackgroundBrush) {
        delete g_oglWhiteBackgroundPen;
        g_oglWhiteBackgroundPen = new wxPen(background, 1, wxPENSTYLE_SOLID);
        delete g_oglWhiteBackgroundBrush;
        g_oglWhiteBackgroundBrush = new wxBrush(background, wxBRUSHSTYLE_SOLID);
    }
    wxGetApp().UpdateStyles();
    RestyleOpenDiagrams();
    if (m_ops && !AX_TheConfigHandler.projFile.empty() && wxFileName::FileExists(AX_TheConfigHandler.projFile))
        m_ops->SaveProject();
    if (GetStatusBar())
        SetStatusText(wxFileName(AX_TheConfigHandler.repository).GetFullName(), 2);
}

void AX_Frame::RestyleOpenDiagrams()
{
    if (!GetDocumentManager())
        return;
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector()) {
        auto* document = wxDynamicCast(doc, AX_DiagramDocument);
        AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
        if (!diagram)
            continue;
        if (wxShapeCanvas* canvas = diagram->GetCanvas())
            canvas->SetBackgroundColour(AX_TheConfigHandler.GetBackgroundColour());
        UpdateDiagramStyles(diagram);
        document->Modify(true);
        diagram->RefreshAllShapes();
    }
}

void AX_Frame::UpdateDiagramStyles(wxDiagram* diagram)
{
    if (!diagram)
        return;
    for (wxShape* shape : diagram->GetShapeList()) {
        if (auto* element = wxDynamicCast(shape, AX_ElementShape))
            element->ApplyStyle(element->GetStyle());
        else if (auto* line = wxDynamicCast(shape, AX_BaseRelationshipShape))
            line->ApplyStyle(AX_BaseRelationshipShape::GetStyle());
        else if (auto* note = wxDynamicCast(shape, AX_NoteShape))
            note->ApplyStyle(AX_NoteShape::GetStyle());
        else if (auto* text = wxDynamicCast(shape, AX_TextShape))
            text->ApplyStyle(AX_TextShape::GetStyle());
    }
}

bool AX_Frame::PrintDiagram(wxPrintout* printout)
{
    if (!printout)
        return false;
    wxPrintData& data = *wxGetApp().printData;
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    if (!printer.Print(this, printout, true)) {
        if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
            AX_GetPrompt().Tell("A printing problem occurred.\nCheck the status and settings of the printer", "Print",
                                AX_Prompt::Icon::Information);
        else
            AX_GetPrompt().Tell("Printing has been canceled", "Print", AX_Prompt::Icon::Information);
        return false;
    }
    data = printer.GetPrintDialogData().GetPrintData();
    return true;
}
