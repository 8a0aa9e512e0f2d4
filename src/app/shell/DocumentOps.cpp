// The document operations of the shell on a plain document manager.
#include "app/shell/DocumentOps.h"

#include "app/tree/ProjectTree.h"

#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// Makes the path absolute, folds "." and "..", expands a leading tilde and resolves shortcuts, so
// two spellings of one file compare equal.
wxString Canonical(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE | wxPATH_NORM_SHORTCUT);
    return name.GetFullPath();
}

// Walks the manager's documents in order and returns the first match; documents with no file name
// yet are skipped rather than compared.
wxDocument* FindDocument(wxDocManager& manager, const wxString& path)
{
    const wxString wanted = Canonical(path);
    for (wxDocument* doc : manager.GetDocumentsVector())
        if (!doc->GetFilename().empty() && Canonical(doc->GetFilename()) == wanted)
            return doc;
    return nullptr;
}

} // namespace

bool AX_DocumentOps::IsOpen(const wxString& path) const
{
    return FindDocument(m_manager, path) != nullptr;
}

bool AX_DocumentOps::HasOpenDocuments() const
{
    return !m_manager.GetDocumentsVector().empty();
}

void AX_DocumentOps::OpenDiagram(const wxString& path)
{
    // A file that is already open is not loaded a second time; its first view, if it has one, is
    // activated instead.
    if (wxDocument* doc = FindDocument(m_manager, path)) {
        if (wxView* view = doc->GetFirstView())
            view->Activate(true);
        return;
    }
    // wxDOC_SILENT opens the given path without showing the file dialog.
    m_manager.CreateDocument(path, wxDOC_SILENT);
}

bool AX_DocumentOps::CloseDiagram(const wxString& path)
{
    wxDocument* doc = FindDocument(m_manager, path);
    // A path with no open document counts as closed, so the result is true.
    return !doc || m_manager.CloseDocument(doc);
}

bool AX_DocumentOps::RenameDiagram(const wxString& oldPath, const wxString& newPath)
{
    // An open old file or an existing target fails before the disk is touched; wxRenameFile with
    // overwrite false also refuses an existing target.
    if (IsOpen(oldPath) || wxFileName::Exists(newPath))
        return false;
    return wxRenameFile(oldPath, newPath, false);
}

bool AX_DocumentOps::SaveAll()
{
    bool saved = true;
    // The call to Save stands before the &&, so every document is saved even after an earlier one
    // has failed.
    for (wxDocument* doc : m_manager.GetDocumentsVector())
        saved = doc->Save() && saved;
    return saved;
}

void AX_DocumentOps::RefreshDiagrams()
{
    for (wxDocument* doc : m_manager.GetDocumentsVector())
        doc->UpdateAllViews();
}

void AX_DocumentOps::RefreshAll()
{
    // Without a tree only the diagrams are refreshed.
    if (m_tree)
        m_tree->LoadProject();
    RefreshDiagrams();
}
