// The project tree's file commands: new package, delete, rename and moving a diagram to another package.
#include "app/tree/ProjectTree.h"

#include "diagram/manager/DocManager.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{

wxString Join(wxString folder, const wxString& name)
{
    if (folder.size() > 1 && (folder.EndsWith("/") || folder.EndsWith("\\")))
        folder.RemoveLast();
    return folder + "/" + name;
}

wxString Canonical(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_SHORTCUT);
    return name.GetFullPath();
}

// The kind whose diagram files have extension (without its dot); 0 for none.
int32_t KindOfExtension(const wxString& extension)
{
    for (int32_t kind = 1; kind <= 8; ++kind)
        if (AX_GetDiagramFileExt(kind) == "." + extension)
            return kind;
    return 0;
}

// The file name a diagram moved into target takes: its own when no item of
// target and no file of its folder has it; else one that New diagram would
// give, counted from the name without its trailing number. Labels carry no
// extension, so two diagrams of one name in one package would also export
// to one file.
wxString MovedName(const AX_ProjectTree& tree, const wxTreeItemId& target, const wxFileName& moved)
{
    const wxString extension = moved.GetExt().Lower();
    const int32_t kind = KindOfExtension(extension);
    const wxString name = moved.GetName();
    const wxString kept = name + "." + extension;
    if (kind == 0 || tree.MakeUniqueName(target, kind, name) == kept)
        return kept;
    wxString base = name;
    while (base.length() > 1 && wxIsdigit(base.Last()))
        base.RemoveLast();
    return tree.MakeUniqueName(target, kind, base);
}

} // namespace

bool AX_ProjectTree::IsLegalLabel(const wxString& label)
{
    if (label.empty() || label.StartsWith(".") || label.EndsWith("."))
        return false;
    for (wxUniChar c : label)
        if (c.GetValue() >= 128 || c.GetValue() < 32 || c == '/' || c == '\\')
            return false;
    return true;
}

bool AX_ProjectTree::NewPackage(const wxTreeItemId& selected)
{
    wxLogNull quiet; // the user gets our message, not the library's
    if (!selected.IsOk() || !GetItemData(selected))
        return false;
    wxTreeItemId parent = selected;
    if (IsDiagramImage(GetItemImage(selected)))
        parent = GetItemParent(selected);
    const wxString name = MakeUniqueName(parent, 0, "Package");
    const wxString path = Join(GetItemPath(parent), name);
    if (!wxMkdir(path))
    {
        AX_TellProblem("Creating package failed.");
        return false;
    }
    AppendPathItem(parent, name, PackageImage, path);
    return true;
}

bool AX_ProjectTree::DeleteTreeItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return false;
    if (!GetItemData(item))
    {
        Delete(item);
        return true;
    }
    const int image = GetItemImage(item);
    if (image == RootImage)
    {
        AX_GetPrompt().Tell("Cannot delete root", "Warning", AX_Prompt::Icon::Warning);
        return false;
    }
    if (image == PackageImage)
        return DeletePackage(item, GetItemPath(item));
    return DeleteDiagram(item, GetItemPath(item));
}

bool AX_ProjectTree::DeletePackage(const wxTreeItemId& item, const wxString& path)
{
    wxLogNull quiet; // the user gets our message, not the library's
    if (ItemHasChildren(item))
    {
        AX_TellProblem("Package is not empty, cannot delete it");
        return false;
    }
    if (!AX_GetPrompt().AskYesNo("Are you sure you want to delete the package?", "Confirmation"))
        return false;
    if (!CheckProjectDirectory(path))
        return false;
    if (!wxRmdir(path))
    {
        AX_TellProblem("Deleting package failed. \nProbably contains generated files.");
        return false;
    }
    Collapse(item);
    Delete(item);
    return true;
}

// An open document would write the file back on its next save: it is closed
// first, and the file stays when the user keeps the document open.
bool AX_ProjectTree::DeleteDiagram(const wxTreeItemId& item, const wxString& path)
{
    wxLogNull quiet; // the user gets our message, not the library's
    // Named with its package: two packages may hold diagrams of one name.
    const wxString question = wxString::Format("Are you sure you want to delete the diagram %s?",
                                               AX_TheConfigHandler.MakeProjectFileName(path));
    if (!AX_GetPrompt().AskYesNo(question, "Confirmation"))
        return false;
    if (m_manager && !m_manager->CloseDiagram(path))
        return false;
    if (!wxRemoveFile(path))
    {
        AX_TellProblem("Deleting diagram failed.");
        return false;
    }
    Delete(item);
    return true;
}

bool AX_ProjectTree::RenameItem(const wxTreeItemId& item, const wxString& label)
{
    if (!item.IsOk() || !GetItemData(item) || GetItemImage(item) == RootImage)
        return false;
    if (!IsLegalLabel(label))
    {
        AX_GetPrompt().Tell("Illegal label.", "Message", AX_Prompt::Icon::Information);
        return false;
    }
    const wxString oldPath = GetItemPath(item);
    if (GetItemImage(item) == PackageImage)
        return RenamePackage(item, oldPath, label);
    return RenameDiagramItem(item, oldPath, label);
}

// rename(2) would replace an empty folder of the new name: an existing
// target is refused.
bool AX_ProjectTree::RenamePackage(const wxTreeItemId& item, const wxString& oldPath, const wxString& label)
{
    wxLogNull quiet; // the user gets our message, not the library's
    const wxString newPath = Join(wxFileName(oldPath).GetPath(), label);
    if (!CheckProjectDirectory(oldPath))
        return false;
    const bool sameFolder = Canonical(newPath) == Canonical(oldPath);
    if ((!sameFolder && wxFileName::Exists(newPath)) || !wxRenameFile(oldPath, newPath, false))
    {
        AX_TellProblem("Renaming directory failed.");
        return false;
    }
    SetItemPathAndText(item, newPath, label);
    if (m_manager)
        m_manager->RelocatePackage(oldPath, newPath);
    const bool expanded = IsExpanded(item);
    Collapse(item);
    DeleteChildren(item);
    AddDirectory(newPath, item);
    if (expanded)
        Expand(item);
    return true;
}

bool AX_ProjectTree::RenameDiagramItem(const wxTreeItemId& item, const wxString& oldPath, const wxString& label)
{
    const wxFileName oldName(oldPath);
    const wxString newPath = Join(oldName.GetPath(), label + "." + oldName.GetExt().Lower());
    if (Canonical(newPath) == Canonical(oldPath))
        return true;
    if (wxFileName::Exists(newPath) || !m_manager || !m_manager->RenameDiagram(oldPath, newPath))
    {
        AX_TellProblem("Renaming diagram failed.");
        return false;
    }
    SetItemPathAndText(item, newPath, label);
    return true;
}

// A same-named diagram in the target package is never overwritten, and a
// document that stays open keeps its file where it is.
bool AX_ProjectTree::MoveDiagram(const wxTreeItemId& dragged, const wxTreeItemId& target)
{
    wxLogNull quiet; // the user gets our message, not the library's
    if (!dragged.IsOk() || !target.IsOk() || !GetItemData(dragged) || !GetItemData(target))
        return false;
    if (!IsDiagramImage(GetItemImage(dragged)) || IsDiagramImage(GetItemImage(target)))
        return false;
    const wxString oldPath = GetItemPath(dragged);
    const wxFileName oldName(oldPath);
    if (Canonical(Join(GetItemPath(target), oldName.GetFullName())) == Canonical(oldPath))
    {
        AX_GetPrompt().Tell("Cannot move within a package", "Information", AX_Prompt::Icon::Information);
        return false;
    }
    const wxString newPath = Join(GetItemPath(target), MovedName(*this, target, oldName));
    if (wxFileName::Exists(newPath))
    {
        AX_TellProblem("Move diagram failed.\nThe target package already holds a diagram of that name.");
        return false;
    }
    if (m_manager && !m_manager->CloseDiagram(oldPath))
        return false;
    if (!wxCopyFile(oldPath, newPath, false))
    {
        AX_TellProblem("Move diagram failed.");
        return false;
    }
    const wxTreeItemId moved = AppendPathItem(target, wxFileName(newPath).GetName(), GetItemImage(dragged), newPath);
    if (!wxRemoveFile(oldPath))
    {
        AX_TellProblem("Deleting diagram failed.");
        return false;
    }
    SelectItem(moved);
    Delete(dragged);
    SortChildren(target);
    return true;
}

void AX_ProjectTree::OnKeyDown(wxKeyEvent& event)
{
    // Taken here, the key never reaches the menus' F2 (Save all).
    const wxTreeItemId item = GetSelection();
    if (event.GetKeyCode() != WXK_F2 || event.HasAnyModifiers() || !item.IsOk())
    {
        event.Skip();
        return;
    }
    EditLabel(item);
}
