// AX_ProjectTreeAccess: the project tree as the document manager and the project reach it.
#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

#include <cstdint>

// The application's project tree implements this; the document manager and
// the project handler hold a pointer to it (null until the shell sets it).
// Items are the tree's own ids; an item's path is that of its AX_PTreeData
// (a package folder or a diagram file), empty for an item without data.
// Tree images: 0 root, 1 package, 2 and up one per diagram kind.
class AX_ProjectTreeAccess
{
public:
    virtual ~AX_ProjectTreeAccess() = default;

    virtual wxTreeItemId GetRootItem() const = 0;
    virtual wxTreeItemId GetSelectedItem() const = 0;
    virtual wxTreeItemId GetParentItem(const wxTreeItemId& item) const = 0;
    virtual int GetItemImageIndex(const wxTreeItemId& item) const = 0;
    virtual wxString GetItemPath(const wxTreeItemId& item) const = 0;

    // The base name alone, or followed by 1, 2 ... 999, whichever first
    // differs from the texts of all children of item, then "." and the
    // diagram file extension of kind.
    virtual wxString MakeUniqueName(const wxTreeItemId& item, int32_t kind, const wxString& base) const = 0;
    // The tree image of a diagram kind.
    virtual int GetKindImage(int32_t kind) const = 0;

    // Appends a diagram or package item under parent with its data path.
    virtual wxTreeItemId AppendPathItem(const wxTreeItemId& parent, const wxString& text, int image,
                                        const wxString& path) = 0;
    // Gives item a new text and data path, and moves it where the sort order
    // puts it among its siblings.
    virtual void SetItemPathAndText(const wxTreeItemId& item, const wxString& path, const wxString& text) = 0;
    virtual void SelectTreeItem(const wxTreeItemId& item) = 0;
    // The first item, depth first from the root, whose path equals path
    // exactly, now selected; an invalid id when there is none.
    virtual wxTreeItemId SelectItemByName(const wxString& path) = 0;
    // Rebuilds the tree from the project named by the settings.
    virtual void LoadProject() = 0;
};
