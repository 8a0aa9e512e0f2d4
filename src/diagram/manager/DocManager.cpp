// The document manager: creating and opening documents, the File commands and the recent projects.
#include "diagram/manager/DocManager.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/manager/GatheringPrompt.h"
#include "diagram/project/ProjectHandler.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/shell/ProjectTreeAccess.h"
#include "model/support/Prompt.h"

#include <wx/filehistory.h>
#include <wx/intl.h>
#include <wx/print.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DocManager, wxDocManager);

// Searched before the base class's table: the recent-files range opens projects.
wxBEGIN_EVENT_TABLE(AX_DocManager, wxDocManager)
    EVT_MENU(wxID_OPEN, AX_DocManager::OnOpenDiagram)
    EVT_MENU(wxID_CLOSE, AX_DocManager::OnCloseDiagram)
    EVT_MENU(wxID_NEW, AX_DocManager::OnNewDiagram)
    EVT_MENU(wxID_SAVE, AX_DocManager::OnSaveDiagram)
    EVT_MENU(wxID_SAVEAS, AX_DocManager::OnSaveDiagramAs)
    EVT_MENU(wxID_PRINT, AX_DocManager::OnPrintDiagram)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, AX_DocManager::OnRecentProject)
wxEND_EVENT_TABLE()

wxString AX_GetDiagramFileExt(int32_t kind)
{
    // Kind k maps to extensions[k - 1], so kind 2 gives ".tsc". Anything outside 1 to 8 gives an
    // empty string.
    static const char* const extensions[] = {"tsu", "tsc", "tss", "tsp", "tst", "tsa", "tsk", "tsb"};
    if (kind < 1 || kind > 8)
        return wxString();
    return wxString(".") + extensions[kind - 1];
}

// Initialised here, not by the base constructor, so that our file history is
// made; callers must not initialise it again (a second file history would
// replace and leak the first).
AX_DocManager::AX_DocManager() : wxDocManager(0, false)
{
    Initialize();
    // Ahead of the base class's own preview and page setup, which keep print
    // data of their own.
    Bind(wxEVT_MENU, &AX_DocManager::OnPreviewDiagram, this, wxID_PREVIEW);
    Bind(wxEVT_MENU, &AX_DocManager::OnPageSetup, this, wxID_PRINT_SETUP);
}

// Templates are kept in registration order and filtered by IsVisible.
std::vector<wxDocTemplate*> AX_DocManager::VisibleTemplates()
{
    std::vector<wxDocTemplate*> visible;
    for (wxObject* object : GetTemplates())
    {
        auto* docTemplate = static_cast<wxDocTemplate*>(object);
        if (docTemplate->IsVisible())
            visible.push_back(docTemplate);
    }
    return visible;
}

wxDocument* AX_DocManager::CreateDocument(const wxString& path, long flags)
{
    // Returns null when there are no visible templates, or when the document limit is reached and
    // the oldest document refused to close.
    if (VisibleTemplates().empty() || !CloseOldestIfFull())
        return nullptr;
    if (flags & wxDOC_NEW)
        return NewDocumentOfChosenKind(path, flags);
    return OpenDocumentFile(path, flags);
}

// Uses the base class's limit. For example, with a limit of 3 and 3 documents open, the first one
// opened is closed without forcing, so the user can veto. A veto returns false.
bool AX_DocManager::CloseOldestIfFull()
{
    const wxDocVector documents = GetDocumentsVector();
    if (documents.empty() || static_cast<int>(documents.size()) < GetMaxDocsOpen())
        return true;
    return CloseDocument(documents.front(), false);
}

wxDocument* AX_DocManager::NewDocumentOfChosenKind(const wxString& path, long flags)
{
    std::vector<wxDocTemplate*> templates = VisibleTemplates();
    wxDocTemplate* docTemplate = SelectDocumentType(templates.data(), static_cast<int>(templates.size()));
    if (!docTemplate)
        return nullptr;
    return MakeDocument(docTemplate, path, flags);
}

// The path is taken by value because the dialog replaces it unless wxDOC_SILENT is set. The filter
// pairs each template as "Class Diagram (*.tsc)|*.tsc", joined by "|".
wxDocument* AX_DocManager::OpenDocumentFile(wxString path, long flags)
{
    if (!(flags & wxDOC_SILENT))
    {
        AX_SaveFileRequest request;
        request.title = _("Open");
        for (wxDocTemplate* docTemplate : VisibleTemplates())
        {
            request.filter << (request.filter.empty() ? "" : "|") << docTemplate->GetDescription() << " ("
                           << docTemplate->GetFileFilter() << ")|" << docTemplate->GetFileFilter();
        }
        path = AX_AskOpenFileName(request);
    }
    // An empty path means the dialog was cancelled. Otherwise the template is chosen from the
    // path, and a path no template matches gives null.
    wxDocTemplate* docTemplate = path.empty() ? nullptr : FindTemplateForPath(path);
    if (!docTemplate)
        return nullptr;
    // An open document of the same file is brought forward and returned, instead of reading the
    // file a second time.
    if (wxDocument* open = FindDocument(path))
    {
        ActivateDocument(open);
        return open;
    }
    return MakeDocument(docTemplate, path, flags);
}

wxDocument* AX_DocManager::MakeDocument(wxDocTemplate* docTemplate, const wxString& path, long flags)
{
    // The current document is taken before anything is made, so a failure can return to it.
    wxDocument* const previous = GetCurrentDocument();
    wxDocument* document = docTemplate->CreateDocument(path, flags);
    if (!document)
    {
        Reactivate(previous);
        return nullptr;
    }
    document->SetDocumentName(docTemplate->GetDocumentName());
    document->SetDocumentTemplate(docTemplate);
    // The messages of the first read wait until its frame is gone or shown:
    // a box over a blank frame that is about to vanish would show the frame.
    AX_GatheringPrompt gathered(AX_GetPrompt());
    // A new document is initialised, and any other is read from path. The gathered messages are
    // held while this runs.
    const bool ready =
        gathered.Hold([&] { return (flags & wxDOC_NEW) ? document->OnNewDocument() : document->OnOpenDocument(path); });
    if (!ready)
    {
        document->DeleteAllViews(); // which deletes the document
        Reactivate(previous);
        // Held messages are passed on only after the previous document is active again. On success
        // this happens after activation.
        gathered.PassOn();
        return nullptr;
    }
    document->Activate();
    gathered.PassOn();
    return document;
}

// The dialog's indices refer to the visible list. A negative result (cancel) or one out of range
// gives null. The sort flag is ignored.
wxDocTemplate* AX_DocManager::SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool)
{
    std::vector<wxDocTemplate*> visible;
    for (int i = 0; i < noTemplates; ++i)
    {
        if (templates[i]->IsVisible())
            visible.push_back(templates[i]);
    }
    if (visible.size() <= 1)
        return visible.empty() ? nullptr : visible.front();
    wxArrayString descriptions;
    for (wxDocTemplate* docTemplate : visible)
        descriptions.Add(docTemplate->GetDescription());
    const int chosen = AX_AskSingleChoice(_("Select a diagram type"), _("Diagrams"), descriptions);
    if (chosen < 0 || chosen >= static_cast<int>(visible.size()))
        return nullptr;
    return visible[chosen];
}

wxFileHistory* AX_DocManager::OnCreateFileHistory()
{
    return new wxFileHistory(5); // owned by the base class
}

// The base class calls this when it opens and saves documents. Leaving it empty keeps diagrams out
// of the history.
void AX_DocManager::AddFileToHistory(const wxString&) {}

// Writes to the file history directly, so it bypasses the empty override.
void AX_DocManager::AddToHistory(const wxString& file)
{
    if (wxFileHistory* history = GetFileHistory())
        history->AddFileToHistory(file);
}

void AX_DocManager::OnNewDiagram(wxCommandEvent&)
{
    NewDiagram();
}

void AX_DocManager::OnCloseDiagram(wxCommandEvent& event)
{
    OnFileClose(event);
}

void AX_DocManager::OnOpenDiagram(wxCommandEvent& event)
{
    OnFileOpen(event);
    // After the base class opens a file, the title becomes the full path.
    UpdateDocumentTitle(GetCurrentDocument());
}

void AX_DocManager::OnSaveDiagram(wxCommandEvent& event)
{
    // Save always writes the file, also when nothing changed.
    if (wxDocument* document = GetCurrentDocument())
        document->Modify(true);
    OnFileSave(event);
}

void AX_DocManager::OnSaveDiagramAs(wxCommandEvent&)
{
    wxDocument* document = GetCurrentDocument();
    if (!document)
        return;
    // After Save As the title shows the new path, and the tree is reloaded so that it lists the
    // new file.
    document->SaveAs();
    UpdateDocumentTitle(document);
    if (m_projectTree)
        m_projectTree->LoadProject();
}

void AX_DocManager::OnPrintDiagram(wxCommandEvent&)
{
    wxView* view = GetCurrentView();
    if (!view)
        return;
    // The printout is freed after printing. A view that makes no printout prints nothing.
    const std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
    if (printout)
        AX_GetDiagramShell().PrintDiagram(printout.get());
}

void AX_DocManager::OnPreviewDiagram(wxCommandEvent&)
{
    // Two printouts are made, one for the preview and one for printing from it, and the shell
    // takes ownership of both.
    if (wxView* view = GetCurrentView())
        AX_GetDiagramShell().PreviewDiagram(std::unique_ptr<wxPrintout>(view->OnCreatePrintout()),
                                            std::unique_ptr<wxPrintout>(view->OnCreatePrintout()));
}

void AX_DocManager::OnPageSetup(wxCommandEvent&)
{
    AX_GetDiagramShell().PageSetup();
}

void AX_DocManager::OnRecentProject(wxCommandEvent& event)
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    // The menu id minus the base id gives the index, so wxID_FILE3 with base wxID_FILE1 is 2. A
    // negative difference wraps to a huge value and fails the count check.
    const size_t index = static_cast<size_t>(event.GetId() - history->GetBaseId());
    if (index >= history->GetCount())
        return;
    const wxString path = history->GetHistoryFile(index);
    // The project handler has told the user why an entry failed; one that
    // cannot be opened is no longer offered.
    if (path.empty() || AX_TheProjectHandler.OpenProject(path))
        return;
    // The entry is removed by matching its path, and only the first match goes.
    for (size_t i = 0; i < history->GetCount(); ++i)
    {
        if (history->GetHistoryFile(i) == path)
        {
            history->RemoveFileFromHistory(i);
            break;
        }
    }
}

void AX_DocManager::UpdateDocumentTitle(wxDocument* document)
{
    if (!document)
        return;
    // GetFilename is the full path of the file.
    const wxString title = document->GetFilename();
    document->SetTitle(title);
    wxView* view = document->GetFirstView();
    // The frame title is set only when the first view's frame is a top-level window.
    if (auto* frame = view ? dynamic_cast<wxTopLevelWindow*>(view->GetFrame()) : nullptr)
        frame->SetTitle(title);
}

wxDocument* AX_DocManager::FindDocument(const wxString& path) const
{
    return AX_FindDocumentByPath(*this, path);
}

void AX_DocManager::Reactivate(wxDocument* previous)
{
    const wxDocVector documents = GetDocumentsVector();
    // Previous is activated only if it is still among the open documents.
    if (previous && std::find(documents.begin(), documents.end(), previous) != documents.end())
        ActivateDocument(previous);
}

void AX_DocManager::ActivateDocument(wxDocument* document)
{
    // A null document is ignored.
    if (document)
        document->Activate();
}
