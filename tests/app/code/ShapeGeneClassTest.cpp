// Generating from real class shapes and relationship lines: the same files as the fixture diagrams give, selection, odd
// ends.
#include "app/code/ShapeGeneClass.h"

#include "codegen/cpp/GeneModuleCpp.h"
#include "codegen/csharp/GeneModuleCSharp.h"
#include "codegen/java/GeneModuleJava.h"

#include "codegen/GeneFixture.h"
#include "support/TempDir.h"

#include "shapes/lines/RelationshipShape.h"
#include "shapes/lines/TransitionShape.h"
#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/NoteShape.h"

#include "model/kinds/ElementKinds.h"
#include "model/support/AtomicFile.h"
#include "shapelib/OglStartup.h"
#include "shapelib/canvas/Diagram.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A diagram that deletes its shapes and lines.
struct TestDiagram : wxDiagram
{
    // The helpers below create shapes and lines with new and hand them to the diagram; this
    // destructor deletes them when each test's fixture ends.
    ~TestDiagram() override { DeleteAllShapes(); }
};

// Copies a fixture class onto a new class shape in the diagram; isParametrized is derived rather
// than copied, so "K : int\nV" gives true and an empty parameter text gives false.
AX_ClassShape* AddClass(wxDiagram& diagram, const FixtureClass& fixture)
{
    auto* shape = new AX_ClassShape;
    diagram.AddShape(shape);
    shape->SetElementName(wxString::FromUTF8(fixture.name));
    shape->SetStereotype(wxString::FromUTF8(fixture.stereotype));
    AX_ElementData& element = shape->Element();
    element.attributesText = wxString::FromUTF8(fixture.attributes);
    element.operationsText = wxString::FromUTF8(fixture.operations);
    element.parameters = wxString::FromUTF8(fixture.parameters);
    element.documentation = wxString::FromUTF8(fixture.documentation);
    element.isAbstract = fixture.isAbstract;
    element.isParametrized = !fixture.parameters.empty();
    return shape;
}

// Defaults to a relationship line; Join<AX_TransitionShape> gives another line kind. AddLine on
// from records from as the start and to as the end, and the end decides which side of each
// relation a class appears on.
template <class Line = AX_RelationshipShape>
Line* Join(wxDiagram& diagram, wxShape& from, wxShape& to)
{
    auto* line = new Line;
    diagram.AddShape(line);
    from.AddLine(line, &to);
    return line;
}

// Only the target end's multiplicity, role and visibility come from the fixture; the source end
// keeps its defaults unless a test sets it by hand.
AX_RelationshipShape* AddLine(wxDiagram& diagram, wxShape& from, wxShape& to, const FixtureLine& fixture)
{
    auto* line = Join(diagram, from, to);
    line->SetNewLineKind(fixture.kind);
    line->SetNavigable(fixture.navigable);
    line->SetStereotype(wxString::FromUTF8(fixture.stereotype));
    line->SetMultiTo(wxString::FromUTF8(fixture.multiTo));
    line->SetRoleTo(wxString::FromUTF8(fixture.roleTo));
    line->SetVisiTo(static_cast<uint8_t>(fixture.visiTo));
    return line;
}

// The fixture's classes as shapes, joined by its lines in table order.
std::vector<AX_ClassShape*> BuildShapes(wxDiagram& diagram, const FixtureDiagram& tables)
{
    // byName.at throws on a line that names a class missing from the table, so a typo fails the
    // test instead of dereferencing null; with a duplicate name, lines attach to the later shape.
    std::vector<AX_ClassShape*> shapes;
    std::map<std::string, AX_ClassShape*> byName;
    for (const FixtureClass& fixture : tables.classes)
    {
        shapes.push_back(AddClass(diagram, fixture));
        byName[fixture.name] = shapes.back();
    }
    for (const FixtureLine& line : tables.lines)
        AddLine(diagram, *byName.at(line.from), *byName.at(line.to), line);
    return shapes;
}

struct ShapeGeneFixture : testing::Test
{
    // The shape library is initialised once for the whole suite and cleaned up after its last
    // test.
    static void SetUpTestSuite() { wxOGLInitialize(); }
    static void TearDownTestSuite() { wxOGLCleanUp(); }

    TempDir dir;
    AX_ConfigHandler config;
    TestDiagram diagram;
    // The generators collect their files in batch, so nothing is on disk to compare until Commit
    // succeeds.
    AX_ReplaceBatch batch;

    // Points the configuration at the temporary folder, so generated files land in dir, as
    // geo/Item.java below shows.
    void SetUp() override { SetUpConfig(config, dir.Path()); }
    void Prepare(AX_GeneModuleBase& generator)
    {
        // A fixed generation time keeps any time the files carry equal to the expected files'.
        generator.SetGenerationTime(kFixtureTime);
        generator.SetBatch(&batch);
    }
    void ExpectFilesAsFixture(const std::string& folder, const std::vector<std::string>& extensions)
    {
        ASSERT_TRUE(batch.Commit());
        const std::string expected = std::string(TESSARON_TEST_DATA) + "/codegen/" + folder + "/";
        for (const AX_ClassShape* shape : AX_GetGenerationShapes(diagram))
        {
            for (const std::string& extension : extensions)
            {
                const std::string name = std::string(shape->GetElementName().utf8_str()) + extension;
                // Guards against a missing expected file: two empty reads would otherwise compare
                // equal.
                ASSERT_FALSE(ReadFileBytes(expected + name).empty()) << name;
                EXPECT_EQ(ReadFileBytes(dir.File(name)), ReadFileBytes(expected + name)) << name;
            }
        }
    }
};

} // namespace

// The shapes give the generators what the fixture's hand-built classes give
// them, so their files equal the expected files of the generator tests.
TEST_F(ShapeGeneFixture, CppFromShapesEqualsTheFixtureFiles)
{
    // No shape is selected, so AX_GetGenerationShapes yields every class shape.
    BuildShapes(diagram, ShapesDiagramTables());
    AX_GeneModuleCpp generator(config);
    Prepare(generator);
    for (const AX_ClassShape* shape : AX_GetGenerationShapes(diagram))
    {
        const AX_GeneClass cls = AX_MakeGeneClass(*shape);
        // The && skips the source when the header fails, and the error text then tells which one
        // failed.
        ASSERT_TRUE(generator.WriteHeader(cls) && generator.WriteSource(cls)) << generator.GetErrorText();
    }
    ExpectFilesAsFixture("cpp", {".h", ".cpp"});
}

TEST_F(ShapeGeneFixture, JavaAndCSharpFromShapesEqualTheFixtureFiles)
{
    BuildShapes(diagram, ManagedDiagramTables());
    AX_GeneModuleJava java(config);
    AX_GeneModuleCSharp csharp(config);
    Prepare(java);
    Prepare(csharp);
    for (const AX_ClassShape* shape : AX_GetGenerationShapes(diagram))
    {
        const AX_GeneClass cls = AX_MakeGeneClass(*shape);
        ASSERT_TRUE(java.WriteSource(cls) && csharp.WriteSource(cls)) << java.GetErrorText() << csharp.GetErrorText();
    }
    ExpectFilesAsFixture("java", {".java"});
    ExpectFilesAsFixture("csharp", {".cs"});
}

// Both ends' data, the package location, the source file and the flags come
// over; transitions are no relationship lines, a note end is "__noName", an
// actor end keeps its element name.
TEST_F(ShapeGeneFixture, ClassDataAndLineEndsComeOver)
{
    // One aggregation from Order to Item: its target end is "0..*", "items" and visibility 2.
    // Order's parameter text "K : int\nV" becomes the two parameters checked below.
    const std::vector<AX_ClassShape*> shapes =
        BuildShapes(diagram, {{{"Order", "", "", "K : int\nV"}, {"Item"}},
                              {{AX_RelationAggregation, "Order", "Item", "0..*", "items", true, "", 2}}});
    AX_ClassShape& order = *shapes[0];
    order.SetLocation("DesignView/shop");
    order.SetSourceFile("src/orders.cpp");
    order.SetLeaf(true);
    // The aggregation is front because BuildShapes joined it before the lines added below.
    AX_RelationshipShape& aggregation = *dynamic_cast<AX_RelationshipShape*>(order.GetLines().front());
    // AddLine sets only the target end, so the source end is filled in here.
    aggregation.SetMultiFrom("1");
    aggregation.SetRoleFrom("order");
    aggregation.SetVisiFrom(3);
    auto* actor = new AX_ActorShape;
    diagram.AddShape(actor);
    actor->SetElementName("Clerk");
    auto* note = new AX_NoteShape;
    diagram.AddShape(note);
    // Two dependencies, to an actor and to a note, plus a transition from Order to itself; only
    // the two dependencies are expected among the relations.
    Join(diagram, order, *actor)->SetDependency();
    Join(diagram, order, *note)->SetDependency();
    Join<AX_TransitionShape>(diagram, order, order);

    const AX_GeneClass cls = AX_MakeGeneClass(order);
    EXPECT_EQ(cls.name, "Order");
    EXPECT_EQ(cls.location, "DesignView/shop");
    EXPECT_EQ(cls.sourceFile, "src/orders.cpp");
    EXPECT_TRUE(cls.isLeaf);
    ASSERT_EQ(cls.parameters.size(), 2u); // one per line as well as per ","
    EXPECT_EQ(cls.parameters[1].name, "V");
    // Three relations: the aggregation and the two dependencies, with the transition left out.
    ASSERT_EQ(cls.relations.size(), 3u);
    const AX_GeneRelation& first = cls.relations[0];
    EXPECT_EQ(first.kind, AX_RelationAggregation);
    EXPECT_EQ(first.from.shapeId, cls.shapeId);
    EXPECT_EQ(first.to.shapeId, AX_MakeGeneClass(*shapes[1]).shapeId);
    // Joined so that one check covers both fields: "order" + "1".
    EXPECT_EQ(first.from.role + first.from.multiplicity, "order1");
    EXPECT_EQ(first.from.visibility, 3);
    EXPECT_EQ(first.to.name + " " + first.to.role + " " + first.to.multiplicity, "Item items 0..*");
    EXPECT_EQ(first.to.visibility, 2);
    EXPECT_EQ(cls.relations[1].to.name, "Clerk");
    EXPECT_EQ(cls.relations[2].to.name, "__noName");

    // The item sees the same line from its other end; its package gives its folder.
    shapes[1]->SetLocation("DesignView/geo");
    // Only the aggregation touches Item, and Item sees it from its target end, so from names
    // Order.
    const AX_GeneClass item = AX_MakeGeneClass(*shapes[1]);
    ASSERT_EQ(item.relations.size(), 1u);
    EXPECT_EQ(item.relations[0].from.name, "Order");
    AX_GeneModuleJava java(config);
    ASSERT_TRUE(java.WriteSource(item)) << java.GetErrorText();
    // The location "DesignView/geo" puts the file in the geo folder under dir.
    EXPECT_NE(ReadFileBytes(dir.File("geo/Item.java")).find("public class Item"), std::string::npos);
}

// With nothing selected, every class shape is returned; once some are selected, only those are, in
// diagram order and not in the order they were selected.
TEST_F(ShapeGeneFixture, SelectedClassesOrAllAreGenerated)
{
    const std::vector<AX_ClassShape*> shapes =
        BuildShapes(diagram, {{{"A"}, {"B"}, {"C"}}, {{AX_RelationAssociation, "A", "B"}}});
    // A note is a shape but no class, so it never appears among the generation shapes.
    diagram.AddShape(new AX_NoteShape);
    EXPECT_EQ(AX_GetGenerationShapes(diagram), shapes);
    shapes[2]->Select(true);
    shapes[0]->Select(true);
    // C was selected before A, yet A comes first.
    EXPECT_EQ(AX_GetGenerationShapes(diagram), (std::vector<AX_ClassShape*>{shapes[0], shapes[2]}));
}
