// Helpers of the document-manager and project tests: a project tree in memory and a document manager with two kinds.
#include "manager/ManagerFixture.h"

#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"

#include <wx/filefn.h>

// The id is the new vector size, so the first item gets 1 and the null id stays free for invalid
// items; items are never removed, so ids never change.
wxTreeItemId FakeProjectTree::Add(const wxTreeItemId& parent, const wxString& text, int image, const wxString& path)
{
    m_nodes.push_back(Node{parent, text, image, path});
    return wxTreeItemId(reinterpret_cast<void*>(m_nodes.size()));
}

size_t FakeProjectTree::Index(const wxTreeItemId& item)
{
    // This inverts Add's id; for an invalid item it wraps around, and m_nodes.at then throws
    // std::out_of_range.
    return reinterpret_cast<size_t>(item.GetID()) - 1;
}

std::vector<wxTreeItemId> FakeProjectTree::Children(const wxTreeItemId& item) const
{
    std::vector<wxTreeItemId> children;
    // A linear scan, so children come back in the order they were added.
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].parent == item)
            children.emplace_back(reinterpret_cast<void*>(i + 1));
    }
    return children;
}

wxTreeItemId FakeProjectTree::GetRootItem() const
{
    // The fixture adds the root before any other item, so it is always id 1.
    return m_nodes.empty() ? wxTreeItemId() : wxTreeItemId(reinterpret_cast<void*>(1));
}

wxString FakeProjectTree::MakeUniqueName(const wxTreeItemId& item, int32_t kind, const wxString& base) const
{
    // Only the item's children in the tree are checked, never the disk: with a child "Diagram",
    // number 1 finds it taken and tries "Diagram1", which is free, giving "Diagram1.tsc" for kind
    // 2. If all are taken, "Diagram999" is returned unchecked.
    wxString name = base;
    for (int number = 1; number <= 999; ++number)
    {
        bool taken = false;
        for (const wxTreeItemId& child : Children(item))
            taken = taken || At(child).text == name;
        if (!taken)
            break;
        name = base + wxString::Format("%d", number);
    }
    return name + AX_GetDiagramFileExt(kind);
}

int FakeProjectTree::GetKindImage(int32_t kind) const
{
    // Indexed by kind: kind 2 gives 4 and kind 3 gives 5; any kind outside 1 to 8 gives 0.
    static const int images[] = {0, 2, 4, 5, 3, 6, 7, 8, 9};
    return kind >= 1 && kind <= 8 ? images[kind] : 0;
}

void FakeProjectTree::SetItemPathAndText(const wxTreeItemId& item, const wxString& path, const wxString& text)
{
    m_nodes.at(Index(item)).path = path;
    m_nodes.at(Index(item)).text = text;
}

wxTreeItemId FakeProjectTree::SelectItemByName(const wxString& path)
{
    // Exact string match on the stored path; the first match becomes the selection, and no match
    // returns an invalid item and leaves the selection as it was.
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].path == path)
            return selected = wxTreeItemId(reinterpret_cast<void*>(i + 1));
    }
    return wxTreeItemId();
}

namespace
{
// The first answer of a queue, taken off it; dry gives the fallback.
template <typename T>
T Next(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}
} // namespace

int ManagerPrompt::AskSingleChoice(const wxString& message, const wxString&, const wxArrayString& list)
{
    // The message goes into shown, so tests see the kind question in prompt.shown.
    shown.push_back(message);
    choiceLists.push_back(list);
    return Next(choices, -1);
}

wxString ManagerPrompt::AskOpenFileName(const AX_SaveFileRequest& request)
{
    requests.push_back(request);
    return Next(openNames, wxString());
}

ManagerFixture::ManagerFixture()
    : manager(std::make_unique<AX_DocManager>()), m_scoped(prompt), m_workingFolder(wxGetCwd())
{
    AX_TheConfigHandler.GetConfigRec(m_settings);
    // Lock retries wait 1 ms instead of the 1000 ms restored in the destructor, which keeps
    // failing saves fast.
    AX_SetLockRetryDelay(std::chrono::milliseconds(1));
    // The templates belong to the manager.
    new wxDocTemplate(manager.get(), "Class Diagram", "*.tsc", dir.Path(), "tsc", "Class Diagram", "Class Diagram View",
                      CLASSINFO(TestClassDocument), CLASSINFO(AX_DiagramView));
    new wxDocTemplate(manager.get(), "Sequence Diagram", "*.tss", dir.Path(), "tss", "Sequence Diagram",
                      "Sequence Diagram View", CLASSINFO(TestSequenceDocument), CLASSINFO(AX_DiagramView));
    // Added first, so its id is 1, which is what GetRootItem returns.
    root = tree.Add(wxTreeItemId(), "root", 0, wxString::FromUTF8(dir.Path()));
    manager->SetProjectTree(&tree);
}

ManagerFixture::~ManagerFixture()
{
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        // Clearing the modified flag keeps the forced close from asking to save.
        document->Modify(false);
        manager->CloseDocument(document, true);
    }
    AX_SetLockRetryDelay(std::chrono::milliseconds(1000));
    AX_TheConfigHandler.projFile = m_settings.projFile;
    AX_TheConfigHandler.projDir = m_settings.projDir;
    AX_TheConfigHandler.sourceDir = m_settings.sourceDir;
    AX_TheConfigHandler.repository = m_settings.repository;
    AX_TheConfigHandler.projFolder = m_settings.projFolder;
    AX_TheConfigHandler.exportDir = m_settings.exportDir;
    AX_TheConfigHandler.exportExt = m_settings.exportExt;
    // Restored in case the manager changed the working folder.
    wxSetWorkingDirectory(m_workingFolder);
}

std::string ManagerFixture::PathOf(const wxDocument* document)
{
    // A null document gives an empty path.
    return document ? document->GetFilename().utf8_string() : std::string();
}
