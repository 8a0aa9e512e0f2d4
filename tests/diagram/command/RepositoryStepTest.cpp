// Undo and redo keep the element repository in step for shared element shapes.
#include "DiagramTestSupport.h"

#include "model/repository/ElementRepository.h"
#include "shapes/element/ElementShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

namespace
{
class RepositoryStepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = fixture.NewDocument(fixture.dir.File("Shop.tsc"));
        ASSERT_TRUE(document);
        base = wxString::FromUTF8(fixture.dir.File("shop"));
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        UseRepository(base);
    }

    void UseRepository(const wxString& path)
    {
        AX_DiagramRec rec;
        document->GetAXDiagram()->GetDiagramRec(rec);
        rec.useDefaultRepository = false;
        rec.repositoryPath = path;
        document->GetAXDiagram()->SetDiagramRec(rec);
    }

    // The name stored for an element id; empty when it cannot be read.
    wxString StoredName(int32_t id)
    {
        AX_ElementShape probe(4, 60, 40);
        probe.Element().elementId = id;
        AX_ElementRepository repository(base);
        return repository.LoadElement(&probe) ? probe.GetElementName() : wxString();
    }

    static AX_ElementShape* NewClass(const wxString& name)
    {
        auto* shape = new AX_ElementShape(4, 60, 40);
        shape->SetShared(true);
        shape->SetElementName(name);
        shape->SetX(80);
        shape->SetY(60);
        return shape;
    }

    wxCommandProcessor& Processor() { return *document->GetCommandProcessor(); }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    wxString base;
};
} // namespace

// Redo of a placed shared class loads the element the first Do stored: no
// second element is made.
TEST_F(RepositoryStepTest, PlacedClassIsStoredOnceAndLoadedOnRedo)
{
    AX_ElementShape* order = NewClass("Order");
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    const int32_t id = order->GetElementId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(StoredName(id), "Order");
    ASSERT_TRUE(Processor().Undo());
    // The element stays in the repository.
    EXPECT_EQ(StoredName(id), "Order");
    // Changed meanwhile (in another diagram): the redo reads it back.
    AX_ElementShape elsewhere(4, 60, 40);
    elsewhere.Element().elementId = id;
    elsewhere.SetElementName("Purchase");
    ASSERT_TRUE(AX_ElementRepository(base).SaveElement(&elsewhere));
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(order->GetElementId(), id);
    EXPECT_EQ(order->GetElementName(), "Purchase");
    AX_ElementList classes;
    AX_ElementRepository(base).GetElementList(4, wxString(), classes);
    EXPECT_EQ(classes.size(), 1u);
}

// Undoing "Edit properties" writes the old element data back.
TEST_F(RepositoryStepTest, EditPropertiesUndoRestoresTheRepository)
{
    AX_ElementShape* order = NewClass("Order");
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    const int32_t id = order->GetElementId();
    auto* edited = static_cast<AX_ElementShape*>(order->CreateNewCopy());
    edited->SetElementName("Invoice");
    Submit(*document, new AX_DiagramCommand("Edit properties", document,
                                            new AX_CommandState(AX_StepEditProperties, edited, order)));
    EXPECT_EQ(order->GetElementName(), "Invoice");
    EXPECT_EQ(StoredName(id), "Invoice");
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(order->GetElementName(), "Order");
    EXPECT_EQ(StoredName(id), "Order");
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(StoredName(id), "Invoice");
}

// An emptied name is shown as "NoName" after the edit's refresh, and the
// diagram file holds what the shape shows.
TEST_F(RepositoryStepTest, EmptiedNameIsSavedAsTheShapeShowsIt)
{
    AX_ElementShape* order = NewClass("Order");
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    auto* edited = static_cast<AX_ElementShape*>(order->CreateNewCopy());
    edited->SetElementName("");
    Submit(*document, new AX_DiagramCommand("Edit properties", document,
                                            new AX_CommandState(AX_StepEditProperties, edited, order)));
    EXPECT_EQ(order->GetElementName(), "NoName");
    ASSERT_TRUE(document->Save());
    const std::string file = ReadFileBytes(fixture.dir.File("Shop.tsc"));
    EXPECT_NE(file.find("name = \"NoName\""), std::string::npos) << file;
    EXPECT_EQ(file.find("name = \"\""), std::string::npos);
}

// A cut never deletes the element; undoing the cut of an element that was
// deleted meanwhile (id 0) stores it again as a new element.
TEST_F(RepositoryStepTest, CutKeepsTheElementAndUndoStoresADeletedOneAgain)
{
    AX_ElementShape* order = NewClass("Order");
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    const int32_t id = order->GetElementId();
    Submit(*document, new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, order)));
    EXPECT_EQ(StoredName(id), "Order");
    ASSERT_TRUE(AX_ElementRepository(base).DeleteElement(order));
    order->Element().elementId = 0;
    ASSERT_TRUE(Processor().Undo());
    EXPECT_NE(order->GetElementId(), 0);
    EXPECT_NE(order->GetElementId(), id);
    EXPECT_EQ(StoredName(order->GetElementId()), "Order");
}

// Missing repository files are the repository's to report: what failed,
// once, and no lock question (waiting brings no missing file back).
TEST_F(RepositoryStepTest, UnreachableRepositoryMarksTheShape)
{
    UseRepository(wxString::FromUTF8(fixture.dir.File("missing")));
    wxString name;
    fixture.prompt.shown.clear();
    document->GetAXDiagram()->MakeNewElementName(name, "DesignView", 4, true);
    EXPECT_EQ(name, "ERR");
    EXPECT_EQ(fixture.prompt.shown, (std::vector<wxString>{"Accessing repository failed."}));

    AX_ElementShape* order = NewClass("Order");
    fixture.prompt.shown.clear();
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    // The shape is placed all the same.
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 1);
    EXPECT_FALSE(order->IsInRepository());
    EXPECT_EQ(fixture.prompt.shown, (std::vector<wxString>{"Repository save failed."}));
}
