// The road through the menus: a new project fills the tree and the file history, and is open at the next start.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/palette/EditorToolPalette.h"
#include "app/tree/ProjectTree.h"
#include "diagram/document/Diagram.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/filename.h>

#include <vector>

namespace
{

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

// Starts the program and makes a new project through File > New Project; the tree it fills.
AX_ProjectTree& StartWithNewProject(AppHarness& harness, const std::string& file)
{
    harness.Start();
    harness.prompt.fileName = harness.Folder().File(file);
    Command(AX_ID_NEW_PROJECT);
    return *harness.App().projectTree;
}

} // namespace

TEST(ProjectRoadTest, NewProjectFillsTheTreeAndIsReopenedAtTheNextStart)
{
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Demo.tpf");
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

// New project, a class diagram from the tree, two classes placed through the
// Insert menu, save, close and reopen from the tree; the file holds both.
TEST(ProjectRoadTest, ClassDiagramIsMadeSavedAndReopenedFromTheTree)
{
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Shop.tpf");
    const wxString design = AX_TheConfigHandler.projDir + "/DesignView";
    tree.SelectItem(tree.FindItemByName(tree.GetRootItem(), design));
    harness.prompt.choice = "Class Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
    const wxString path = design + "/Diagram.tsc";
    ASSERT_TRUE(wxFileName::FileExists(path));
    EXPECT_TRUE(tree.FindItemByName(tree.GetRootItem(), path).IsOk());
    ASSERT_NE(AX_TheMainFrame->GetActiveChild(), nullptr);
    EXPECT_EQ(harness.App().diagramKind, 2);
    EXPECT_EQ(harness.App().currentPalette, harness.App().palettes[1]);

    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    for (double x : {120.0, 320.0})
    {
        wxCommandEvent insertClass(wxEVT_MENU, 120);
        AX_TheMainFrame->GetActiveChild()->ProcessWindowEvent(insertClass);
        EXPECT_EQ(harness.App().currentPalette->GetCurrentTool(), 204);
        view->CreateElementAt(x, 120);
        EXPECT_EQ(harness.App().currentPalette->GetCurrentTool(), AX_TOOL_POINTER);
    }
    for (int i = 0; i < 20; ++i)
        AppHarness::Flush();
    EXPECT_TRUE(harness.App().currentPalette->GetToolState(AX_TOOL_POINTER));
    EXPECT_FALSE(harness.App().currentPalette->GetToolState(204));
    SaveWindowPicture(*AX_TheMainFrame, "main-window-class-diagram");
    Command(wxID_SAVE);
    Command(wxID_CLOSE);
    AppHarness::Flush();
    EXPECT_EQ(AX_TheMainFrame->GetActiveChild(), nullptr);
    const std::string saved = ReadFileBytes(path.ToStdString());
    size_t classes = 0;
    for (size_t at = saved.find("AX_ClassShape"); at != std::string::npos; at = saved.find("AX_ClassShape", at + 1))
        ++classes;
    EXPECT_EQ(classes, 2u) << saved;

    tree.OpenItem(tree.FindItemByName(tree.GetRootItem(), path));
    AppHarness::Flush();
    auto* reopened = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetAXDiagram(), nullptr);
    EXPECT_EQ(reopened->GetAXDiagram()->GetShapeList().size(), 2u);
    harness.Stop();
}
