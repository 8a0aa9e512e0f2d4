// Helpers of the document-manager and project tests: a project tree in memory and a document manager with two kinds.
#pragma once

#include "DiagramTestSupport.h"

#include "diagram/manager/DocManager.h"
#include "diagram/shell/ProjectTreeAccess.h"

#include "model/settings/ConfigRec.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// A tree of items held in a vector; an item's id is its index + 1.
class FakeProjectTree : public AX_ProjectTreeAccess
{
public:
    struct Node
    {
        wxTreeItemId parent;
        wxString text;
        int image = 0;
        wxString path;
    };

    // Adds an item (the root when parent is invalid) and returns it.
    wxTreeItemId Add(const wxTreeItemId& parent, const wxString& text, int image, const wxString& path);
    const Node& At(const wxTreeItemId& item) const { return m_nodes.at(Index(item)); }
    std::vector<wxTreeItemId> Children(const wxTreeItemId& item) const;

    wxTreeItemId GetRootItem() const override;
    wxTreeItemId GetSelectedItem() const override { return selected; }
    wxTreeItemId GetParentItem(const wxTreeItemId& item) const override { return At(item).parent; }
    int GetItemImageIndex(const wxTreeItemId& item) const override { return At(item).image; }
    wxString GetItemPath(const wxTreeItemId& item) const override { return At(item).path; }
    wxString MakeUniqueName(const wxTreeItemId& item, int32_t kind, const wxString& base) const override;
    int GetKindImage(int32_t kind) const override;
    wxTreeItemId AppendPathItem(const wxTreeItemId& parent, const wxString& text, int image,
                                const wxString& path) override
    {
        return Add(parent, text, image, path);
    }
    void SetItemPathAndText(const wxTreeItemId& item, const wxString& path, const wxString& text) override;
    void SelectTreeItem(const wxTreeItemId& item) override { selected = item; }
    wxTreeItemId SelectItemByName(const wxString& path) override;
    void LoadProject() override { ++loads; }

    wxTreeItemId selected;
    int loads = 0;

private:
    static size_t Index(const wxTreeItemId& item);
    std::vector<Node> m_nodes;
};

// Answers the kind question and the open-file dialog from queues as well
// (cancelled when they run dry).
class ManagerPrompt : public ScriptedPrompt
{
public:
    int AskSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices) override;
    wxString AskOpenFileName(const AX_SaveFileRequest& request) override;

    std::deque<int> choices;
    std::deque<wxString> openNames;
    std::vector<wxArrayString> choiceLists;
};

// An AX_DocManager with the class and sequence templates, the fake tree
// (root: the temporary folder), a prompt, and the settings' project paths
// and working folder restored afterwards. Open documents are closed without
// questions at the end.
class ManagerFixture
{
public:
    ManagerFixture();
    ~ManagerFixture();

    std::string Path(const std::string& name) const { return dir.File(name); }
    // The path of a document, as UTF-8.
    static std::string PathOf(const wxDocument* document);
    size_t DocumentCount() const { return manager->GetDocumentsVector().size(); }

    TempDir dir;
    ManagerPrompt prompt;
    FakeProjectTree tree;
    wxTreeItemId root;
    std::unique_ptr<AX_DocManager> manager;

private:
    AX_ScopedPrompt m_scoped;
    AX_ConfigRec m_settings;
    wxString m_workingFolder;
};
