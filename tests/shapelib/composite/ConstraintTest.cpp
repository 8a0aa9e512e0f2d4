// Layout constraints: where each type places its shapes, spreading and
// packing along an axis, the half-unit tolerance and the type table.
#include "shapelib/OglStartup.h"
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/composite/Constraint.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
// The changed field is the return value expected from the first Evaluate call.
struct PlacementCase
{
    int type;
    double x, y; // expected centre of the constrained shape
    bool changed;
};

// Constraining shape 100 x 60 at (200, 100); constrained 20 x 10 at the
// origin; spacing (5, 3).
const PlacementCase placementCases[] = {
    {gyCONSTRAINT_CENTRED_VERTICALLY, 0, 100, true},
    {gyCONSTRAINT_CENTRED_HORIZONTALLY, 200, 0, true},
    {gyCONSTRAINT_CENTRED_BOTH, 200, 100, true},
    {gyCONSTRAINT_LEFT_OF, 135, 0, true},
    {gyCONSTRAINT_RIGHT_OF, 265, 0, true},
    {gyCONSTRAINT_ABOVE, 0, 62, true},
    {gyCONSTRAINT_BELOW, 0, 138, true},
    {gyCONSTRAINT_ALIGNED_TOP, 0, 78, true},
    {gyCONSTRAINT_ALIGNED_BOTTOM, 0, 122, true},
    {gyCONSTRAINT_ALIGNED_LEFT, 165, 0, true},
    {gyCONSTRAINT_ALIGNED_RIGHT, 235, 0, true},
    {gyCONSTRAINT_MIDALIGNED_TOP, 0, 70, true},
    {gyCONSTRAINT_MIDALIGNED_BOTTOM, 0, 130, true},
    {gyCONSTRAINT_MIDALIGNED_LEFT, 150, 0, true},
    {gyCONSTRAINT_MIDALIGNED_RIGHT, 250, 0, true},
    {0, 0, 0, false},
    {16, 0, 0, false},
};

// Keeps the listed test names stable (the default prints the raw bytes).
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << "type " << c.type;
}

// Parameterised fixture with no state of its own. Each PlacementCase builds its own shapes in the
// test body.
class ConstraintPlacement : public ::testing::TestWithParam<PlacementCase>
{};

// Unlike the composite helper, this returns an owning pointer. The constraint only refers to these
// shapes, so they must outlive it.
std::unique_ptr<wxRectangleShape> Rect(double w, double h, double x, double y)
{
    auto shape = std::make_unique<wxRectangleShape>(w, h);
    shape->SetX(x);
    shape->SetY(y);
    return shape;
}
} // namespace

// The constraining shape's edges are 150 and 250 across, and 70 and 130 down. The constrained
// shape's half-sizes are 10 and 5. For example, LEFT_OF gives 150 - 5 - 10 = 135, BELOW gives 130
// + 3 + 5 = 138, and ALIGNED_TOP gives 70 + 3 + 5 = 78. The MIDALIGNED types put the centre on the
// edge itself, as in 70 for the top. Types 0 and 16 move nothing.
TEST_P(ConstraintPlacement, PlacesTheShapeAndLeavesTheConstrainingOne)
{
    const PlacementCase& c = GetParam();
    auto constraining = Rect(100, 60, 200, 100);
    auto shape = Rect(20, 10, 0, 0);
    // The constraint is built from raw pointers. Both shapes are declared earlier, so they are
    // destroyed after it.
    wxOGLConstraint constraint(c.type, constraining.get(), {shape.get()});
    constraint.SetSpacing(5, 3);
    EXPECT_EQ(constraint.Evaluate(), c.changed);
    EXPECT_DOUBLE_EQ(shape->GetX(), c.x);
    EXPECT_DOUBLE_EQ(shape->GetY(), c.y);
    // Evaluate must move only the constrained shapes. The constraining shape keeps its place and
    // size.
    EXPECT_DOUBLE_EQ(constraining->GetX(), 200);
    EXPECT_DOUBLE_EQ(constraining->GetY(), 100);
    EXPECT_DOUBLE_EQ(constraining->GetWidth(), 100);
    // A second evaluation finds everything in place.
    EXPECT_FALSE(constraint.Evaluate());
}

// Test names are built from the type number, and each case has a different type, so the names
// gtest requires to be unique do not clash.
INSTANTIATE_TEST_SUITE_P(AllTypes, ConstraintPlacement, ::testing::ValuesIn(placementCases),
                         [](const auto& paramInfo) { return "Type" + std::to_string(paramInfo.param.type); });

TEST(Constraint, CentredRunSpreadsWhenItFitsAndPacksWhenNot)
{
    struct Case
    {
        double ySpacing;
        double expected[3];
    };
    // Three 10-high shapes in a 100-high shape centred at y = 0: spread by
    // (100 - 30) / 4 when they fit; otherwise a 190-high block around 0.
    const Case cases[] = {{5, {-27.5, 0, 27.5}}, {40, {-50, 0, 50}}};
    // With a spacing of 40, the run needs 3 * 10 + 4 * 40 = 190, which is more than 100. The
    // shapes are therefore packed into a block from -95 to 95. The first centre is -95 + 40 + 5 =
    // -50, and each following centre is 50 further down.
    for (const Case& c : cases)
    {
        auto constraining = Rect(50, 100, 0, 0);
        std::vector<std::unique_ptr<wxRectangleShape>> shapes;
        oglConstraintShapeList list;
        for (int i = 0; i < 3; i++)
        {
            // The y of 500 makes every shape move. The x of 7 shows that vertical centring leaves
            // x alone.
            shapes.push_back(Rect(10, 10, 7, 500));
            list.push_back(shapes.back().get());
        }
        wxOGLConstraint constraint(gyCONSTRAINT_CENTRED_VERTICALLY, constraining.get(), list);
        constraint.SetSpacing(0, c.ySpacing);
        EXPECT_TRUE(constraint.Evaluate());
        for (int i = 0; i < 3; i++)
        {
            EXPECT_DOUBLE_EQ(shapes[i]->GetY(), c.expected[i]) << c.ySpacing << " shape " << i;
            EXPECT_DOUBLE_EQ(shapes[i]->GetX(), 7);
        }
    }
}

// LEFT_OF wants x = 135. A distance of 0.4 is within the half-unit tolerance, so Evaluate returns
// false and the shape is not moved.
TEST(Constraint, ShapeWithinHalfAUnitIsNotMoved)
{
    auto constraining = Rect(100, 60, 200, 100);
    auto shape = Rect(20, 10, 135.4, 0);
    wxOGLConstraint constraint(gyCONSTRAINT_LEFT_OF, constraining.get(), {shape.get()});
    constraint.SetSpacing(5, 3);
    EXPECT_FALSE(constraint.Evaluate());
    EXPECT_DOUBLE_EQ(shape->GetX(), 135.4);
}

// The null entry in the constrained list is dropped by the constructor, leaving one shape. With no
// constraining shape, Evaluate moves nothing.
TEST(Constraint, WithoutConstrainingShapeNothingMoves)
{
    auto shape = Rect(20, 10, 3, 4);
    wxOGLConstraint constraint(gyCONSTRAINT_CENTRED_BOTH, nullptr, {shape.get(), nullptr});
    EXPECT_EQ(constraint.GetConstrainedObjects().size(), 1u);
    EXPECT_FALSE(constraint.Evaluate());
    EXPECT_DOUBLE_EQ(shape->GetX(), 3);
}

// A default-constructed constraint has type 0 and an empty name. The typed constructor sets the
// name to "noname" and leaves the id at 0; the composite's AddConstraint is what hands out ids.
// Creation by class name only works because the class is registered for wx dynamic creation.
TEST(Constraint, DefaultsOfTheTwoConstructions)
{
    wxOGLConstraint empty;
    EXPECT_EQ(empty.GetConstraintType(), 0);
    EXPECT_EQ(empty.GetConstraintName(), "");
    auto shape = Rect(1, 1, 0, 0);
    wxOGLConstraint made(gyCONSTRAINT_BELOW, shape.get(), {});
    EXPECT_EQ(made.GetConstraintName(), "noname");
    EXPECT_EQ(made.GetConstraintId(), 0);
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxOGLConstraint"));
    EXPECT_TRUE(dynamic_cast<wxOGLConstraint*>(byName.get()));
}

// The table is a global map keyed by constraint type, with 15 entries, the first of which is
// "Centre vertically". Calling wxOGLInitialize again keeps the existing entries, so the pointer is
// unchanged. Cleanup resets the table to null. The test rebuilds it at the end, because later
// tests rely on it existing.
TEST(Constraint, TypeTableLivesFromInitializeToCleanUp)
{
    ASSERT_TRUE(wxOGLConstraintTypes);
    ASSERT_EQ(wxOGLConstraintTypes->size(), 15u);
    EXPECT_EQ(wxOGLConstraintTypes->begin()->second->m_name, "Centre vertically");
    const wxOGLConstraintType& last = *wxOGLConstraintTypes->at(gyCONSTRAINT_MIDALIGNED_RIGHT);
    EXPECT_EQ(last.m_name, "Right-midaligned");
    EXPECT_EQ(last.m_phrase, "centred on the right of");
    wxOGLConstraintType* before = wxOGLConstraintTypes->at(1).get();
    wxOGLInitialize();
    EXPECT_EQ(wxOGLConstraintTypes->at(1).get(), before);
    OGLCleanUpConstraintTypes();
    EXPECT_FALSE(wxOGLConstraintTypes);
    OGLInitializeConstraintTypes();
    EXPECT_EQ(wxOGLConstraintTypes->size(), 15u);
}
