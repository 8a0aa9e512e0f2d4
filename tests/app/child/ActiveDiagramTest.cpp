// A diagram that fails to open or to be made leaves the active diagram as it was.
#include "AppHarness.h"

#include "app/App.h"
#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/tree/ProjectTree.h"
#include "diagram/manager/DocManager.h"
#include "model/settings/ConfigHandler.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/mdi.h>

#include <functional>
#include <ostream>
#include <vector>

namespace
{

// File > Open of a damaged diagram file.
void OpenDamagedFile(AppHarness& harness)
{
    const wxString path = AX_TheConfigHandler.projDir + "/DesignView/Damaged.tsc";
    ASSERT_TRUE(WriteFileBytes(path.utf8_string(), "this is no diagram\r\n(((\r\n"));
    harness.prompt.fileName = path;
    AppHarness::Command(wxID_OPEN);
}

// A new diagram in a package whose folder has gone since the tree was read:
// the diagram cannot be saved, so it is not made.
void NewDiagramWhereTheFolderIsGone(AppHarness& harness)
{
    const wxString folder = AX_TheConfigHandler.projDir + "/DesignView/Gone";
    ASSERT_TRUE(wxMkdir(folder));
    AX_ProjectTree& tree = *harness.App().projectTree;
    tree.LoadProject();
    const wxTreeItemId package = tree.FindItemByName(tree.GetRootItem(), folder);
    ASSERT_TRUE(package.IsOk());
    ASSERT_TRUE(wxRmdir(folder));
    tree.SelectItem(package);
    harness.prompt.choice = "Class Diagram";
    wxCommandEvent newDiagram(wxEVT_MENU, AX_ID_NEW_DIAGRAM);
    tree.ProcessWindowEvent(newDiagram);
    AppHarness::Flush();
}

struct Failure
{
    const char* name;
    std::function<void(AppHarness&)> fail;
};

void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << failure.name;
}

class ActiveDiagramTest : public ::testing::TestWithParam<Failure>
{};

} // namespace

// The failed diagram's tab came and went before its box showed (no blank
// tab behind the box), and the last tab was left active.
TEST_P(ActiveDiagramTest, StaysAfterAFailedDiagram)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Active.tpf");
    auto* first = dynamic_cast<wxDocMDIChildFrame*>(AX_TheMainFrame->GetActiveChild());
    ASSERT_NE(first, nullptr);
    wxDocument* active = first->GetDocument();
    for (int i = 0; i < 2; ++i)
        harness.NewDiagram("Class Diagram");
    AX_DocManager& manager = *harness.App().docManager;
    manager.ActivateDocument(active);
    AppHarness::Flush();
    ASSERT_EQ(AX_TheMainFrame->GetActiveChild(), first);
    const size_t open = manager.GetDocumentsVector().size();
    std::vector<size_t> documentsWhenTold;
    std::vector<wxMDIChildFrame*> activeWhenTold;
    harness.prompt.onTell = [&] {
        documentsWhenTold.push_back(manager.GetDocumentsVector().size());
        activeWhenTold.push_back(AX_TheMainFrame->GetActiveChild());
    };

    GetParam().fail(harness);
    for (int i = 0; i < 5; ++i)
        AppHarness::Flush();

    harness.prompt.onTell = nullptr;
    EXPECT_FALSE(harness.prompt.texts.empty()) << "the failure was not told";
    ASSERT_FALSE(documentsWhenTold.empty());
    EXPECT_EQ(documentsWhenTold, std::vector<size_t>(documentsWhenTold.size(), open));
    EXPECT_EQ(activeWhenTold, std::vector<wxMDIChildFrame*>(activeWhenTold.size(), first));
    EXPECT_EQ(manager.GetDocumentsVector().size(), open);
    EXPECT_EQ(AX_TheMainFrame->GetActiveChild(), first);
    EXPECT_EQ(manager.GetCurrentDocument(), active);
    harness.Stop();
}

INSTANTIATE_TEST_SUITE_P(Failures, ActiveDiagramTest,
                         ::testing::Values(Failure{"DamagedFile", OpenDamagedFile},
                                           Failure{"NewDiagramRefused", NewDiagramWhereTheFolderIsGone}),
                         [](const ::testing::TestParamInfo<Failure>& failure) {
                             return CaseName({failure.param.name});
                         });
