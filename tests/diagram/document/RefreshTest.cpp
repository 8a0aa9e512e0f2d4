// Refreshing open diagrams from the repository after another diagram or process changed a shared element.
#include "DiagramTestSupport.h"

#include "model/repository/ElementRepository.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/UseCaseShape.h"
#include "shapes/sequence/ObjectShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <algorithm>

namespace
{
class RefreshTest : public ::testing::Test
{
protected:
    AX_ClassShape* AddClass(AX_DiagramDocument& document, const wxString& name, int32_t elementId = 0)
    {
        return project.AddClass(document, name, 100, 100, elementId);
    }

    void Rename(int32_t id, const wxString& name)
    {
        AX_ClassShape probe;
        probe.Element().elementId = id;
        AX_ElementRepository repository(project.base);
        ASSERT_TRUE(repository.LoadElement(&probe));
        probe.SetElementName(name);
        ASSERT_TRUE(repository.SaveElement(&probe));
    }

    SharedProject project;
    DocumentFixture& fixture = project.fixture;
    const wxString& base = project.base;
    AX_DiagramDocument* orders = project.first;
    AX_DiagramDocument* billing = project.second;
    ShownDocument* shownBilling = project.shownSecond.get();
};
} // namespace

// Renaming the class in one diagram renames it in the other; a rename made
// elsewhere shows after Refresh. Unshared elements take the diagram's package.
TEST_F(RefreshTest, RenamedSharedElementShowsEverywhere)
{
    AX_ClassShape* order = AddClass(*orders, "Order");
    AX_ClassShape* shown = AddClass(*billing, "stale", order->GetElementId());
    EXPECT_EQ(shown->GetElementName(), "Order"); // loaded when it was placed
    auto* useCase = new AX_UseCaseShape;
    useCase->SetLocation("SomewhereElse");
    Submit(*billing,
           new AX_DiagramCommand("Use case", billing, new AX_CommandState(AX_StepAddShape, useCase, nullptr)));

    auto* edited = static_cast<AX_ClassShape*>(order->CreateNewCopy());
    edited->SetElementName("Purchase");
    Submit(*orders,
           new AX_DiagramCommand("Edit properties", orders, new AX_CommandState(AX_StepEditProperties, edited, order)));
    EXPECT_EQ(order->GetElementName(), "Purchase");
    EXPECT_EQ(shown->GetElementName(), "Purchase");
    wxString package;
    billing->GetAXDiagram()->GetPackagePath(package);
    EXPECT_EQ(useCase->GetLocation(), package);

    Rename(order->GetElementId(), "Invoice");
    wxCommandEvent refresh;
    shownBilling->view->OnRefresh(refresh);
    EXPECT_EQ(order->GetElementName(), "Invoice");
    EXPECT_EQ(shown->GetElementName(), "Invoice");
    // Undoing the edit writes the old name back, everywhere.
    ASSERT_TRUE(orders->GetCommandProcessor()->Undo());
    EXPECT_EQ(shown->GetElementName(), "Order");
}

// An element missing from the repository marks only its own shape; a
// repository whose files are missing leaves every shape's data as it was and
// marks them, without a box of its own (the loads meet the missing file).
TEST_F(RefreshTest, MissingElementsAndMissingRepository)
{
    AX_ClassShape* order = AddClass(*billing, "Order");
    AX_ClassShape* gone = AddClass(*billing, "Gone");
    AX_ClassShape* item = AddClass(*billing, "Item");
    AX_ElementRepository(base).DeleteElement(gone);
    Rename(item->GetElementId(), "LineItem");
    billing->GetAXDiagram()->UpdateFromRepository(nullptr);
    EXPECT_TRUE(order->IsInRepository());
    EXPECT_FALSE(gone->IsInRepository());
    EXPECT_EQ(gone->GetElementName(), "Gone");
    EXPECT_TRUE(item->IsInRepository());
    EXPECT_EQ(item->GetElementName(), "LineItem");

    UseRepository(*billing, wxString::FromUTF8(fixture.dir.File("missing")));
    fixture.prompt.shown.clear();
    billing->GetAXDiagram()->UpdateFromRepository(nullptr);
    EXPECT_EQ(fixture.prompt.shown, std::vector<wxString>{});
    EXPECT_FALSE(order->IsInRepository());
    EXPECT_FALSE(item->IsInRepository());
    EXPECT_EQ(item->GetElementName(), "LineItem");
}

// An object shows the current name of the class it is bound to, and "###"
// when that class is gone from the repository.
TEST_F(RefreshTest, ObjectsShowTheirClassNameFromTheRepository)
{
    AX_ClassShape* order = AddClass(*orders, "Order");
    auto* object = new AX_ObjectShape;
    object->SetClassElementId(order->GetElementId());
    object->SetClassName("stale");
    Submit(*billing, new AX_DiagramCommand("Object", billing, new AX_CommandState(AX_StepAddShape, object, nullptr)));
    billing->GetAXDiagram()->UpdateFromRepository(nullptr);
    EXPECT_EQ(object->GetClassName(), "Order");
    Rename(order->GetElementId(), "Invoice");
    billing->GetAXDiagram()->UpdateFromRepository(nullptr);
    EXPECT_EQ(object->GetClassName(), "Invoice");
    AX_ElementRepository(base).DeleteElement(order);
    billing->GetAXDiagram()->UpdateFromRepository(nullptr);
    EXPECT_EQ(object->GetClassName(), "###");
}
