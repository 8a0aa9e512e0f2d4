// Composites, divisions and constraints in diagram files: exact keys, save
// and reload without loss, and damaged files.
#include "ShapelibTestSupport.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/composite/DivisionShape.h"

#include "model/clause/ExprDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <cctype>
#include <ostream>
#include <string>

namespace
{
// The keys after the rectangle's own, which end with "height".
std::vector<wxString> OwnKeys(const wxExpr& clause)
{
    // KeysOf lists a clause's attribute names in written order; when "height" is absent, every key
    // is returned.
    std::vector<wxString> keys = KeysOf(clause);
    auto height = std::find(keys.begin(), keys.end(), "height");
    // With keys {…, "height", "children"}, only {"children"} is returned.
    return std::vector<wxString>(height == keys.end() ? keys.begin() : height + 1, keys.end());
}

wxRectangleShape* AddRect(wxCompositeShape& composite, double x)
{
    // The rectangle is 10 by 10 at the given x; the composite takes it through AddChild and
    // deletes it with itself.
    auto* shape = new wxRectangleShape(10, 10);
    shape->SetX(x);
    composite.AddChild(shape);
    return shape;
}

// An expression with its kinds visible: integers bare, reals with one
// decimal, strings quoted, lists bracketed.
wxString Describe(const wxExpr* expr)
{
    // A missing attribute shows as "null" in the failure message instead of crashing.
    if (!expr)
        return "null";
    switch (expr->Type())
    {
    // A list holding integer 4, real 2.5 and string "a" reads [4 2.5 "a"].
    case wxExprInteger: return wxString::Format("%ld", expr->IntegerValue());
    case wxExprReal: return wxString::Format("%.1f", expr->RealValue());
    case wxExprString: return "\"" + expr->StringValue() + "\"";
    case wxExprWord: return expr->WordValue();
    // Lists leave the switch and are formatted below, each element described in turn.
    case wxExprList: break;
    }
    wxString text = "[";
    for (size_t i = 0; i < expr->Number(); i++)
        text += (i ? " " : "") + Describe(expr->Nth(i));
    return text + "]";
}

// Collects the texts of the messages logged while it is installed.
class LogCollector : public wxLog
{
public:
    // The collector becomes the active log target and remembers the one it replaced; the
    // destructor puts that one back, so collectors must end in reverse order of creation.
    LogCollector() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCollector() override { wxLog::SetActiveTarget(m_previous); }
    wxString texts;

protected:
    // The level is ignored; every message text is kept.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { texts += msg + "\n"; }

private:
    wxLog* m_previous;
};

// Composites nested in another are skipped, so in the damaged cases the result is the top-level
// composite the file lists first, or null when there is none.
wxCompositeShape* FirstComposite(wxDiagram& diagram)
{
    for (wxShape* shape : diagram.GetShapeList())
    {
        if (auto* composite = dynamic_cast<wxCompositeShape*>(shape); composite && !shape->GetParent())
            return composite;
    }
    return nullptr;
}
} // namespace

TEST(CompositeFile, CompositeWritesConstraintsAndChildrenButNoDivisionsKey)
{
    wxCompositeShape composite;
    wxRectangleShape* a = AddRect(composite, 0);
    wxRectangleShape* b = AddRect(composite, 20);
    wxRectangleShape* c = AddRect(composite, 40);
    // Constraints and children are written as ids, so ids are assigned before anything is written.
    composite.AssignNewIds();
    wxOGLConstraint* first = composite.AddConstraint(gyCONSTRAINT_LEFT_OF, a, oglConstraintShapeList{b, c});
    first->SetSpacing(5, 2.5);
    composite.AddConstraint(gyCONSTRAINT_BELOW, b, c);

    wxExpr clause(wxString("shape"));
    composite.WriteAttributes(&clause);
    // Constraints are numbered from 1 in the order they were added and come before children.
    EXPECT_EQ(OwnKeys(clause), (std::vector<wxString>{"constraint1", "constraint2", "children"}));
    // The constraint list holds its type, its name ("noname" when none was set), its own id, the x
    // and y spacing as reals, the constraining id and a list of constrained ids.
    EXPECT_EQ(Describe(clause.AttributeValue("constraint1")),
              wxString::Format("[4 \"noname\" %ld 5.0 2.5 %ld [%ld %ld]]", first->GetConstraintId(), a->GetId(),
                               b->GetId(), c->GetId()));
    EXPECT_EQ(Describe(clause.AttributeValue("children")),
              wxString::Format("[%ld %ld %ld]", a->GetId(), b->GetId(), c->GetId()));

    wxCompositeShape empty;
    wxExpr emptyClause(wxString("shape"));
    empty.WriteAttributes(&emptyClause);
    // A composite without children still writes children, as an empty list.
    EXPECT_EQ(OwnKeys(emptyClause), std::vector<wxString>{"children"});
    EXPECT_EQ(emptyClause.AttributeValue("children")->Number(), 0u);
}

TEST(CompositeFile, DivisionWritesSidesThenItsPenNames)
{
    wxCompositeShape composite;
    composite.SetSize(100, 60, false);
    composite.MakeContainer();
    wxDivisionShape* top = composite.GetDivisions()[0];
    // Dividing the top division adds a second one below it, whose top side is the first.
    top->Divide(wxVERTICAL);
    composite.AssignNewIds();
    wxDivisionShape* bottom = composite.GetDivisions()[1];
    bottom->SetLeftSideColour("RED");
    bottom->SetTopSideStyle("Dot");

    wxExpr clause(wxString("shape"));
    bottom->WriteAttributes(&clause);
    // The bottom division's only neighbour is above it, so top_side is its only side key. Colour
    // and style keys are written for the left and top sides, each of which had only one property
    // set.
    EXPECT_EQ(OwnKeys(clause), (std::vector<wxString>{"children", "top_side", "handle_side", "left_colour",
                                                      "top_colour", "left_style", "top_style"}));
    EXPECT_EQ(clause.AttributeValue("top_side")->IntegerValue(), top->GetId());
    EXPECT_EQ(clause.AttributeValue("handle_side")->IntegerValue(), DIVISION_SIDE_TOP);

    wxDivisionShape read;
    // A division read on its own, outside any diagram, has no shapes to resolve side ids against.
    read.ReadAttributes(&clause);
    EXPECT_EQ(read.GetLeftSideColour(), "RED");
    EXPECT_EQ(read.GetTopSideStyle(), "Dot");
    EXPECT_EQ(read.GetHandleSide(), DIVISION_SIDE_TOP);
    EXPECT_EQ(read.GetTopSide(), nullptr); // sides are linked by the diagram
}

// Saving, loading and saving again must give identical bytes, which shows nothing was lost or
// reordered.
TEST(CompositeFile, SaveLoadSaveKeepsConstraintsAndDivisionsExactly)
{
    TempDir dir;
    {
        wxDiagram diagram;
        auto* composite = new wxCompositeShape();
        composite->SetSize(120, 80, true);
        wxRectangleShape* a = AddRect(*composite, -20);
        wxRectangleShape* b = AddRect(*composite, 30);
        composite->MakeContainer();
        composite->GetDivisions()[0]->Divide(wxHORIZONTAL);
        composite->AssignNewIds();
        wxOGLConstraint* constraint = composite->AddConstraint(gyCONSTRAINT_RIGHT_OF, a, b);
        constraint->SetConstraintName("kept");
        constraint->SetSpacing(4, 0);
        diagram.AddShape(composite);
        ASSERT_TRUE(diagram.SaveFile(dir.File("first.dia")));
        // Shapes are deleted while their diagram is still in scope.
        diagram.DeleteAllShapes();
    }
    wxDiagram loaded;
    ASSERT_TRUE(loaded.LoadFile(dir.File("first.dia")));
    wxCompositeShape* composite = FirstComposite(loaded);
    ASSERT_TRUE(composite);
    ASSERT_EQ(composite->GetConstraints().size(), 1u);
    const wxOGLConstraint& constraint = *composite->GetConstraints()[0];
    EXPECT_EQ(constraint.GetConstraintName(), "kept");
    // Children keep their order through the file, so a stays first and b second.
    EXPECT_EQ(constraint.GetConstrainingObject(), composite->GetChildren()[0]);
    EXPECT_EQ(constraint.GetConstrainedObjects(), oglConstraintShapeList{composite->GetChildren()[1]});
    ASSERT_EQ(composite->GetDivisions().size(), 2u);
    // The diagram relinks the sides after loading: the left division's right side is the right
    // division.
    EXPECT_EQ(composite->GetDivisions()[0]->GetRightSide(), composite->GetDivisions()[1]);
    EXPECT_EQ(composite->GetDivisions()[1]->GetLeftSide(), composite->GetDivisions()[0]);

    ASSERT_TRUE(loaded.SaveFile(dir.File("second.dia")));
    EXPECT_EQ(ReadFileBytes(dir.File("first.dia")), ReadFileBytes(dir.File("second.dia")));
    loaded.DeleteAllShapes();
}

namespace
{
// One damaged file, with the constraint and division counts expected on the first top-level
// composite after loading.
struct DamagedCase
{
    const char* name;
    const char* text;
    size_t constraints; // of the first composite
    size_t divisions;
};

// A composite (1) with two rectangle children (2, 3) and a top-level rectangle (9).
#define COMPOSITE_HEAD "shape(type = \"wxCompositeShape\", id = 1, x = 0.0, y = 0.0, width = 100.0, height = 100.0"
// Rectangle 9 has no parent, so a constraint naming it refers to a shape outside the composite.
#define CHILDREN                                                                                                       \
    "shape(type = \"wxRectangleShape\", id = 2, parent = 1, width = 10.0, height = 10.0).\n"                           \
    "shape(type = \"wxRectangleShape\", id = 3, parent = 1, width = 10.0, height = 10.0).\n"                           \
    "shape(type = \"wxRectangleShape\", id = 9, width = 10.0, height = 10.0).\n"

// Real numbers in place of integer ids are accepted. A list naming an unknown or outside shape,
// too short a list, or texts in place of numbers drops that constraint. A constraint1 that is not
// a list is skipped while constraint2 survives. A repeated division id gives one division, and a
// file with only a parentless division has no composite at all.
const DamagedCase damagedCases[] = {
    {"sound", COMPOSITE_HEAD ", constraint1 = [4, \"a\", 7, 1.0, 2.0, 2, [3]]).\n" CHILDREN, 1, 0},
    {"ids as reals", COMPOSITE_HEAD ", constraint1 = [4.0, \"a\", 7.0, 1, 2, 2.0, [3.0]]).\n" CHILDREN, 1, 0},
    {"missing constrained", COMPOSITE_HEAD ", constraint1 = [4, \"a\", 7, 1.0, 2.0, 2, [3, 99]]).\n" CHILDREN, 0, 0},
    {"missing constraining", COMPOSITE_HEAD ", constraint1 = [4, \"a\", 7, 1.0, 2.0, 98, [3]]).\n" CHILDREN, 0, 0},
    {"shape outside the composite", COMPOSITE_HEAD ", constraint1 = [4, \"a\", 7, 1.0, 2.0, 9, [3]]).\n" CHILDREN, 0,
     0},
    {"too short", COMPOSITE_HEAD ", constraint1 = [4]).\n" CHILDREN, 0, 0},
    {"not a list", COMPOSITE_HEAD ", constraint1 = \"x\", constraint2 = [5, \"b\", 8, 0.0, 0.0, 3, [2]]).\n" CHILDREN,
     1, 0},
    {"texts for numbers", COMPOSITE_HEAD ", constraint1 = [\"4\", 5, \"7\", \"1\", [], \"2\", 3]).\n" CHILDREN, 0, 0},
    {"no constrained list", COMPOSITE_HEAD ", constraint1 = [4, \"a\", 7, 1.0, 2.0, 2]).\n" CHILDREN, 1, 0},
    {"divisions naming non-divisions", COMPOSITE_HEAD ", divisions = [2, 9, 77, \"x\"]).\n" CHILDREN, 0, 0},
    {"division of another composite",
     COMPOSITE_HEAD ", divisions = [5]).\n" CHILDREN "shape(type = \"wxCompositeShape\", id = 4).\n"
                    "shape(type = \"wxDivisionShape\", id = 5, parent = 4, left_side = 2, top_side = 5).\n",
     0, 0},
    {"division sides naming rectangles",
     COMPOSITE_HEAD
     ", divisions = [5, 5]).\n" CHILDREN
     "shape(type = \"wxDivisionShape\", id = 5, parent = 1, left_side = 2, right_side = 9, handle_side = 99).\n",
     0, 1},
    {"division without parent",
     "shape(type = \"wxDivisionShape\", id = 5, handle_side = 3, bottom_side = 5, width = -4.0).\n", 0, 0},
};

// Keeps the listed test names stable (the default prints addresses).
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedCompositeFile : public ::testing::TestWithParam<DamagedCase>
{};
} // namespace

TEST_P(DamagedCompositeFile, LoadsSkipsWhatIsBrokenAndSaves)
{
    const DamagedCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("in.dia"), c.text));
    LogCollector log;
    wxDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(dir.File("in.dia"))) << c.name;
    // The "division without parent" case has no composite, so this block is skipped.
    if (wxCompositeShape* composite = FirstComposite(diagram))
    {
        EXPECT_EQ(composite->GetConstraints().size(), c.constraints) << c.name;
        EXPECT_EQ(composite->GetDivisions().size(), c.divisions) << c.name;
        composite->Recompute();
        for (wxDivisionShape* division : composite->GetDivisions())
        {
            // No surviving division has a usable right neighbour; right_side = 9 names a
            // rectangle.
            EXPECT_EQ(division->GetRightSide(), nullptr) << c.name;
            division->MakeControlPoints();
            division->ResetControlPoints();
        }
    }
    // Divisions with or without a usable parent: every operation stays safe.
    for (wxShape* shape : oglShapeList(diagram.GetShapeList()))
    {
        if (auto* division = dynamic_cast<wxDivisionShape*>(shape))
        {
            division->ResizeAdjoining(DIVISION_SIDE_BOTTOM, 3.0, false);
            // Dividing succeeds exactly when the division has a parent composite.
            EXPECT_EQ(division->Divide(wxVERTICAL), division->GetParentComposite() != nullptr) << c.name;
        }
    }
    // The repaired diagram must save and load again with the same constraint count.
    EXPECT_TRUE(diagram.SaveFile(dir.File("out.dia"))) << c.name;
    wxDiagram again;
    EXPECT_TRUE(again.LoadFile(dir.File("out.dia"))) << c.name;
    if (wxCompositeShape* composite = FirstComposite(again))
    {
        EXPECT_EQ(composite->GetConstraints().size(), c.constraints) << c.name;
    }
    // Only cases that had a constraint1 list and lost their constraints must log a message naming
    // that key.
    if (c.constraints == 0 && std::string(c.text).find("constraint1 = [") != std::string::npos)
    {
        EXPECT_TRUE(log.texts.Contains("constraint1")) << c.name;
    }
    // Both diagrams are emptied before they go out of scope; again is declared later, so it is
    // destroyed first.
    again.DeleteAllShapes();
    diagram.DeleteAllShapes();
}

// Test names may hold only letters, digits and underscores, so "ids as reals" becomes
// "ids_as_reals".
INSTANTIATE_TEST_SUITE_P(Files, DamagedCompositeFile, ::testing::ValuesIn(damagedCases), [](const auto& fileCase) {
    std::string name;
    for (const char* c = fileCase.param.name; *c; c++)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(CompositeFile, ChildlessCompositeKeepsItsSizeThroughRecompute)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("in.dia"),
                               "shape(type = \"wxCompositeShape\", id = 1, x = 5.0, y = 6.0, width = 50.0, "
                               "height = 40.0, children = []).\n"));
    wxDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(dir.File("in.dia")));
    wxCompositeShape* composite = FirstComposite(diagram);
    ASSERT_TRUE(composite);
    // The copy never joins a diagram; the unique_ptr deletes it. It must keep the loaded 50 by 40
    // at x 5 and not shrink to fit the absent children.
    std::unique_ptr<wxShape> copy(composite->CreateNewCopy());
    auto* recomputed = dynamic_cast<wxCompositeShape*>(copy.get());
    EXPECT_DOUBLE_EQ(recomputed->GetWidth(), 50);
    EXPECT_DOUBLE_EQ(recomputed->GetHeight(), 40);
    EXPECT_DOUBLE_EQ(recomputed->GetX(), 5);
    diagram.DeleteAllShapes();
}
