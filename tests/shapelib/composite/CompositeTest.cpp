// Composite shapes: layout by constraints, fitting and scaling children,
// children and constraint bookkeeping, copying, moving and dragging.
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/composite/DivisionShape.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

namespace
{
// Allocates the rectangle on the heap and hands it to AddChild; the caller keeps only a raw
// pointer. The tests delete a child themselves only after RemoveChild, so a child still attached
// is left to the composite.
wxRectangleShape* AddRect(wxCompositeShape& composite, double w, double h, double x, double y)
{
    auto* shape = new wxRectangleShape(w, h);
    shape->SetX(x);
    shape->SetY(y);
    composite.AddChild(shape);
    return shape;
}

// A 100 x 100 composite at the origin with one 20 x 10 child at (25, 25).
struct OneChild
{
    // The composite sits at the origin, so the child spans 15..35 across and 20..30 down. SetSize
    // is called with recursion off here, although there are no children yet to scale anyway.
    OneChild()
    {
        composite.SetSize(100, 100, false);
        child = AddRect(composite, 20, 10, 25, 25);
    }
    wxCompositeShape composite;
    wxRectangleShape* child;
};

// Counts calls to Constrain so tests can see how many passes Recompute makes before it stops. The
// base behaviour is still run, so layout results are unchanged.
class CountingComposite : public wxCompositeShape
{
public:
    bool Constrain() override
    {
        calls++;
        return wxCompositeShape::Constrain();
    }
    int calls = 0;
};
} // namespace

// Each case is checked against SetSize(200, 50, true) on a composite whose previous size is
// oldWidth x 100. With an old width of 100, the x factor is 2: centre 25 becomes 50 and width 20
// becomes 40. The y factor is 0.5: centre 25 becomes 12.5 and height 10 becomes 5. An old width of
// 0.5 is treated as 1, so the factor is 200: 25 becomes 5000 and 20 becomes 4000.
TEST(Composite, SetSizeScalesChildrenAboutTheCentre)
{
    struct Case
    {
        double oldWidth;
        bool fixedWidth;
        double x, w; // expected child centre x and width
    };
    const Case cases[] = {
        {100, false, 50, 40},     // width doubled
        {100, true, 50, 20},      // fixed width kept, position still scaled
        {0.5, false, 5000, 4000}, // an old width below 1 counts as 1
    };
    for (const Case& c : cases)
    {
        OneChild f;
        // Only the width is replaced, so SetSize sees the old size as oldWidth x 100. That gives
        // the y factor of 0.5 in every case.
        f.composite.SetWidth(c.oldWidth);
        // The first flag fixes only the width. The expected x of 50 shows that the child's
        // position is scaled even when its width is held.
        f.child->SetFixedSize(c.fixedWidth, false);
        f.composite.SetSize(200, 50, true);
        EXPECT_DOUBLE_EQ(f.child->GetX(), c.x) << c.oldWidth << c.fixedWidth;
        EXPECT_DOUBLE_EQ(f.child->GetWidth(), c.w);
        EXPECT_DOUBLE_EQ(f.child->GetY(), 12.5);
        EXPECT_DOUBLE_EQ(f.child->GetHeight(), 5);
        EXPECT_TRUE(f.child->IsShown());
    }
}

// With recursion off, only the composite changes size. The child keeps its centre at 25 and its
// width of 20.
TEST(Composite, SetSizeWithoutRecursionLeavesChildren)
{
    OneChild f;
    f.composite.SetSize(300, 300, false);
    EXPECT_DOUBLE_EQ(f.composite.GetWidth(), 300);
    EXPECT_DOUBLE_EQ(f.child->GetX(), 25);
    EXPECT_DOUBLE_EQ(f.child->GetWidth(), 20);
}

// With no children, CalculateSize keeps both the size and the centre. The second half gives the
// fitted box. One child spans -10..10 and -5..5; the other spans 95..105 and 35..65. That makes
// width 115 and height 70, centred at ((-10 + 105) / 2, (-5 + 65) / 2) = (47.5, 30), with no
// margin added.
TEST(Composite, CalculateSizeFitsChildrenAndKeepsSizeWithoutThem)
{
    wxCompositeShape composite;
    composite.SetSize(50, 40, false);
    composite.SetX(7);
    composite.CalculateSize();
    EXPECT_DOUBLE_EQ(composite.GetWidth(), 50);
    EXPECT_DOUBLE_EQ(composite.GetHeight(), 40);
    EXPECT_DOUBLE_EQ(composite.GetX(), 7);

    AddRect(composite, 20, 10, 0, 0);
    AddRect(composite, 10, 30, 100, 50);
    composite.CalculateSize();
    EXPECT_DOUBLE_EQ(composite.GetWidth(), 115);
    EXPECT_DOUBLE_EQ(composite.GetHeight(), 70);
    EXPECT_DOUBLE_EQ(composite.GetX(), 47.5);
    EXPECT_DOUBLE_EQ(composite.GetY(), 30);
}

// The expected x of 25 is base's right edge (20) plus half of right's width (5). The expected y of
// -15 is base's top (-20) plus half of right's height. No gap is expected, so the composite's
// constraints carry zero spacing here. The composite then spans -20..30, giving width 50. The two
// Constrain calls are one pass that moves the shape and one that finds nothing left to move.
TEST(Composite, RecomputePlacesChildrenUntilSettled)
{
    CountingComposite composite;
    wxRectangleShape* base = AddRect(composite, 40, 40, 0, 0);
    wxRectangleShape* right = AddRect(composite, 10, 10, 300, 300);
    composite.AddConstraint(gyCONSTRAINT_RIGHT_OF, base, right);
    composite.AddConstraint(gyCONSTRAINT_ALIGNED_TOP, base, right);
    EXPECT_TRUE(composite.Recompute());
    EXPECT_EQ(composite.calls, 2);
    EXPECT_DOUBLE_EQ(right->GetX(), 25);
    EXPECT_DOUBLE_EQ(right->GetY(), -15);
    EXPECT_DOUBLE_EQ(composite.GetWidth(), 50);
}

// Two mutual RIGHT_OF constraints can never both hold. Recompute stops after exactly 500 Constrain
// calls and returns false.
TEST(Composite, RecomputeGivesUpAfter500Passes)
{
    CountingComposite composite;
    wxRectangleShape* a = AddRect(composite, 10, 10, 0, 0);
    wxRectangleShape* b = AddRect(composite, 10, 10, 0, 0);
    // Each pushes the other further right forever.
    composite.AddConstraint(gyCONSTRAINT_RIGHT_OF, a, b);
    composite.AddConstraint(gyCONSTRAINT_RIGHT_OF, b, a);
    EXPECT_FALSE(composite.Recompute());
    EXPECT_EQ(composite.calls, 500);
}

// AddConstraint is expected to give each constraint a nonzero id that differs from every other.
TEST(Composite, ConstraintBookkeepingFollowsChildren)
{
    wxCompositeShape composite;
    wxRectangleShape* a = AddRect(composite, 10, 10, 0, 0);
    wxRectangleShape* b = AddRect(composite, 10, 10, 0, 0);
    wxRectangleShape* c = AddRect(composite, 10, 10, 0, 0);
    wxOGLConstraint* first = composite.AddConstraint(gyCONSTRAINT_BELOW, a, oglConstraintShapeList{b, c});
    wxOGLConstraint* second = composite.AddConstraint(gyCONSTRAINT_ABOVE, b, c);
    EXPECT_NE(first->GetConstraintId(), 0);
    EXPECT_NE(first->GetConstraintId(), second->GetConstraintId());

    // A constrained child leaves the list; the constraining child takes its constraint with it.
    composite.RemoveChild(c);
    EXPECT_EQ(first->GetConstrainedObjects(), oglConstraintShapeList{b});
    // Removing a, the constraining shape of first, is expected to delete first from the composite
    // entirely and clear a's parent. The caller then owns a and c, which is why both are deleted
    // by hand.
    composite.RemoveChild(a);
    ASSERT_EQ(composite.GetConstraints().size(), 1u);
    EXPECT_EQ(composite.GetConstraints()[0].get(), second);
    EXPECT_EQ(a->GetParent(), nullptr);
    delete a;
    delete c;

    // b is the constraining shape of second, the last constraint left, so the list ends up empty.
    composite.DeleteConstraintsInvolvingChild(b);
    EXPECT_TRUE(composite.GetConstraints().empty());
}

// FindConstraint is expected to look inside child composites and to report the composite holding
// the match through the out pointer. An id no constraint has yields nullptr.
TEST(Composite, FindConstraintSearchesNestedComposites)
{
    wxCompositeShape outer;
    auto* inner = new wxCompositeShape();
    outer.AddChild(inner);
    wxRectangleShape* a = AddRect(*inner, 10, 10, 0, 0);
    wxOGLConstraint* constraint = inner->AddConstraint(gyCONSTRAINT_BELOW, a, a);
    wxCompositeShape* holder = nullptr;
    EXPECT_EQ(outer.FindConstraint(constraint->GetConstraintId(), &holder), constraint);
    EXPECT_EQ(holder, inner);
    EXPECT_EQ(outer.FindConstraint(-5), nullptr);
}

// The children are a and b, followed by the division made by MakeContainer and the one added by
// Divide, four in all. AssignNewIds runs before copying, so the equal ids compared below come from
// the copy carrying the source ids over.
TEST(Composite, CopyMapsChildrenConstraintsAndDivisionSides)
{
    wxCompositeShape source;
    source.SetSize(100, 60, false);
    wxRectangleShape* a = AddRect(source, 10, 10, 0, 0);
    wxRectangleShape* b = AddRect(source, 10, 10, 30, 0);
    wxOGLConstraint* constraint = source.AddConstraint(gyCONSTRAINT_LEFT_OF, a, b);
    constraint->SetSpacing(2, 3);
    constraint->SetConstraintName("pair");
    source.MakeContainer();
    ASSERT_TRUE(source.GetDivisions()[0]->Divide(wxVERTICAL));
    source.AssignNewIds();

    // The unique_ptr owns the copy. The dynamic_cast checks that CreateNewCopy keeps the composite
    // type.
    std::unique_ptr<wxShape> made(source.CreateNewCopy());
    auto* copy = dynamic_cast<wxCompositeShape*>(made.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetChildren().size(), 4u);
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_NE(copy->GetChildren()[i], source.GetChildren()[i]);
        EXPECT_EQ(copy->GetChildren()[i]->GetId(), source.GetChildren()[i]->GetId());
        EXPECT_EQ(copy->GetChildren()[i]->GetParent(), copy);
    }
    ASSERT_EQ(copy->GetConstraints().size(), 1u);
    // The copied constraint must point at the copy's own children at the same indices, not at the
    // source's children. Its id, name and spacing carry over unchanged.
    const wxOGLConstraint& copied = *copy->GetConstraints()[0];
    EXPECT_EQ(copied.GetConstrainingObject(), copy->GetChildren()[0]);
    EXPECT_EQ(copied.GetConstrainedObjects(), oglConstraintShapeList{copy->GetChildren()[1]});
    EXPECT_EQ(copied.GetConstraintId(), constraint->GetConstraintId());
    EXPECT_EQ(copied.GetConstraintName(), "pair");
    EXPECT_DOUBLE_EQ(copied.GetYSpacing(), 3);

    // Division links must be remapped to the copied divisions. The lower one keeps its handle on
    // the shared top side.
    ASSERT_EQ(copy->GetDivisions().size(), 2u);
    wxDivisionShape* top = copy->GetDivisions()[0];
    wxDivisionShape* bottom = copy->GetDivisions()[1];
    EXPECT_EQ(top->GetBottomSide(), bottom);
    EXPECT_EQ(bottom->GetTopSide(), top);
    EXPECT_EQ(bottom->GetHandleSide(), DIVISION_SIDE_TOP);
}

// The 1 x 1 memory DC is only a surface for Move to draw on. Move puts the composite at (10, -5)
// and shifts the child by the same amount, from (25, 25) to (35, 20).
TEST(Composite, MovingAndDraggingCarryTheChildren)
{
    OneChild f;
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    f.composite.Move(dc, 10, -5, false);
    EXPECT_DOUBLE_EQ(f.child->GetX(), 35);
    EXPECT_DOUBLE_EQ(f.child->GetY(), 20);

    // Only the start and end points of the drag count: the offset is (120 - 100, 130 - 100) = (20,
    // 30). The composite goes from (10, -5) to (30, 25), and the child goes from (35, 20) to (55,
    // 50). The intermediate OnDragLeft point does not change the result.
    f.composite.OnBeginDragLeft(100, 100);
    f.composite.OnDragLeft(true, 110, 100);
    f.composite.OnEndDragLeft(120, 130);
    EXPECT_DOUBLE_EQ(f.composite.GetX(), 30);
    EXPECT_DOUBLE_EQ(f.composite.GetY(), 25);
    EXPECT_DOUBLE_EQ(f.child->GetX(), 55);
    EXPECT_DOUBLE_EQ(f.child->GetY(), 50);
}

namespace
{
// Replaces the right-click handling with a counter, so a test can see which division received the
// click.
class RightClickedDivision : public wxDivisionShape
{
public:
    void OnRightClick(double, double, int, int) override { clicks++; }
    int clicks = 0;
};
} // namespace

// Both divisions are 50 x 50 at the default position, so both contain (0, 0). A click without key
// flags reaches neither. With KEY_CTRL only the first division counts the click, which shows the
// search stops at the first hit.
TEST(Composite, ControlRightClickGoesToTheFirstDivisionHit)
{
    wxCompositeShape composite;
    RightClickedDivision* divisions[2];
    for (auto*& division : divisions)
    {
        division = new RightClickedDivision();
        division->SetSize(50, 50);
        composite.GetDivisions().push_back(division);
        composite.AddChild(division);
    }
    composite.OnRightClick(0, 0, 0);
    EXPECT_EQ(divisions[0]->clicks, 0);
    composite.OnRightClick(0, 0, KEY_CTRL);
    EXPECT_EQ(divisions[0]->clicks, 1);
    EXPECT_EQ(divisions[1]->clicks, 0);
}
