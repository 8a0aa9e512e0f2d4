// AX_ProjectTree: the project's packages and diagrams as the folder tree they are on disk.
#pragma once

#include "diagram/shell/ProjectTreeAccess.h"

#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <set>

class AX_DocManager;
class wxImageList;
class wxMenu;

// Item images: 0 root, 1 package, 2 to 9 the diagram kinds. Every command
// works on the file system first and changes the tree only when that
// succeeded; failures are told through the prompt.
class AX_ProjectTree : public wxTreeCtrl, public AX_ProjectTreeAccess
{
public:
    enum Image
    {
        RootImage = 0,
        PackageImage = 1
    };

    AX_ProjectTree();
    AX_ProjectTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~AX_ProjectTree() override;

    // The document manager the commands tell (not owned; may be null) and the package popup (not owned).
    void SetDocManager(AX_DocManager* manager) { m_manager = manager; }
    void SetPackagePopup(wxMenu* popup) { m_popup = popup; }

    // AX_ProjectTreeAccess
    wxTreeItemId GetRootItem() const override { return wxTreeCtrl::GetRootItem(); }
    wxTreeItemId GetSelectedItem() const override { return GetSelection(); }
    wxTreeItemId GetParentItem(const wxTreeItemId& item) const override { return GetItemParent(item); }
    int GetItemImageIndex(const wxTreeItemId& item) const override { return GetItemImage(item); }
    wxString GetItemPath(const wxTreeItemId& item) const override;
    wxString MakeUniqueName(const wxTreeItemId& item, int32_t kind, const wxString& base) const override;
    int GetKindImage(int32_t kind) const override;
    wxTreeItemId AppendPathItem(const wxTreeItemId& parent, const wxString& text, int image,
                                const wxString& path) override;
    void SetItemPathAndText(const wxTreeItemId& item, const wxString& path, const wxString& text) override;
    void SelectTreeItem(const wxTreeItemId& item) override { SelectItem(item); }
    wxTreeItemId SelectItemByName(const wxString& path) override;
    void LoadProject() override;

    // The image of a diagram file extension (lower case, no dot); 0 for none.
    static int GetExtensionImage(const wxString& extension);
    static bool IsDiagramImage(int image) { return image > PackageImage; }
    // The first item below start (pre-order) whose path equals path exactly.
    wxTreeItemId FindItemByName(const wxTreeItemId& start, const wxString& path) const;
    // Leaves the folder when it is the working folder; false after a message.
    bool CheckProjectDirectory(const wxString& directory);
    // Whether a label may name a package or diagram: 7-bit ASCII, no path
    // separators, not "." or "..", no leading or trailing dot.
    static bool IsLegalLabel(const wxString& label);

    // The commands, on explicit items; each returns whether it changed anything.
    bool NewPackage(const wxTreeItemId& selected);
    bool DeleteTreeItem(const wxTreeItemId& item);
    bool RenameItem(const wxTreeItemId& item, const wxString& label);
    bool MoveDiagram(const wxTreeItemId& dragged, const wxTreeItemId& target);
    void OpenItem(const wxTreeItemId& item);

protected:
    int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) override;

private:
    void AddRootItem();
    void AddDirectory(const wxString& path, const wxTreeItemId& item);
    // The paths of the expanded items at and below item.
    void CollectExpanded(const wxTreeItemId& item, std::set<wxString>& paths) const;
    // Expands the items at and below item whose paths are listed, and
    // selects the one of path selected.
    void Reexpand(const wxTreeItemId& item, const std::set<wxString>& paths, const wxString& selected);
    void ShowLabelsWhole();
    bool RenamePackage(const wxTreeItemId& item, const wxString& oldPath, const wxString& label);
    bool RenameDiagramItem(const wxTreeItemId& item, const wxString& oldPath, const wxString& label);
    bool DeletePackage(const wxTreeItemId& item, const wxString& path);
    bool DeleteDiagram(const wxTreeItemId& item, const wxString& path);

    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    // F2 here renames the selected item; everywhere else it saves all.
    void OnKeyDown(wxKeyEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnNewPackage(wxCommandEvent& event);
    void OnNewDiagram(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateSelection(wxUpdateUIEvent& event);
    // Open opens diagrams only: shown disabled on the root and on packages.
    void OnUpdateOpen(wxUpdateUIEvent& event);

    std::unique_ptr<wxImageList> m_images;
    wxTreeItemId m_dragged;
    AX_DocManager* m_manager = nullptr;
    wxMenu* m_popup = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AX_ProjectTree);
    wxDECLARE_EVENT_TABLE();
};
