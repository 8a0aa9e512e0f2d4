// Renaming an open diagram in the tree or in its properties: the tree's item, the tab, the document and the file agree.
#include "AppHarness.h"

#include "app/App.h"
#include "app/tree/ProjectTree.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/DiagramView.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <ostream>

namespace
{

// Through the tree's label editor, which F2 and a slow click open.
void RenameInTree(AppHarness& harness, AX_DiagramView& view, const wxString& name)
{
    AX_ProjectTree& tree = *harness.App().projectTree;
    const wxTreeItemId item = tree.FindItemByName(tree.GetRootItem(), view.GetDocument()->GetFilename());
    ASSERT_TRUE(item.IsOk());
    wxTextCtrl* edit = tree.EditLabel(item);
    ASSERT_NE(edit, nullptr);
    edit->SetValue(name);
    tree.EndEditLabel(item, false);
    AppHarness::Flush();
}

// Through the diagram's properties.
void RenameInDiagramProperties(AppHarness&, AX_DiagramView& view, const wxString& name)
{
    RenameInProperties(view, name);
}

struct RenameWay
{
    const char* name;
    std::function<void(AppHarness&, AX_DiagramView&, const wxString& name)> rename;
};

void PrintTo(const RenameWay& way, std::ostream* out)
{
    *out << way.name;
}

class DiagramRenameTest : public ::testing::TestWithParam<RenameWay>
{};

} // namespace

// The properties used to rename the file and the tab only: the tree's item
// kept the old name and path, and opening it failed on the missing file.
TEST_P(DiagramRenameTest, TreeTabDocumentAndFileAgree)
{
    AppHarness harness;
    harness.Start();
    harness.NewClassDiagram("Rename.tpf");
    auto* view = dynamic_cast<AX_DiagramView*>(harness.App().docManager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    wxDocument& document = *view->GetDocument();
    const wxString oldPath = document.GetFilename();
    const wxString newPath = wxFileName(oldPath).GetPath() + "/Checkout.tsc";

    GetParam().rename(harness, *view, "Checkout");

    EXPECT_EQ(document.GetFilename().utf8_string(), newPath.utf8_string());
    EXPECT_TRUE(wxFileExists(newPath));
    EXPECT_FALSE(wxFileExists(oldPath));
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    // A star marks changes not saved yet.
    wxString tab = frame->GetTitle();
    tab.EndsWith("*", &tab);
    EXPECT_EQ(tab.utf8_string(), newPath.utf8_string()) << "the tab";
    AX_ProjectTree& tree = *harness.App().projectTree;
    EXPECT_FALSE(tree.FindItemByName(tree.GetRootItem(), oldPath).IsOk());
    const wxTreeItemId item = tree.FindItemByName(tree.GetRootItem(), newPath);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree.GetItemText(item), "Checkout");

    // Opening the item brings the open diagram forward, without a message.
    harness.prompt.texts.clear();
    tree.OpenItem(item);
    AppHarness::Flush();
    EXPECT_TRUE(harness.prompt.texts.empty()) << harness.prompt.texts.front();
    EXPECT_EQ(harness.App().docManager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(harness.App().docManager->GetCurrentDocument(), &document);

    document.Modify(false);
    harness.Stop();
}

INSTANTIATE_TEST_SUITE_P(Ways, DiagramRenameTest,
                         ::testing::Values(RenameWay{"TreeLabel", RenameInTree},
                                           RenameWay{"DiagramProperties", RenameInDiagramProperties}),
                         [](const ::testing::TestParamInfo<RenameWay>& way) { return CaseName({way.param.name}); });
