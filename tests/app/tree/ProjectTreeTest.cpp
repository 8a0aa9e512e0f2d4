// The project tree: loading and sorting, unique names, and the file commands with their refusals.
#include "AppHarness.h"

#include "app/frame/Frame.h"
#include "app/menus/CommandIds.h"
#include "app/tree/ProjectTree.h"
#include "diagram/manager/DocManager.h"
#include "diagram/view/ViewCommandIds.h"
#include "model/settings/ConfigHandler.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The labels of parent's children, in the tree's order.
std::vector<wxString> ChildLabels(const wxTreeCtrl& tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
        labels.push_back(tree.GetItemText(c));
    return labels;
}

// A project on disk with a tree loaded from it.
class ProjectTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = folder.File("Shop");
        for (const char* dir : {"", "/DesignView", "/ImplView", "/UseCaseView", "/DesignView/Orders",
                                "/DesignView/Billing", "/ImplView/Generated"})
            ASSERT_TRUE(wxMkdir(root + dir));
        for (const char* file :
             {"/Shop.tpf", "/DesignView/Domain.tsc", "/DesignView/Orders/Checkout.tss", "/DesignView/Orders/Cart.tss",
              "/DesignView/Billing/Domain.tsc", "/DesignView/Orders/a.TSC", "/DesignView/notes.txt",
              "/DesignView/.hidden.tsc", "/ImplView/Generated/orders.cpp"})
            ASSERT_TRUE(WriteFileBytes(root + file, ""));
        ASSERT_EQ(symlink("..", (root + "/DesignView/Loop").c_str()), 0);
        AX_TheConfigHandler.projFile = root + "/Shop.tpf";
        AX_TheConfigHandler.projDir = root;
        frame = new wxFrame(nullptr, wxID_ANY, "tree");
        tree = new AX_ProjectTree(frame, 300, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
        tree->SetDocManager(&manager);
        manager.SetProjectTree(tree);
        tree->LoadProject();
        previous = AX_SetPrompt(&prompt);
    }
    void TearDown() override
    {
        AX_SetPrompt(previous);
        frame->Destroy();
        AX_TheConfigHandler.projFile.clear();
        AX_TheConfigHandler.projDir.clear();
    }

    wxTreeItemId Item(const std::string& relative)
    {
        return tree->FindItemByName(tree->GetRootItem(), root + relative);
    }
    std::vector<wxString> Labels(const wxTreeItemId& parent) { return ChildLabels(*tree, parent); }
    bool Exists(const std::string& relative) { return wxFileName::Exists(root + relative); }

    TempDir folder;
    std::string root;
    AX_DocManager manager;
    wxFrame* frame = nullptr;
    AX_ProjectTree* tree = nullptr;
    RecordingPrompt prompt;
    AX_Prompt* previous = nullptr;
};

} // namespace

TEST_F(ProjectTreeTest, LoadsFoldersAndDiagramsSorted)
{
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Project - Shop");
    EXPECT_EQ(Labels(tree->GetRootItem()), (std::vector<wxString>{"UseCaseView", "DesignView", "ImplView"}));
    // Packages before diagrams; text files, hidden files and a link back up are not shown.
    EXPECT_EQ(Labels(Item("/DesignView")), (std::vector<wxString>{"Billing", "Orders", "Domain"}));
    EXPECT_EQ(Labels(Item("/DesignView/Orders")), (std::vector<wxString>{"Cart", "Checkout", "a"}));
    EXPECT_EQ(tree->GetItemImage(Item("/DesignView/Orders/a.TSC")), 4);
    EXPECT_EQ(tree->GetItemImage(Item("/DesignView/Orders/Checkout.tss")), 5);
    EXPECT_EQ(wxGetCwd(), root);
    const wxTreeItemId selected = tree->SelectItemByName(root + "/DesignView/Domain.tsc");
    EXPECT_EQ(selected, tree->GetSelection());
    EXPECT_FALSE(tree->SelectItemByName(root + "/DesignView/none.tsc").IsOk());
}

TEST_F(ProjectTreeTest, UniqueNamesAndNewPackages)
{
    const wxTreeItemId design = Item("/DesignView");
    EXPECT_EQ(tree->MakeUniqueName(design, 2, "Domain"), "Domain1.tsc");
    EXPECT_EQ(tree->MakeUniqueName(design, 2, "Diagram"), "Diagram.tsc");
    // A package and a diagram compete for the same names.
    EXPECT_EQ(tree->MakeUniqueName(design, 0, "Billing"), "Billing1");
    const std::vector<wxString> expected = {"Package", "Package1", "Package2"};
    for (const wxString& name : expected)
    {
        ASSERT_TRUE(tree->NewPackage(design));
        EXPECT_TRUE(Exists("/DesignView/" + name.ToStdString())) << name;
    }
    // On a diagram the package goes into the diagram's package.
    ASSERT_TRUE(tree->NewPackage(Item("/DesignView/Orders/Checkout.tss")));
    EXPECT_TRUE(Exists("/DesignView/Orders/Package"));
}

TEST_F(ProjectTreeTest, RenamesAreCheckedBeforeTheFileSystemIsTouched)
{
    struct Case
    {
        const char* item;
        const char* label;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"/DesignView/Orders", "Billing", false, "Renaming directory failed."},
        {"/DesignView/Domain.tsc", "Orders", true, nullptr}, // a package of that name is no diagram
        {"/DesignView/Orders/Checkout.tss", "Cart", false, "Renaming diagram failed."},
        {"/DesignView/Orders/a.TSC", "Checkout", true, nullptr}, // another kind: Checkout.tsc
        {"/DesignView/Billing", "../../Outside", false, "Illegal label."},
        {"/DesignView/Billing", "a\\b", false, "Illegal label."},
        {"/DesignView/Billing", "..", false, "Illegal label."},
        {"/DesignView/Billing", ".hidden", false, "Illegal label."},
        {"/DesignView/Billing", "Bills.", false, "Illegal label."},
        {"/DesignView/Billing", "", false, "Illegal label."},
        {"/DesignView/Billing", "Rechnungsw\xC3\xA4sche", false, "Illegal label."},
        {"/DesignView/Billing", "Invoices", true, nullptr},
    };
    for (const Case& c : cases)
    {
        prompt.texts.clear();
        const wxTreeItemId item = Item(c.item);
        ASSERT_TRUE(item.IsOk()) << c.item;
        EXPECT_EQ(tree->RenameItem(item, wxString::FromUTF8(c.label)), c.accepted) << c.item << " -> " << c.label;
        if (c.message)
        {
            EXPECT_EQ(prompt.texts, std::vector<wxString>{c.message}) << c.label;
        }
    }
    // The refused diagram rename onto a sibling left both files.
    EXPECT_TRUE(Exists("/DesignView/Orders/Checkout.tss"));
    EXPECT_TRUE(Exists("/DesignView/Orders/Cart.tss"));
    EXPECT_TRUE(Exists("/DesignView/Orders/Checkout.tsc"));
    EXPECT_TRUE(Exists("/DesignView/Orders.tsc"));
    EXPECT_TRUE(Exists("/DesignView/Invoices/Domain.tsc"));
    EXPECT_TRUE(Item("/DesignView/Invoices/Domain.tsc").IsOk());
    EXPECT_FALSE(Exists("/DesignView/Billing"));
    EXPECT_FALSE(wxFileName::Exists(folder.File("Outside")));
}

TEST_F(ProjectTreeTest, DeletesOnlyWhatIsEmptyAndConfirmed)
{
    prompt.answer = true;
    EXPECT_FALSE(tree->DeleteTreeItem(tree->GetRootItem()));
    EXPECT_FALSE(tree->DeleteTreeItem(Item("/DesignView/Orders")));
    // A package holding files the tree does not show is refused by the file system.
    EXPECT_FALSE(tree->DeleteTreeItem(Item("/ImplView/Generated")));
    EXPECT_EQ(prompt.texts, (std::vector<wxString>{"Cannot delete root", "Package is not empty, cannot delete it",
                                                   "Are you sure you want to delete the package?",
                                                   "Deleting package failed. \nProbably contains generated files."}));
    EXPECT_TRUE(Item("/ImplView/Generated").IsOk());
    // The popup's Delete on a diagram: two packages hold a "Domain.tsc", so
    // the question names the package too.
    prompt.answer = false;
    tree->SelectItem(Item("/DesignView/Billing/Domain.tsc"));
    wxCommandEvent remove(wxEVT_MENU, AX_ID_DELETE);
    tree->ProcessWindowEvent(remove);
    EXPECT_EQ(prompt.texts.back().utf8_string(),
              "Are you sure you want to delete the diagram DesignView/Billing/Domain.tsc?");
    EXPECT_TRUE(Exists("/DesignView/Billing/Domain.tsc"));
    prompt.answer = true;
    EXPECT_TRUE(tree->DeleteTreeItem(Item("/DesignView/Billing/Domain.tsc")));
    // The working folder may be the package: it is left first.
    ASSERT_TRUE(wxSetWorkingDirectory(root + "/DesignView/Billing"));
    EXPECT_TRUE(tree->DeleteTreeItem(Item("/DesignView/Billing")));
    EXPECT_FALSE(Exists("/DesignView/Billing"));
    EXPECT_FALSE(Item("/DesignView/Billing").IsOk());
}

// A moved diagram never replaces a file, and takes a name that no diagram
// of the target package has, of any kind (labels carry no extension, and two
// diagrams of one label would export to one file): its own when free, else
// the first free one counted from it without its trailing number.
TEST_F(ProjectTreeTest, MovingADiagramNeverOverwritesAndKeepsLabelsUnique)
{
    ASSERT_TRUE(WriteFileBytes(root + "/DesignView/Domain.tsc", "outer"));
    ASSERT_TRUE(WriteFileBytes(root + "/UseCaseView/Cart.tsp", "parts"));
    ASSERT_TRUE(WriteFileBytes(root + "/ImplView/Domain1.tsc", "impl"));
    tree->LoadProject();
    EXPECT_FALSE(tree->MoveDiagram(Item("/DesignView/Domain.tsc"), Item("/DesignView")));
    EXPECT_EQ(prompt.texts.back(), "Cannot move within a package");
    const struct
    {
        const char* from;
        const char* to;
        const char* moved;
        const char* content;
    } cases[] = {
        {"/DesignView/Domain.tsc", "/DesignView/Billing", "/DesignView/Billing/Domain1.tsc", "outer"},
        {"/DesignView/Billing/Domain1.tsc", "/DesignView/Orders", "/DesignView/Orders/Domain1.tsc", "outer"},
        {"/UseCaseView/Cart.tsp", "/DesignView/Orders", "/DesignView/Orders/Cart1.tsp", "parts"},
        {"/ImplView/Domain1.tsc", "/DesignView/Orders", "/DesignView/Orders/Domain.tsc", "impl"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from);
        ASSERT_TRUE(tree->MoveDiagram(Item(c.from), Item(c.to)));
        EXPECT_EQ(ReadFileBytes(root + c.moved), c.content);
        EXPECT_FALSE(Exists(c.from));
        EXPECT_FALSE(Item(c.from).IsOk());
        EXPECT_TRUE(Item(c.moved).IsOk());
    }
    EXPECT_EQ(ReadFileBytes(root + "/DesignView/Billing/Domain.tsc"), "");
    EXPECT_EQ(ReadFileBytes(root + "/DesignView/Orders/Cart.tss"), "");
    EXPECT_EQ(Labels(Item("/DesignView/Orders")),
              (std::vector<wxString>{"Cart", "Cart1", "Checkout", "Domain", "Domain1", "a"}));
    // Packages are not dragged.
    EXPECT_FALSE(tree->MoveDiagram(Item("/DesignView/Billing"), Item("/ImplView")));
}

// F2, a new name and Enter, typed with the real keyboard: the item moves at
// once where the tree's order puts it, as the next start shows it (it kept
// its old place until then). Diagrams and packages alike.
TEST(ProjectTreeRealInputTest, ARenamedItemMovesToItsPlaceInTheOrder)
{
    if (!RunsUnderWindowManager())
        GTEST_SKIP() << "needs a display of its own with a window manager (UnderWindowManager.sh)";
    AppHarness harness;
    AX_ProjectTree& tree = StartWithNewProject(harness, "Order.tpf");
    ASSERT_TRUE(WaitUntil([] { return AX_TheMainFrame && AX_TheMainFrame->IsShownOnScreen(); }));
    const std::string design = (AX_TheConfigHandler.projDir + "/DesignView").utf8_string();
    for (const char* package : {"/Billing", "/Orders"})
        ASSERT_TRUE(wxMkdir(design + package));
    for (const char* diagram : {"/Alpha.tsc", "/Delta.tsc", "/Gamma.tss"})
        ASSERT_TRUE(WriteFileBytes(design + diagram, ""));
    AppHarness::Command(AX_ID_RELOAD);
    struct Case
    {
        const char* item;
        const char* label;
        const char* order;
    };
    const Case cases[] = {
        {"/Alpha.tsc", "Zeta", "Billing Orders Delta Gamma Zeta"},
        {"/Gamma.tss", "Beta", "Billing Orders Beta Delta Zeta"},
        {"/Orders", "Accounts", "Accounts Billing Beta Delta Zeta"},
    };
    // The labels of the package's items in the tree's order.
    const auto order = [&tree, &design] {
        wxString labels;
        for (const wxString& label : ChildLabels(tree, tree.FindItemByName(tree.GetRootItem(), design)))
            labels << (labels.empty() ? "" : " ") << label;
        return labels.utf8_string();
    };
    wxUIActionSimulator input;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.item) + " -> " + c.label);
        const wxTreeItemId item = tree.FindItemByName(tree.GetRootItem(), design + c.item);
        ASSERT_TRUE(item.IsOk());
        tree.EnsureVisible(item);
        tree.SelectItem(item);
        tree.SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &tree; }));
        input.Char(WXK_F2);
        ASSERT_TRUE(WaitUntil([&] { return tree.GetEditControl() != nullptr; })) << "no label editing";
        input.Text(c.label);
        input.Char(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !tree.GetEditControl() && tree.GetItemText(item) == c.label; }))
            << tree.GetItemText(item);
        EXPECT_EQ(order(), c.order) << "after the rename";
        // Drawn as the running program would, at its next idle time.
        wxTheApp->ProcessIdle();
        WaitUntil([] { return true; });
        SaveWindowPicture(tree, "tree-renamed-in-order");
        AppHarness::Command(AX_ID_RELOAD);
        EXPECT_EQ(order(), c.order) << "after a reload";
    }
    harness.Stop();
}
