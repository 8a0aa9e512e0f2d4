// Class diagrams for the generator tests.
#include "GeneFixture.h"

#include "model/kinds/ElementKinds.h"

#include <cstdlib>
#include <ctime>

namespace
{

// Gives a class its shape id as its 1-based position in the table, so for the classes Shape, Point
// and Circle the name Point gives 2. A repeated name gets the id of its first entry.
long IdOf(const std::vector<FixtureClass>& classes, const std::string& name)
{
    for (size_t i = 0; i < classes.size(); ++i)
    {
        if (classes[i].name == name)
            return static_cast<long>(i) + 1;
    }
    return 999; // a shape that is no class
}

} // namespace

// Relations are copied from the lines as they are, so the returned vector has one entry per
// fixture class, in table order.
std::vector<AX_GeneClass> BuildDiagram(const std::vector<FixtureClass>& classes, const std::vector<FixtureLine>& lines)
{
    // Every class is passed to AX_AddTemplateTaker before any class is built. Each built class
    // then gets the whole list, so it knows the template classes of the diagram, including ones
    // listed after it.
    std::vector<AX_GeneTemplate> takers;
    for (const FixtureClass& fixture : classes)
        AX_AddTemplateTaker(takers, fixture.name, fixture.parameters);
    std::vector<AX_GeneClass> result;
    for (const FixtureClass& fixture : classes)
    {
        AX_GeneClass cls;
        cls.shapeId = IdOf(classes, fixture.name);
        cls.name = fixture.name;
        cls.stereotype = fixture.stereotype;
        cls.documentation = wxString::FromUTF8(fixture.documentation);
        cls.isAbstract = fixture.isAbstract;
        // A class counts as parametrized exactly when its parameters text is not empty, for
        // example "T" or "T, n : int".
        cls.isParametrized = !fixture.parameters.empty();
        cls.SetMemberTexts(fixture.attributes, fixture.operations, fixture.parameters);
        cls.templateTakers = takers;
        // A class takes every line that has it at either end, in line order. A line between two
        // classes is therefore attached to both of them. A line from a class to itself passes the
        // test once and is attached once.
        for (const FixtureLine& line : lines)
        {
            if (line.from != fixture.name && line.to != fixture.name)
                continue;
            AX_GeneRelation relation;
            relation.kind = line.kind;
            relation.stereotype = line.stereotype;
            relation.baseText = wxString::FromUTF8(line.baseText);
            relation.navigable = line.navigable;
            // The shape ids are looked up by name, so both ends of a relation carry the same ids
            // that the classes themselves got.
            relation.from.shapeId = IdOf(classes, line.from);
            relation.from.name = line.from;
            relation.to.shapeId = IdOf(classes, line.to);
            relation.to.name = line.to;
            // Only the far end gets a multiplicity, role and visibility, because FixtureLine holds
            // these fields for that end alone.
            relation.to.multiplicity = line.multiTo;
            relation.to.role = line.roleTo;
            relation.to.visibility = line.visiTo;
            cls.relations.push_back(relation);
        }
        result.push_back(cls);
    }
    return result;
}

std::vector<AX_GeneClass> ShapesDiagram()
{
    const FixtureDiagram diagram = ShapesDiagramTables();
    return BuildDiagram(diagram.classes, diagram.lines);
}

FixtureDiagram ShapesDiagramTables()
{
    // The fields follow FixtureClass order: name, attributes, operations, parameters, stereotype,
    // documentation, isAbstract. Within a text, members are separated by "\n". Shape is the only
    // abstract class, and Stack is the only class with template parameters.
    std::vector<FixtureClass> classes = {
        {"Shape", "+ count : int = 5 {static}\n# origin : Point\n- label : std::string\n+ limit : int {static, frozen}",
         "+ Shape()\n+ Shape(x : int, y : int = 0)\n+ draw() {abstract}\n+ move(dx : int = 0, dy : int = 0)\n"
         "+ area() : double {frozen}\n+ id() : int {inline}\nreset()\n# grow(by : double)\n- check() : bool",
         "", "", "A shape that can be drawn.\nIt owns its corners.", true},
        {"Point", "+ x : int = 0\n+ y : int = 0"},
        {"Circle", "- radius : double", "+ area() : double {frozen, virtual}\n+ paint(canvas : int)"},
        {"Drawable", "", "+ paint(canvas : int) {abstract}", "", "interface"},
        {"Layer", "", "+ ~Layer()"},
        {"Style", "- width : int = 1"},
        {"Group"},
        {"Stack", "- top : int\n+ depth : int {static}", "+ push(item : T)\n+ pop() : T", "T, n : int"},
    };
    // The fields follow FixtureLine order: kind, from, to, far multiplicity, far role, navigable,
    // stereotype, far visibility. Shape has two compositions to Point, told apart by role and
    // multiplicity. Group also has a line to itself.
    std::vector<FixtureLine> lines = {
        {AX_RelationComposition, "Shape", "Point", "1", "center"},
        {AX_RelationComposition, "Shape", "Point", "1..5", "corners"},
        {AX_RelationAggregation, "Shape", "Group", "0..*", "", true, "", 2},
        {AX_RelationAssociation, "Shape", "Style", "0..1", "", true, "", 1},
        {AX_RelationAssociation, "Shape", "Layer", "", "", false},
        {AX_RelationComposition, "Group", "Shape", "1..*"},
        {AX_RelationAssociation, "Group", "Group", "1..n", "parent"},
        {AX_RelationGeneralization, "Circle", "Shape", "", "", true, "virtual"},
        {AX_RelationRealization, "Circle", "Drawable"},
        {AX_RelationDependency, "Circle", "Style"},
        {AX_RelationAssociation, "Stack", "Point", "*", "points", true, "", 3},
    };
    return {classes, lines};
}

std::vector<AX_GeneClass> ManagedDiagram()
{
    const FixtureDiagram diagram = ManagedDiagramTables();
    return BuildDiagram(diagram.classes, diagram.lines);
}

FixtureDiagram ManagedDiagramTables()
{
    std::vector<FixtureClass> classes = {
        {"Shape", "+ count : int = 5 {static}\n# origin : Point\n- ratio : double = 1.5 {frozen}\nsize : int",
         "+ Shape()\n+ Shape(x : int, y : int = 0)\n+ draw() {abstract}\n+ move(int, dy : int)\n"
         "+ area() : double\n+ next() : int {static, synchronized}\nreset()\n# grow(by : double)\n- check() : int",
         "", "", "A shape that can be drawn.", true},
        {"Point", "+ x : int = 0"},
        {"Circle", "- radius : double", "+ draw() {override}\n+ paint(canvas : int)"},
        {"Drawable", "", "+ paint(canvas : int) {abstract}", "", "interface"},
        {"Layer", "", "+ ~Layer()"},
        {"Style", "+ width : int = 1"},
        {"Group"},
        {"Stack", "- top : int", "+ push(item : int)", "T"},
    };
    // Unlike the Shapes tables, Circle's generalization has no stereotype here, and the lines add
    // a Group-to-Point composition. There is no Stack-to-Point line.
    std::vector<FixtureLine> lines = {
        {AX_RelationComposition, "Shape", "Point", "1", "center"},
        {AX_RelationComposition, "Shape", "Point", "1..5", "corners"},
        {AX_RelationAggregation, "Shape", "Group", "0..*", "", true, "", 2},
        {AX_RelationAssociation, "Shape", "Style", "0..1", "", true, "", 1},
        {AX_RelationAssociation, "Shape", "Layer", "", "", false},
        {AX_RelationComposition, "Group", "Shape", "1..*"},
        {AX_RelationAssociation, "Group", "Group", "1..n", "parent"},
        {AX_RelationComposition, "Group", "Point", "1..3", "box"},
        {AX_RelationGeneralization, "Circle", "Shape"},
        {AX_RelationRealization, "Circle", "Drawable"},
        {AX_RelationDependency, "Circle", "Style"},
    };
    return {classes, lines};
}

void SetUpConfig(AX_ConfigHandler& config, const std::string& folder)
{
    // TZ is set and tzset is called before anything formats a time. Local time in this process is
    // then UTC, so banners built from kFixtureTime do not depend on the machine's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    // Both the project folder and the source folder point at the test's folder, so output paths
    // resolve inside it.
    config.projDir = wxString::FromUTF8(folder);
    config.sourceDir = wxString::FromUTF8(folder);
    config.userName = "tester";
    config.company = "Acme";
    config.cppExt = "";
}
