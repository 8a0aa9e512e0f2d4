// AX_Diagram: header fields, default paths, the header record, renaming and the file lock.
#include "diagram/document/Diagram.h"

#include "diagram/document/DiagramDocument.h"
#include "diagram/document/DiagramPaths.h"
#include "diagram/manager/DocManager.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"

#include <wx/filename.h>

#include <utility>

wxIMPLEMENT_ABSTRACT_CLASS(AX_Diagram, wxDiagram);

namespace
{
// The diagram name of a diagram without document.
const wxString kUnknownName(L"Unknown");

} // namespace

AX_Diagram::AX_Diagram(AX_DiagramDocument* owner, const wxString& kindTitle) : document(owner), title(kindTitle)
{
    headerData.repositoryPath = AX_TheConfigHandler.repository;
    headerData.exportPath = headerData.importPath = DefaultExchangePath();
}

AX_Diagram::~AX_Diagram()
{
    DeleteAllShapes();
    ReleaseLock();
}

wxString AX_Diagram::DocumentNamePart() const
{
    return document ? AX_FileNamePart(document->GetFilename()) : wxString();
}

wxString AX_Diagram::DefaultExchangePath() const
{
    wxString folder = AX_TheConfigHandler.exportDir;
    AX_StripTrailingBackslash(folder);
    // No export folder set: the picture lies beside the diagram's own file,
    // so diagrams of the same name in two packages never share one.
    if (folder.empty() && document && !document->GetFilename().empty())
        folder = wxFileName(document->GetFilename()).GetPath();
    const wxString prefix = folder.empty() ? wxString() : folder + "/";
    if (!document)
        return prefix + kUnknownName;
    wxString extension = AX_TheConfigHandler.exportExt;
    AX_NormalizeExtension(extension, ".emf");
    return prefix + DocumentNamePart() + extension;
}

void AX_Diagram::SetExportFile(const wxString& path)
{
    if (headerData.useDefaultExport)
    {
        headerData.exportPath = DefaultExchangePath();
        return;
    }
    headerData.exportPath = path;
    if (wxFileName(path).GetExt().empty())
    {
        wxString extension = AX_TheConfigHandler.exportExt;
        AX_NormalizeExtension(extension, ".emf");
        headerData.exportPath += extension;
    }
}

void AX_Diagram::SetImportFile(const wxString& path)
{
    headerData.importPath = headerData.useDefaultImport ? DefaultExchangePath() : path;
}

void AX_Diagram::GetPackagePath(wxString& location) const
{
    if (!document)
        return;
    location = AX_TheConfigHandler.MakeProjectRelative(wxFileName(document->GetFilename()).GetPath());
}

void AX_Diagram::GetDiagramRec(AX_DiagramRec& rec)
{
    SetExportFile(headerData.exportPath);
    SetImportFile(headerData.importPath);
    if (document)
        headerData.name = DocumentNamePart();
    // The name is already a name part: splitting it again would cut
    // "Order.Processing" to "Order".
    rec = headerData;
}

void AX_Diagram::SetDiagramRec(const AX_DiagramRec& rec)
{
    headerData = rec;
    if (rec.useDefaultRepository)
        headerData.repositoryPath = AX_TheConfigHandler.repository;
    SetExportFile(rec.exportPath);
    SetImportFile(rec.importPath);
    if (!document || document->GetFilename().empty())
        return;
    const wxFileName file(document->GetFilename());
    if (file.GetName() == headerData.name)
        return;
    wxString folder = file.GetPath();
    AX_StripTrailingBackslash(folder);
    const wxString extension = file.GetExt().empty() ? wxString() : "." + file.GetExt();
    const wxString newPath = (folder.empty() ? wxString() : folder + "/") + headerData.name + extension;
    // Through the document manager, so that the project tree's item follows
    // the file as it does for a rename in the tree.
    auto* manager = dynamic_cast<AX_DocManager*>(document->GetDocumentManager());
    const bool renamed =
        manager ? manager->RenameDiagram(document->GetFilename(), newPath) : document->RenameDiagram(newPath);
    if (!renamed)
    {
        AX_GetPrompt().Tell("Renaming diagram failed.", "Problem", AX_Prompt::Icon::Warning);
        headerData.name = AX_FileNamePart(document->GetFilename());
        return;
    }
    // The default paths follow the new name.
    SetExportFile(headerData.exportPath);
    SetImportFile(headerData.importPath);
}

bool AX_Diagram::HoldsLockOn(const wxString& path) const
{
    return IsLockHeld() && AX_IsSamePath(path, m_lock.GetPath());
}

bool AX_Diagram::AcquireLock(const wxString& path)
{
    if (HoldsLockOn(path))
        return true;
    // The lock held on another file stays until the new one is taken, so a
    // failure leaves the diagram's own file protected.
    return Lock(m_lock, path);
}

bool AX_Diagram::Lock(AX_ReplacedFileLock& lock, const wxString& path)
{
    return lock.Acquire(path, "Diagram");
}

bool AX_Diagram::ReleaseLock()
{
    m_lock.Release();
    return true;
}

bool AX_Diagram::CanLock(const wxString& path)
{
    return AX_ReplacedFileLock::IsFree(path);
}

bool AX_Diagram::MoveLockedFile(const wxString& oldPath, const wxString& newPath)
{
    // The new place is locked before the file goes there, so that nobody
    // saves there meanwhile; the old lock goes once the file has moved.
    AX_ReplacedFileLock moved;
    if (!Lock(moved, newPath) || !AX_RenameNoReplace(oldPath, newPath))
        return false;
    m_lock = std::move(moved);
    return true;
}
