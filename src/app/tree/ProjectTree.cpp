// The project tree: loading the folders and diagrams, sorting, names, lookup and the tree's events.
#include "app/tree/ProjectTree.h"

#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/pictures/Pictures.h"
#include "diagram/manager/DocManager.h"
#include "diagram/project/PTreeData.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/Prompt.h"
#include "shapes/StatusLine.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sashwin.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ProjectTree, wxTreeCtrl);

// Tree events are taken only from the control with AX_ID_PROJECT_TREE; the menu and update-UI
// entries serve the popup, which PopupMenu sends to this window.
wxBEGIN_EVENT_TABLE(AX_ProjectTree, wxTreeCtrl)
    EVT_TREE_BEGIN_DRAG(AX_ID_PROJECT_TREE, AX_ProjectTree::OnBeginDrag)
    EVT_TREE_END_DRAG(AX_ID_PROJECT_TREE, AX_ProjectTree::OnEndDrag)
    EVT_KEY_DOWN(AX_ProjectTree::OnKeyDown)
    EVT_TREE_BEGIN_LABEL_EDIT(AX_ID_PROJECT_TREE, AX_ProjectTree::OnBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(AX_ID_PROJECT_TREE, AX_ProjectTree::OnEndLabelEdit)
    EVT_TREE_SEL_CHANGED(AX_ID_PROJECT_TREE, AX_ProjectTree::OnSelChanged)
    EVT_TREE_ITEM_ACTIVATED(AX_ID_PROJECT_TREE, AX_ProjectTree::OnItemActivated)
    EVT_TREE_ITEM_MENU(AX_ID_PROJECT_TREE, AX_ProjectTree::OnItemMenu)
    EVT_MENU(AX_ID_NEW_PACKAGE, AX_ProjectTree::OnNewPackage)
    EVT_MENU(AX_ID_NEW_DIAGRAM, AX_ProjectTree::OnNewDiagram)
    EVT_MENU(AX_ID_OPEN_ITEM, AX_ProjectTree::OnOpen)
    EVT_MENU(AX_ID_DELETE, AX_ProjectTree::OnDelete)
    EVT_UPDATE_UI(AX_ID_OPEN_ITEM, AX_ProjectTree::OnUpdateOpen)
    EVT_UPDATE_UI(AX_ID_DELETE, AX_ProjectTree::OnUpdateSelection)
wxEND_EVENT_TABLE()

namespace
{
// The constructor adds these icons in this order; the Image values and the images in kKindFiles
// are positions in this list.
const char* const kImageNames[] = {"rootsmicon", "packsmicon", "udsmicon", "pdsmicon", "cdsmicon",
                                   "sdsmicon",   "tdsmicon",   "adsmicon", "kdsmicon", "bdsmicon"};

// Diagram kinds 1 to 8: file extension and tree image.
struct KindFile
{
    const char* extension;
    int image;
};
// Indexed by kind - 1: kind 2 gives extension "tsc" and image 4. The images do not follow kind
// order.
const KindFile kKindFiles[] = {{"tsu", 2}, {"tsc", 4}, {"tss", 5}, {"tsp", 3},
                               {"tst", 6}, {"tsa", 7}, {"tsk", 8}, {"tsb", 9}};

// A folder's visible entries: sub-folders (never through a link, so a link to
// an ancestor cannot make loading endless) and diagram files.
void ListFolder(const wxString& path, std::vector<wxString>& folders, std::vector<wxString>& files)
{
    wxLogNull quiet; // an unreadable folder shows as empty
    wxDir dir(path);
    if (!dir.IsOpened())
        return;
    wxString name;
    // Without wxDIR_HIDDEN, hidden entries are not listed.
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS | wxDIR_FILES); more; more = dir.GetNext(&name))
    {
        const wxString full = path + "/" + name;
        struct stat info;
        // lstat reports a link as the link itself, so links to folders and links to diagram files
        // are both left out.
        if (lstat(full.fn_str(), &info) != 0)
            continue;
        // Only regular files whose extension, lower-cased, is known are kept; e.g. "A.TSC" is
        // listed and later gets image 4.
        if (S_ISDIR(info.st_mode))
            folders.push_back(name);
        else if (S_ISREG(info.st_mode) && AX_ProjectTree::GetExtensionImage(wxFileName(name).GetExt().Lower()) != 0)
            files.push_back(name);
    }
}

wxString WithoutTrailingSlash(wxString path)
{
    // Strips a single trailing separator and keeps a lone "/" intact.
    if (path.size() > 1 && (path.EndsWith("/") || path.EndsWith("\\")))
        path.RemoveLast();
    return path;
}

} // namespace

AX_ProjectTree::AX_ProjectTree() = default;

AX_ProjectTree::AX_ProjectTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, "wxTreeCtrl"),
      m_images(std::make_unique<wxImageList>(16, 16, false, 1))
{
    for (const char* name : kImageNames)
        m_images->Add(AX_LoadIcon(name, 16));
    // SetImageList does not take ownership; m_images owns the list, and for that reason the
    // destructor detaches it first.
    SetImageList(m_images.get());
    AddRootItem();
}

AX_ProjectTree::~AX_ProjectTree()
{
    // The control must forget the list before the list goes.
    if (m_images)
        SetImageList(nullptr);
}

wxString AX_ProjectTree::GetItemPath(const wxTreeItemId& item) const
{
    auto* data = item.IsOk() ? static_cast<AX_PTreeData*>(GetItemData(item)) : nullptr;
    return data ? data->GetPath() : wxString();
}

int AX_ProjectTree::GetKindImage(int32_t kind) const
{
    // Kinds outside 1 to 8 get 0, the root image.
    return (kind >= 1 && kind <= 8) ? kKindFiles[kind - 1].image : 0;
}

int AX_ProjectTree::GetExtensionImage(const wxString& extension)
{
    // The comparison is exact, so callers lower-case the extension first.
    for (const KindFile& file : kKindFiles)
        if (extension == file.extension)
            return file.image;
    return 0;
}

void AX_ProjectTree::AddRootItem()
{
    // With no project file the root reads "Project - <NONE>"; its path is the configured project
    // folder even then.
    wxString name = wxFileName(AX_TheConfigHandler.projFile).GetName();
    if (name.empty())
        name = "<NONE>";
    AddRoot("Project - " + name, RootImage, -1, new AX_PTreeData(AX_TheConfigHandler.projDir));
}

void AX_ProjectTree::LoadProject()
{
    Freeze();
    // A reload shows the project anew, as the user had opened it.
    std::set<wxString> expanded;
    // Item ids do not survive DeleteAllItems, so the expanded folders and the selection are
    // remembered by path and then restored by Reexpand on the new items.
    if (GetRootItem().IsOk())
        CollectExpanded(GetRootItem(), expanded);
    const wxString selected = GetItemPath(GetSelection());
    DeleteAllItems();
    AddRootItem();
    const wxString projDir = WithoutTrailingSlash(AX_TheConfigHandler.projDir);
    wxLogNull quiet;
    // Without a project file or folder only the root is shown.
    if (!AX_TheConfigHandler.projFile.empty() && !projDir.empty())
    {
        // Loading goes on only when the project folder can become the working folder; otherwise
        // the tree shows the root alone.
        if (!wxSetWorkingDirectory(projDir))
            AX_GetPrompt().Tell("Cannot change to project directory.", "Problem", AX_Prompt::Icon::Warning);
        else
        {
            AddDirectory(projDir, GetRootItem());
            // The root always ends expanded, even when it was collapsed before the reload.
            Expand(GetRootItem());
            Reexpand(GetRootItem(), expanded, selected);
        }
    }
    Thaw();
    ShowLabelsWhole();
}

// The sash's width from the settings is a minimum: the labels of the root and
// its packages (the toolkit's font is wider than the one it was chosen for)
// are not cut.
void AX_ProjectTree::ShowLabelsWhole()
{
    if (!AX_TheMainFrame || !GetParent() || !GetRootItem().IsOk())
        return;
    // right becomes the rightmost pixel of the label text of the root and its direct children;
    // deeper items are not measured.
    int right = 0;
    wxRect rect;
    if (GetBoundingRect(GetRootItem(), rect, true))
        right = rect.GetRight();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(GetRootItem(), cookie); child.IsOk();
         child = GetNextChild(GetRootItem(), cookie))
        if (GetBoundingRect(child, rect, true))
            right = std::max(right, rect.GetRight());
    // The borders of tree and sash and the sash's own grip lie around the labels.
    int chrome = GetSize().x - GetClientSize().x;
    if (auto* sash = dynamic_cast<wxSashWindow*>(GetParent()))
        chrome +=
            sash->GetSize().x - sash->GetClientSize().x + sash->GetDefaultBorderSize() + 2 * sash->GetExtraBorderSize();
    const int margin = 6;
    // E.g. labels ending at pixel 180 with 4 pixels of borders ask for 180 + 1 + 6 + 4 = 191.
    AX_TheMainFrame->WidenTree(right + 1 + margin + chrome);
}

void AX_ProjectTree::CollectExpanded(const wxTreeItemId& item, std::set<wxString>& paths) const
{
    // The children of a collapsed item are not visited, so expanded folders inside it come back
    // collapsed.
    if (!IsExpanded(item))
        return;
    paths.insert(GetItemPath(item));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        CollectExpanded(child, paths);
}

void AX_ProjectTree::Reexpand(const wxTreeItemId& item, const std::set<wxString>& paths, const wxString& selected)
{
    const wxString path = GetItemPath(item);
    // An item is checked for selection before the expansion test, but children of unlisted items
    // are never reached, so a selection inside a collapsed folder is lost.
    if (!selected.empty() && path == selected)
        SelectItem(item);
    if (paths.count(path) == 0)
        return;
    Expand(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        Reexpand(child, paths, selected);
}

// Reads by full path: the working folder stays the project folder.
void AX_ProjectTree::AddDirectory(const wxString& path, const wxTreeItemId& item)
{
    std::vector<wxString> folders, files;
    // Sub-folders are appended and loaded recursively first, then files; SortChildren orders them
    // afterwards through OnCompareItems.
    ListFolder(path, folders, files);
    for (const wxString& folder : folders)
    {
        const wxString full = path + "/" + folder;
        // The child's path is built from path, so reading does not depend on the working folder.
        AddDirectory(full, AppendPathItem(item, folder, PackageImage, full));
    }
    for (const wxString& file : files)
    {
        const wxFileName name(file);
        // The label drops the extension; e.g. "Orders.tsc" shows as "Orders" with image 4.
        AppendPathItem(item, name.GetName(), GetExtensionImage(name.GetExt().Lower()), path + "/" + file);
    }
    SortChildren(item);
}

wxTreeItemId AX_ProjectTree::AppendPathItem(const wxTreeItemId& parent, const wxString& text, int image,
                                            const wxString& path)
{
    // The tree takes the new AX_PTreeData and deletes it together with the item.
    return AppendItem(parent, text, image, -1, new AX_PTreeData(path));
}

void AX_ProjectTree::SetItemPathAndText(const wxTreeItemId& item, const wxString& path, const wxString& text)
{
    SetItemText(item, text);
    // Existing data is updated in place; an item without data gets new data.
    if (auto* data = static_cast<AX_PTreeData*>(GetItemData(item)))
        data->SetPath(path);
    else
        SetItemData(item, new AX_PTreeData(path));
    // A new name may belong elsewhere among its siblings: the item goes
    // there at once, where the next start would show it.
    const wxTreeItemId parent = GetItemParent(item);
    if (parent.IsOk())
        SortChildren(parent);
}

int AX_ProjectTree::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    const int imageA = GetItemImage(a), imageB = GetItemImage(b);
    // The root comes first and packages come before diagrams; among packages "UseCaseView" leads;
    // the rest follow the label bytes, so "Zeta" comes before "alpha".
    if (imageA == RootImage || imageB == RootImage)
        return imageA == RootImage ? -1 : 1;
    const bool packageA = imageA == PackageImage, packageB = imageB == PackageImage;
    if (packageA != packageB)
        return packageA ? -1 : 1;
    const wxString labelA = GetItemText(a), labelB = GetItemText(b);
    if (packageA && (labelA == "UseCaseView") != (labelB == "UseCaseView"))
        return labelA == "UseCaseView" ? -1 : 1;
    // Byte order of the UTF-8 texts: capitals before small letters.
    const int order = std::strcmp(labelA.utf8_str(), labelB.utf8_str());
    // Turns strcmp's result into -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Counts on past 999 rather than give an existing name, and skips names
// taken on disk by files the tree does not show.
wxString AX_ProjectTree::MakeUniqueName(const wxTreeItemId& item, int32_t kind, const wxString& base) const
{
    // Every sibling label counts as taken, so a package "Foo" also blocks the diagram name "Foo".
    std::set<wxString> taken;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        taken.insert(GetItemText(child));
    const wxString folder = WithoutTrailingSlash(GetItemPath(item));
    const wxString extension = AX_GetDiagramFileExt(kind);
    // E.g. base "Class" with "Class" and "Class1" taken returns "Class2" plus the kind's
    // extension; the loop ends only on a free name.
    for (long n = 0;; ++n)
    {
        const wxString name = n == 0 ? base : base + wxString::Format("%ld", n);
        // With no folder path only the tree labels are checked.
        if (taken.count(name) == 0 && (folder.empty() || !wxFileName::Exists(folder + "/" + name + extension)))
            return name + extension;
    }
}

wxTreeItemId AX_ProjectTree::FindItemByName(const wxTreeItemId& start, const wxString& path) const
{
    // An item without data ends the search on its branch, its children included.
    if (!start.IsOk() || !GetItemData(start))
        return wxTreeItemId();
    // An exact string comparison: "a/b/" does not find "a/b".
    if (GetItemPath(start) == path)
        return start;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(start, cookie); child.IsOk(); child = GetNextChild(start, cookie))
        if (wxTreeItemId found = FindItemByName(child, path); found.IsOk())
            return found;
    return wxTreeItemId();
}

wxTreeItemId AX_ProjectTree::SelectItemByName(const wxString& path)
{
    const wxTreeItemId item = FindItemByName(GetRootItem(), path);
    if (item.IsOk())
        SelectItem(item);
    return item;
}

bool AX_ProjectTree::CheckProjectDirectory(const wxString& directory)
{
    wxLogNull quiet;
    // The comparison is textual, with one trailing separator stripped; when another folder is the
    // working folder, true comes back at once.
    if (wxGetCwd() != WithoutTrailingSlash(directory))
        return true;
    if (AX_TheConfigHandler.projDir.empty())
    {
        AX_GetPrompt().Tell("No project directory.", "Problem", AX_Prompt::Icon::Warning);
        return false;
    }
    if (!wxSetWorkingDirectory(AX_TheConfigHandler.projDir))
    {
        AX_GetPrompt().Tell("Cannot access project directory.", "Problem", AX_Prompt::Icon::Warning);
        return false;
    }
    return true;
}

void AX_ProjectTree::OpenItem(const wxTreeItemId& item)
{
    // Only diagram items with data open, and only when a manager is set; the root and packages are
    // ignored.
    if (item.IsOk() && GetItemData(item) && IsDiagramImage(GetItemImage(item)) && m_manager)
        m_manager->OpenDiagram(GetItemPath(item));
}

void AX_ProjectTree::OnSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // Selecting a package makes its folder the working folder; other selections leave the working
    // folder as it is.
    if (!item.IsOk() || GetItemImage(item) != PackageImage || !GetItemData(item))
        return;
    wxLogNull quiet;
    if (!wxSetWorkingDirectory(GetItemPath(item)))
        AX_GetPrompt().Tell("Cannot access directory.", "Problem", AX_Prompt::Icon::Warning);
}

void AX_ProjectTree::OnItemActivated(wxTreeEvent& event)
{
    OpenItem(event.GetItem());
}

void AX_ProjectTree::OnItemMenu(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || !m_popup)
        return;
    SelectItem(item);
    // One popup serves every item; the item is selected first, so the menu commands act on it
    // through GetSelection.
    PopupMenu(m_popup, event.GetPoint());
}

void AX_ProjectTree::OnNewPackage(wxCommandEvent&)
{
    NewPackage(GetSelection());
}

void AX_ProjectTree::OnNewDiagram(wxCommandEvent&)
{
    if (m_manager)
        m_manager->NewDiagram();
}

void AX_ProjectTree::OnOpen(wxCommandEvent&)
{
    OpenItem(GetSelection());
}

void AX_ProjectTree::OnDelete(wxCommandEvent&)
{
    DeleteTreeItem(GetSelection());
}

void AX_ProjectTree::OnUpdateSelection(wxUpdateUIEvent& event)
{
    event.Enable(GetSelection().IsOk());
}

void AX_ProjectTree::OnUpdateOpen(wxUpdateUIEvent& event)
{
    const wxTreeItemId item = GetSelection();
    event.Enable(item.IsOk() && GetItemData(item) && IsDiagramImage(GetItemImage(item)));
}

void AX_ProjectTree::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // The item is selected before the check, so even an item that cannot be dragged ends up
    // selected.
    SelectItem(item);
    if (!item.IsOk() || !IsDiagramImage(GetItemImage(item)))
        return; // roots and packages stay where they are
    m_dragged = item;
    // Without Allow the control starts no drag; m_dragged carries the item over to OnEndDrag.
    event.Allow();
}

void AX_ProjectTree::OnEndDrag(wxTreeEvent& event)
{
    const wxTreeItemId dragged = m_dragged;
    // Cleared before any early return, so an earlier drag's item never reaches a later drop.
    m_dragged = wxTreeItemId();
    wxTreeItemId target = event.GetItem();
    if (!dragged.IsOk() || !target.IsOk())
        return;
    SelectItem(target);
    // A drop on a diagram moves into that diagram's package; a diagram directly under the root
    // sends the move to the root.
    if (IsDiagramImage(GetItemImage(target)))
    {
        const wxTreeItemId parent = GetItemParent(target);
        target = parent.IsOk() ? parent : GetRootItem();
    }
    MoveDiagram(dragged, target);
}

void AX_ProjectTree::OnBeginLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (GetItemImage(item) == RootImage)
    {
        // The root is never renamed; the project file's path goes to status field 0 instead.
        event.Veto();
        AX_SetStatusText(AX_TheConfigHandler.projFile, 0);
    }
    else if (GetItemImage(item) == PackageImage && m_manager && !m_manager->GetDocumentsVector().empty())
    {
        // Package renames are refused while the manager has any document open.
        AX_GetPrompt().Tell("Please close all diagrams first.\nRenaming a package causes repository restructuring.",
                            "Information", AX_Prompt::Icon::Information);
        event.Veto();
    }
}

void AX_ProjectTree::OnEndLabelEdit(wxTreeEvent& event)
{
    // A cancelled edit changes nothing.
    if (event.IsEditCancelled())
        return;
    // When the rename fails the veto keeps the old label.
    if (!RenameItem(event.GetItem(), event.GetLabel()))
        event.Veto();
}
