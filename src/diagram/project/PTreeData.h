// AX_PTreeData: the data of a project-tree item, the full path of its package folder or diagram file.
#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

// The tree makes one per item and deletes it with the item.
class AX_PTreeData : public wxTreeItemData
{
public:
    explicit AX_PTreeData(const wxString& path = wxString()) : m_path(path) {}

    const wxString& GetPath() const { return m_path; }
    void SetPath(const wxString& path) { m_path = path; }

private:
    wxString m_path;
};
