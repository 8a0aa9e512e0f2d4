// The document manager's work on several documents and on the tree: new diagrams, rename, close, save, export, refresh.
#include "diagram/manager/DocManager.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DiagramPaths.h"
#include "diagram/manager/GatheringPrompt.h"
#include "diagram/shell/DiagramShell.h"
#include "diagram/shell/ProjectTreeAccess.h"

#include "shapes/StatusLine.h"

#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"

#include <wx/filename.h>

namespace
{
// Closes a document that was made but is not wanted, without questions.
void Discard(wxDocManager& manager, wxDocument* document)
{
    document->Modify(false);
    manager.CloseDocument(document, true);
}
} // namespace

// Picks the package a new diagram goes into: the selected item, or the root when nothing is
// selected. When the selection is a diagram, its parent package is used instead. The id is invalid
// only when the tree has neither a selection nor a root.
wxTreeItemId AX_DocManager::NewDiagramPackage() const
{
    wxTreeItemId item = m_projectTree->GetSelectedItem();
    if (!item.IsOk())
        item = m_projectTree->GetRootItem();
    if (!item.IsOk())
        return item;
    const int image = m_projectTree->GetItemImageIndex(item);
    // Images 0 and 1 are the root and the packages; anything else is a diagram.
    return (image == 0 || image == 1) ? item : m_projectTree->GetParentItem(item);
}

// Tries "Diagram", then "Diagram1" up to "Diagram999", each with the kind's extension, and returns
// the first name free both in the tree and on disk. It returns empty when the kind has no
// extension or all 1000 names are taken. For example, with Diagram in the tree and an unlisted
// Diagram1 file in the folder, number 0 fails the tree test, 1 fails the disk test, and Diagram2
// is returned.
wxString AX_DocManager::FreeDiagramName(const wxTreeItemId& package, const wxString& folder, int32_t kind) const
{
    const wxString extension = AX_GetDiagramFileExt(kind);
    if (extension.empty())
        return wxString();
    for (int number = 0; number <= 999; ++number)
    {
        const wxString base = number == 0 ? wxString("Diagram") : wxString::Format("Diagram%d", number);
        const wxString name = base + extension;
        // The tree keeps the base when no child is called so; the folder may
        // hold files the tree does not show, and the save must not replace them.
        if (m_projectTree->MakeUniqueName(package, kind, base) == name &&
            !wxFileName::Exists(folder + "/" + name, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            return name;
    }
    return wxString();
}

// Creates the document, gives it a free name in the package's folder and saves it at once. Only
// after a successful save is it added to the tree and selected. It returns null when there is no
// tree, the package has no folder, or the template did not make an AX_DiagramDocument.
AX_DiagramDocument* AX_DocManager::NewDiagram()
{
    if (!m_projectTree)
        return nullptr;
    const wxTreeItemId package = NewDiagramPackage();
    wxString folder = package.IsOk() ? m_projectTree->GetItemPath(package) : wxString();
    AX_StripTrailingBackslash(folder);
    if (folder.empty())
    {
        AX_TellProblem("Cannot create a diagram here: the package has no folder.");
        return nullptr;
    }
    // The document current before is kept so that it can be brought back whenever the new document
    // is discarded.
    wxDocument* const previous = GetCurrentDocument();
    wxDocument* document = CreateDocument(wxString(), wxDOC_NEW);
    auto* diagramDocument = dynamic_cast<AX_DiagramDocument*>(document);
    if (!diagramDocument)
        return nullptr;
    const int32_t kind = diagramDocument->GetKindCode();
    const wxString name = FreeDiagramName(package, folder, kind);
    if (name.empty())
    {
        // Discarding before telling keeps the problem box from appearing over a tab that is about
        // to vanish.
        Discard(*this, document);
        Reactivate(previous);
        AX_TellProblem("Cannot create a diagram here: every diagram name is taken.");
        return nullptr;
    }
    const wxString path = folder + "/" + name;
    // The file name is set before the save, so the save writes to the free path instead of asking
    // for one.
    document->SetFilename(path, true);
    UpdateDocumentTitle(document);
    // A diagram that could not be written is no diagram: no tab stays for it.
    // Why the save failed is told once the tab is gone.
    AX_GatheringPrompt gathered(AX_GetPrompt());
    // Hold installs the gathering prompt only for the save, so the save's boxes are kept rather
    // than shown while the tab still exists.
    const bool saved = gathered.Hold([document] { return document->Save(); });
    if (!saved)
    {
        Discard(*this, document);
        Reactivate(previous);
        gathered.PassOn();
        return nullptr;
    }
    // On success, whatever the save told is shown before the tree item appears.
    gathered.PassOn();
    const wxTreeItemId item =
        m_projectTree->AppendPathItem(package, AX_FileNamePart(path), m_projectTree->GetKindImage(kind), path);
    m_projectTree->SelectTreeItem(item);
    return diagramDocument;
}

// A document already open at path is only activated. Otherwise it is created silently; when it
// holds a diagram, its styles are applied and all its shapes redrawn. Layout runs after a creation
// whether it succeeded or not, but not for an already open document.
void AX_DocManager::OpenDiagram(const wxString& path)
{
    if (wxDocument* open = FindDocument(path))
    {
        ActivateDocument(open);
        return;
    }
    if (wxDocument* document = CreateDocument(path, wxDOC_SILENT))
    {
        UpdateDocumentTitle(document);
        auto* diagramDocument = dynamic_cast<AX_DiagramDocument*>(document);
        if (AX_Diagram* diagram = diagramDocument ? diagramDocument->GetAXDiagram() : nullptr)
        {
            AX_GetDiagramShell().UpdateDiagramStyles(diagram);
            diagram->RefreshAllShapes();
        }
    }
    // The tabbed client window places its pages itself.
    AX_GetDiagramShell().LayoutWindows();
}

// An open document renames itself, and a failure there returns false without a box from this
// method. A closed diagram is renamed on disk without replacing an existing file. The tree is
// updated only after either rename succeeds.
bool AX_DocManager::RenameDiagram(const wxString& oldPath, const wxString& newPath)
{
    if (auto* document = dynamic_cast<AX_DiagramDocument*>(FindDocument(oldPath)))
    {
        // The document moves its file under its lock and re-reads its
        // elements from the repository.
        if (!document->RenameDiagram(newPath))
            return false;
        UpdateDocumentTitle(document);
    }
    else if (!AX_RenameNoReplace(oldPath, newPath))
    {
        AX_TellProblem("Renaming document failed!");
        return false;
    }
    UpdateTreeItemPath(oldPath, newPath);
    return true;
}

void AX_DocManager::UpdateTreeItemPath(const wxString& oldPath, const wxString& newPath)
{
    if (!m_projectTree)
        return;
    // Finding the item by its path also selects it.
    const wxTreeItemId item = m_projectTree->SelectItemByName(oldPath);
    if (!item.IsOk())
        return;
    const int image = m_projectTree->GetItemImageIndex(item);
    // Root and package items are never renamed here; only diagram items get the new path and text.
    if (image != 0 && image != 1)
        m_projectTree->SetItemPathAndText(item, newPath, AX_FileNamePart(newPath));
}

void AX_DocManager::RelocatePackage(const wxString& oldPath, const wxString& newPath)
{
    // The repository is opened afresh from the configured path on each call and released on
    // return.
    const std::unique_ptr<AX_ElementRepository> repository = AX_NewElementRepository(AX_TheConfigHandler.repository);
    if (!repository)
        AX_TellProblem("Cannot access element repository.");
    else if (!repository->RelocateElements(oldPath, newPath))
        AX_TellProblem("Relocating package in repository failed!");
}

bool AX_DocManager::CloseDiagram(const wxString& path)
{
    wxDocument* document = FindDocument(path);
    // True when nothing is open at path. Otherwise the close is not forced, so it can be refused,
    // for instance when a save question is cancelled.
    return !document || CloseDocument(document, false);
}

bool AX_DocManager::CloseAll()
{
    bool allClosed = true;
    // A copy: closing removes the document from the manager's list.
    for (wxDocument* document : GetDocumentsVector())
        allClosed = CloseDocument(document, false) && allClosed;
    return allClosed;
}

bool AX_DocManager::SaveAll()
{
    bool allSaved = true;
    for (wxDocument* document : GetDocumentsVector())
        allSaved = document->Save() && allSaved;
    return allSaved;
}

// Exports every open diagram and shows one box: the files written when all succeeded, otherwise
// each failed document with its gathered problems. Documents without a diagram are skipped and do
// not count as failures.
bool AX_DocManager::ExportAll()
{
    bool allExported = true;
    wxArrayString written;
    wxString failures;
    {
        // Each export's own boxes are gathered into one report.
        AX_GatheringPrompt gathered(AX_GetPrompt());
        // The scope covers only the loop; it ends at the closing brace, so the final report goes
        // to the real prompt.
        const AX_ScopedPrompt scope(gathered);
        for (wxDocument* document : GetDocumentsVector())
        {
            auto* diagramDocument = dynamic_cast<AX_DiagramDocument*>(document);
            if (!diagramDocument || !diagramDocument->GetAXDiagram())
                continue;
            // Cleared before each export so that Problems lists only this document's messages. An
            // export that fails without telling anything adds its file name with an empty list.
            gathered.Clear();
            if (ExportDocument(*diagramDocument, written))
                continue;
            allExported = false;
            failures += "\n" + diagramDocument->GetFilename() + ":\n" + gathered.Problems();
        }
    }
    if (allExported)
    {
        wxString files;
        for (const wxString& path : written)
            files += (files.empty() ? "File: " : "\nFile: ") + path;
        AX_GetPrompt().Tell(files, "Exported", AX_Prompt::Icon::Information);
    }
    else
        AX_GetPrompt().Tell("Not exported:" + failures, "Export failed", AX_Prompt::Icon::Warning);
    return allExported;
}

// Requires a diagram; ExportAll checks for one. Written holds the canonical targets of earlier
// exports in the same run and grows by one only on success.
bool AX_DocManager::ExportDocument(AX_DiagramDocument& document, wxArrayString& written)
{
    AX_Diagram& diagram = *document.GetAXDiagram();
    const wxString path = diagram.GetExportPath();
    if (path.empty())
        return false;
    // The canonical form makes two spellings of the same file compare equal in written.
    const wxString target = AX_CanonicalPath(path);
    // Default export names repeat across packages ("Diagram"): a later
    // diagram must not silently replace what an earlier one exported.
    if (written.Index(target) != wxNOT_FOUND)
    {
        AX_TellProblem(
            wxString::Format("Cannot export %s:\n%s was exported from another diagram.", document.GetFilename(), path));
        return false;
    }
    // Writing into a diagram that is open here, or one whose lock CanLock reports as not
    // available, is refused.
    if (FindDocument(path) || !AX_Diagram::CanLock(path))
    {
        AX_TellProblem(wxString::Format("Cannot export %s:\n%s is an open diagram.", document.GetFilename(), path));
        return false;
    }
    // A missing exporter fails without a box of its own.
    if (!m_exporter || !m_exporter(diagram, path))
        return false;
    written.Add(target);
    return true;
}

// The shape is passed on to each diagram's UpdateFromRepository; RefreshAll passes null.
void AX_DocManager::RefreshDiagrams(AX_ElementShape* shape)
{
    for (wxDocument* document : GetDocumentsVector())
    {
        auto* diagramDocument = dynamic_cast<AX_DiagramDocument*>(document);
        if (AX_Diagram* diagram = diagramDocument ? diagramDocument->GetAXDiagram() : nullptr)
        {
            diagram->UpdateFromRepository(shape);
            diagram->RefreshAllShapes();
        }
    }
    ShowRepositoryName();
    AX_GetDiagramShell().UpdateMousePosition();
}

void AX_DocManager::RefreshAll()
{
    // The tree is reloaded before the diagrams are refreshed.
    if (m_projectTree)
        m_projectTree->LoadProject();
    RefreshDiagrams(nullptr);
}

void AX_DocManager::ShowRepositoryName()
{
    auto* document = dynamic_cast<AX_DiagramDocument*>(GetCurrentDocument());
    // When the current document is not a diagram, status field 2 keeps whatever it showed before.
    if (AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr)
        AX_SetStatusText(wxFileName(diagram->GetRepositoryPath()).GetFullName(), 2);
}
