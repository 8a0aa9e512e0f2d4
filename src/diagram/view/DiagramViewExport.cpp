// AX_DiagramView's export commands and output mode.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/manager/DocManager.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/OutputMode.h"
#include "shapes/StatusLine.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
// Goes back to the working folder of its start when it ends.
class WorkingFolderScope
{
public:
    // The current folder is saved before anything changes; only a non-empty folder that exists
    // becomes the working folder.
    explicit WorkingFolderScope(const wxString& folder) : m_saved(wxGetCwd())
    {
        if (!folder.empty() && wxDirExists(folder))
            wxSetWorkingDirectory(folder);
    }
    // The saved folder is restored on every way out of the scope, early returns included.
    ~WorkingFolderScope() { wxSetWorkingDirectory(m_saved); }
    // Copying is disabled so that each scope restores the folder exactly once.
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

private:
    wxString m_saved;
};

// The three image formats are always offered; with a document, the diagram's own format is
// appended, its extension taken from the document's kind.
wxString ExportFilter(const AX_DiagramDocument* document)
{
    wxString filter = "Windows Enhanced Metafile (*.emf)|*.emf|Windows Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png";
    if (document)
    {
        const wxString extension = AX_GetDiagramFileExt(document->GetKindCode());
        filter += "|Tessaron Diagram (*" + extension + ")|*" + extension;
    }
    return filter;
}

// The file dialog leaves a name typed without extension as it is: it gets
// the proposed one, and is asked about when that names an existing file.
wxString WithExtension(const wxString& chosen, const wxString& extension)
{
    // A name that is empty or already has an extension, or an empty proposed extension, leaves the
    // name as it is. Example: "plan" with "emf" gives "plan.emf". Declining to replace an existing
    // file gives an empty string, which OnExport takes as a cancel.
    if (chosen.empty() || !wxFileName(chosen).GetExt().empty() || extension.empty())
        return chosen;
    const wxString path = chosen + "." + extension;
    if (wxFileExists(path) && !AX_GetPrompt().AskYesNo("File: " + path + "\nReplace the existing file?", "Export"))
        return wxString();
    return path;
}
} // namespace

void AX_DiagramView::SetOutputMode(bool on)
{
    // AX_DashStyle is global, so the output dash style holds for all drawing until output mode is
    // switched off; the screen background comes from the configuration.
    AX_DashStyle = on ? AX_DashStyleOutput : AX_DashStyleScreen;
    if (m_canvas)
        m_canvas->SetBackgroundColour(on ? *wxWHITE : AX_TheConfigHandler.GetBackgroundColour());
}

// Refuses a path that the document manager has open as a document or that AX_Diagram::CanLock
// rejects, warning the user in both cases.
bool AX_DiagramView::CanExportTo(const wxString& path) const
{
    AX_DiagramDocument* document = GetDiagramDocument();
    auto* manager = document ? dynamic_cast<AX_DocManager*>(document->GetDocumentManager()) : nullptr;
    // A diagram file that is open would be replaced under its document.
    if ((manager && manager->FindDocument(path)) || !AX_Diagram::CanLock(path))
    {
        AX_GetPrompt().Tell("Cannot export to " + path + ":\nit is an open diagram.", "Problem",
                            AX_Prompt::Icon::Warning);
        return false;
    }
    return true;
}

void AX_DiagramView::OnExport(wxCommandEvent&)
{
    auto* diagram = m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
    if (!diagram)
        return;
    // Brings the default export path up to date.
    AX_DiagramRec record;
    diagram->GetDiagramRec(record);
    const wxFileName proposed(record.exportPath);
    // The save dialog and the export both run inside the proposed export folder; the previous
    // working folder returns when OnExport ends.
    const WorkingFolderScope folder(proposed.GetPath());
    AX_SaveFileRequest request;
    request.title = "Export Diagram";
    request.folder = proposed.GetPath();
    request.proposedName = proposed.GetFullName();
    request.extension = proposed.GetExt();
    request.filter = ExportFilter(GetDiagramDocument());
    // The proposed extension completes a name typed without one.
    const wxString chosen = WithExtension(AX_AskSaveFileName(request), proposed.GetExt());
    if (chosen.empty() || !CanExportTo(chosen))
        return;
    wxBusyCursor busy;
    // Output mode is on only while the file is written, so the screen returns to its own dash
    // style and background.
    SetOutputMode(true);
    diagram->Export(chosen, wxFileName(chosen).GetExt());
    SetOutputMode(false);
}

void AX_DiagramView::OnExportAll(wxCommandEvent&)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    auto* manager = document ? dynamic_cast<AX_DocManager*>(document->GetDocumentManager()) : nullptr;
    bool exported = false;
    {
        wxBusyCursor busy;
        SetOutputMode(true);
        // Without a document manager nothing is exported and the failure is reported.
        exported = manager && manager->ExportAll();
        SetOutputMode(false);
    }
    // The inner block has already ended the busy cursor and output mode when the status is shown.
    AX_SetStatusText(exported ? "All diagrams exported." : "Failed to export all diagrams!", 0);
}
