// AX_DiagramDocument: the framework's file operations on a diagram, with its prompts and its undo history.
#include "diagram/document/DiagramDocument.h"

#include "diagram/command/CommandProcessor.h"
#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramPaths.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/view/DiagramView.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DiagramDocument, wxDocument);

namespace
{
// The length of the undo history.
constexpr int kHistoryLength = 100;

// What the save question calls a document: its file as the project tree
// finds it, since two packages may hold diagrams of one name; else the file
// name part of its title.
wxString QuestionName(const wxDocument& document)
{
    const wxString path = document.GetFilename();
    if (!path.empty())
        return AX_TheConfigHandler.MakeProjectFileName(path);
    return wxFileName(document.GetUserReadableName()).GetFullName();
}
} // namespace

AX_DiagramDocument::AX_DiagramDocument()
{
    // Save writes to the document's file without asking for a name.
    SetDocumentSaved(true);
}

AX_DiagramDocument::~AX_DiagramDocument()
{
    // The commands refer to the diagram's shapes: they go first.
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
}

void AX_DiagramDocument::SetDiagram(std::unique_ptr<AX_Diagram> newDiagram)
{
    diagram = std::move(newDiagram);
}

wxDiagram* AX_DiagramDocument::GetDiagram() const
{
    return diagram.get();
}

AX_DiagramView* AX_DiagramDocument::GetDiagramView() const
{
    return dynamic_cast<AX_DiagramView*>(GetFirstView());
}

wxCommandProcessor* AX_DiagramDocument::OnCreateCommandProcessor()
{
    return new AX_CommandProcessor(kHistoryLength, [this] { FollowHistory(); });
}

void AX_DiagramDocument::Modify(bool modified)
{
    m_changedOutsideHistory = modified;
    if (auto* history = dynamic_cast<AX_CommandProcessor*>(GetCommandProcessor()); history && !modified)
        history->MarkSaved();
    wxDocument::Modify(modified);
}

void AX_DiagramDocument::ChangeOutsideHistory(const std::function<bool()>& change)
{
    if (change())
        Modify(true);
}

void AX_DiagramDocument::MarkCommandChange()
{
    wxDocument::Modify(true);
}

void AX_DiagramDocument::FollowHistory()
{
    const wxCommandProcessor* history = GetCommandProcessor();
    if (!m_changedOutsideHistory && history && !history->IsDirty())
        wxDocument::Modify(false);
}

wxString AX_DiagramDocument::ErrorCaption()
{
    const wxString name = wxTheApp ? wxTheApp->GetAppName() : wxString();
    return name.empty() ? wxString("File error") : name;
}

bool AX_DiagramDocument::IsOpenElsewhere(const wxString& path) const
{
    if (wxDocManager* manager = GetDocumentManager())
    {
        wxDocument* open = AX_FindDocumentByPath(*manager, path);
        if (open && open != this)
            return true;
    }
    return !AX_Diagram::CanLock(path);
}

bool AX_DiagramDocument::OnSaveDocument(const wxString& path)
{
    if (path.empty() || !diagram)
        return false;
    // Never over a file that another diagram has open: its next save would
    // undo this one.
    if (!diagram->HoldsLockOn(path) && IsOpenElsewhere(path))
    {
        AX_GetPrompt().Tell(wxString::Format("Cannot save file.\n%s is open in another diagram.", path), ErrorCaption(),
                            AX_Prompt::Icon::Warning);
        return false;
    }
    // Every edit, zoom and open lays out the shapes it changes, so the
    // shapes are written as they stand: laying the diagram out again here
    // would change nothing and cost a measure of every text.
    if (AX_DiagramView* view = GetDiagramView(); view && diagram->GetCanvas())
    {
        view->SelectAll(false);
        diagram->SetZooms(view->GetInZoom(), view->GetOutZoom());
    }
    if (!diagram->SaveFile(path))
    {
        AX_GetPrompt().Tell(AX_FileFailureMessage("Cannot save file.", path, diagram->GetFileError()), ErrorCaption(),
                            AX_Prompt::Icon::Warning);
        return false;
    }
    Modify(false);
    SetFilename(path, false);
    SetDocumentSaved(true);
    return true;
}

bool AX_DiagramDocument::OnOpenDocument(const wxString& path)
{
    if (!OnSaveModified() || !diagram)
        return false;
    wxDocManager* manager = GetDocumentManager();
    wxDocument* open = manager ? AX_FindDocumentByPath(*manager, path) : nullptr;
    // The commands refer to the shapes about to be deleted.
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    diagram->DeleteAllShapes();
    // The same file under a second spelling would be two documents of one file.
    const bool openElsewhere = open && open != this;
    if (openElsewhere || !diagram->LoadFile(path))
    {
        const wxString reason = openElsewhere ? wxString("It is open in another diagram.") : diagram->GetFileError();
        AX_GetPrompt().Tell(AX_FileFailureMessage("Cannot open file.", path, reason), ErrorCaption(),
                            AX_Prompt::Icon::Warning);
        return false;
    }
    SetFilename(path, true);
    if (AX_DiagramView* view = GetDiagramView(); view && diagram->GetCanvas())
    {
        view->SetZooms(diagram->GetInZoom(), diagram->GetOutZoom());
        view->ApplyZoomScale();
    }
    // One layout of every shape, at the zoom just set.
    diagram->UpdateFromRepository(nullptr);
    diagram->RefreshAllShapes();
    Modify(false);
    SetDocumentSaved(true);
    UpdateAllViews();
    return true;
}

bool AX_DiagramDocument::OnNewDocument()
{
    if (!OnSaveModified() || !OnCloseDocument())
        return false;
    DeleteContents();
    Modify(true);
    SetDocumentSaved(true);
    return true;
}

bool AX_DiagramDocument::OnCloseDocument()
{
    if (!diagram)
        return false;
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    diagram->DeleteAllShapes();
    return true;
}

bool AX_DiagramDocument::OnSaveModified()
{
    if (!IsModified())
        return true;
    const wxString message =
        wxString::Format(wxGetTranslation("Do you want to save changes to diagram %s?"), QuestionName(*this));
    switch (AX_AskYesNoCancel(message, "Tessaron"))
    {
    case AX_SaveAnswer::No: Modify(false); return true;
    case AX_SaveAnswer::Yes: return Save();
    case AX_SaveAnswer::Cancel: return false;
    }
    return true;
}

bool AX_DiagramDocument::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const AX_SaveFileRequest request{wxGetTranslation("Save as"), docTemplate->GetDirectory(), GetFilename(),
                                     docTemplate->GetDefaultExtension(), docTemplate->GetFileFilter()};
    wxString path = AX_AskSaveFileName(request);
    if (path.empty())
        return false;
    if (wxFileName(path).GetExt().empty() && !request.extension.empty())
    {
        path += "." + request.extension;
        // The dialog asked about the name without the extension.
        if (wxFileName::Exists(path) && !diagram->HoldsLockOn(path) &&
            !AX_GetPrompt().AskYesNo(wxString::Format("%s already exists.\nDo you want to replace it?", path),
                                     request.title))
            return false;
    }
    const wxString oldPath = GetFilename();
    const wxString oldTitle = GetTitle();
    TakeName(path, wxFileName(path).GetFullName());
    if (OnSaveDocument(path))
        return true;
    // A failed save leaves the document on its old file.
    TakeName(oldPath, oldTitle);
    return false;
}

void AX_DiagramDocument::TakeName(const wxString& path, const wxString& title)
{
    wxString oldPackage, package;
    diagram->GetPackagePath(oldPackage);
    SetFilename(path, false);
    SetTitle(title);
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
    diagram->GetPackagePath(package);
    // Left in the old package, such an element would show where it came
    // from at its next layout and lose that at the next refresh or opening,
    // so that saves without an edit would differ.
    if (package != oldPackage)
        diagram->UpdateFromRepository(nullptr);
}

bool AX_DiagramDocument::RenameFile(const wxString& newPath)
{
    return diagram && diagram->MoveLockedFile(GetFilename(), newPath);
}

bool AX_DiagramDocument::RenameDiagram(const wxString& newPath)
{
    if (!RenameFile(newPath))
        return false;
    SetFilename(newPath, false);
    SetTitle(newPath);
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
    diagram->UpdateFromRepository(nullptr);
    return true;
}

wxDocument* AX_FindDocumentByPath(const wxDocManager& manager, const wxString& path)
{
    if (path.empty())
        return nullptr;
    const wxString canonical = AX_CanonicalPath(path);
    for (wxDocument* document : manager.GetDocumentsVector())
    {
        if (!document->GetFilename().empty() && AX_CanonicalPath(document->GetFilename()) == canonical)
            return document;
    }
    return nullptr;
}
