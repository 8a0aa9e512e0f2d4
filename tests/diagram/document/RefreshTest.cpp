// Refreshing open diagrams from the repository after another diagram or process changed a shared element.
#include "DiagramTestSupport.h"

#include "model/repository/ElementRepository.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/UseCaseShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <algorithm>

namespace
{
class RefreshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = wxString::FromUTF8(fixture.dir.File("shop"));
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        orders = fixture.NewDocument(fixture.dir.File("Orders.tsc"));
        billing = fixture.NewDocument(fixture.dir.File("Billing.tsc"));
        ASSERT_TRUE(orders && billing);
        UseRepository(*orders, base);
        UseRepository(*billing, base);
        shownOrders = std::make_unique<ShownDocument>(*orders);
        shownBilling = std::make_unique<ShownDocument>(*billing);
    }

    // A shared class placed through a command; elementId 0 stores a new element.
    AX_ClassShape* AddClass(AX_DiagramDocument& document, const wxString& name, int32_t elementId = 0)
    {
        auto* shape = new AX_ClassShape;
        shape->SetShared(true);
        shape->SetElementName(name);
        shape->Element().elementId = elementId;
        shape->AssignNewIds();
        shape->SetX(100);
        shape->SetY(100);
        Submit(document, new AX_DiagramCommand("Class", &document, new AX_CommandState(AX_StepAddShape, shape, nullptr)));
        return shape;
    }

    void Rename(int32_t id, const wxString& name)
    {
        AX_ClassShape probe;
        probe.Element().elementId = id;
        AX_ElementRepository repository(base);
        ASSERT_TRUE(repository.LoadElement(&probe));
        probe.SetElementName(name);
        ASSERT_TRUE(repository.SaveElement(&probe));
    }

    DocumentFixture fixture;
    wxString base;
    AX_DiagramDocument* orders = nullptr;
    AX_DiagramDocument* billing = nullptr;
    std::unique_ptr<ShownDocument> shownOrders;
    std::unique_ptr<ShownDocument> shownBilling;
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
    Submit(*billing, new AX_DiagramCommand("Use case", billing, new AX_CommandState(AX_StepAddShape, useCase, nullptr)));

    auto* edited = static_cast<AX_ClassShape*>(order->CreateNewCopy());
    edited->SetElementName("Purchase");
    Submit(*orders, new AX_DiagramCommand("Edit properties", orders,
                                          new AX_CommandState(AX_StepEditProperties, edited, order)));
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
// repository that cannot be reached leaves every shape's data as it was.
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
    EXPECT_EQ(fixture.prompt.shown, std::vector<wxString>{"Cannot access element repository."});
    EXPECT_FALSE(order->IsInRepository());
    EXPECT_FALSE(item->IsInRepository());
    EXPECT_EQ(item->GetElementName(), "LineItem");
}
