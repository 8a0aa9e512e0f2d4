// The road through the menus: a new project fills the tree and the file history, and is open at the next start.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/tree/ProjectTree.h"
#include "diagram/manager/DocManager.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>

#include <vector>

namespace {

std::vector<wxString> Children(AX_ProjectTree& tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
        labels.push_back(tree.GetItemText(c));
    return labels;
}

void Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(AX_TheMainFrame);
    AX_TheMainFrame->ProcessWindowEvent(event);
    AppHarness::Flush();
}

} // namespace

TEST(ProjectRoadTest, NewProjectFillsTheTreeAndIsReopenedAtTheNextStart)
{
    AppHarness harness;
    harness.Start();
    harness.prompt.fileName = harness.Folder().File("Demo.tpf");
    Command(AX_ID_NEW_PROJECT);
    AX_ProjectTree& tree = *harness.App().projectTree;
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Project - Demo");
    EXPECT_EQ(Children(tree, tree.GetRootItem()), (std::vector<wxString>{"UseCaseView", "DesignView", "ImplView"}));
    ASSERT_NE(harness.App().docManager->GetFileHistory(), nullptr);
    EXPECT_EQ(harness.App().docManager->GetFileHistory()->GetCount(), 1u);
    // A package made from the tree's popup lands on disk and in the tree.
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView"));
    wxCommandEvent newPackage(wxEVT_MENU, AX_ID_NEW_PACKAGE);
    tree.ProcessWindowEvent(newPackage);
    EXPECT_TRUE(wxFileName::DirExists(harness.Folder().File("Demo/DesignView/Package")));
    harness.Stop();

    harness.Start();
    AX_ProjectTree& again = *harness.App().projectTree;
    EXPECT_EQ(again.GetItemText(again.GetRootItem()), "Project - Demo");
    const wxTreeItemId design = again.FindItemByName(again.GetRootItem(), AX_TheConfigHandler.projDir + "/DesignView");
    ASSERT_TRUE(design.IsOk());
    EXPECT_EQ(Children(again, design), std::vector<wxString>{"Package"});
    EXPECT_EQ(wxGetCwd(), AX_TheConfigHandler.projDir);
    harness.Stop();
}
