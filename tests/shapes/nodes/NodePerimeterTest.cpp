// Where lines end on each node outline: a table of exact cases.
#include "shapes/nodes/ActorShape.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/ComponentShape.h"
#include "shapes/nodes/NoteShape.h"
#include "shapes/nodes/PackageShape.h"
#include "shapes/nodes/StateShape.h"
#include "shapes/nodes/SystemBoundaryShape.h"
#include "shapes/nodes/UseCaseShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// A shape of the given size centred on (0, 0), off any canvas.
template <class Shape>
std::function<wxShape*()> Sized(double width, double height, std::function<void(Shape&)> setUp = nullptr)
{
    // The lambda captures width, height and setUp by value, and each call builds a new shape.
    // setUp runs before SetSize, so the table's size is applied after any state type or icon mode
    // is set.
    return [=] {
        auto* shape = new Shape;
        if (setUp)
            setUp(*shape);
        shape->SetSize(width, height);
        return shape;
    };
}

// Gives a set-up step that sets a state shape's type; by the table's labels, 1 is initial, 3 final
// and 5 an action state.
std::function<void(AX_StateShape&)> OfType(int type)
{
    return [type](AX_StateShape& state) { state.SetStateType(type); };
}

// One table row: a label for failure messages, a maker of a fresh shape centred on (0, 0), the far
// end the line heads toward, and the end point expected on the outline.
struct PerimeterCase
{
    const char* what;
    std::function<wxShape*()> make;
    double towardX, towardY; // the line's far end
    double endX, endY;
};

// Each shape is asked where a line from its centre (0, 0) toward the far end meets its outline,
// and the answer must lie within 1e-3 of the expected point in x and in y.
TEST(NodePerimeter, LinesEndOnTheOutline)
{
    // Several ends can be traced by hand. On the tab, the line toward (31, -100) reaches the top
    // at y = -24 when x = 31 * 24 / 100 = 7.44. The 20 x 20 interface circle has radius 10, so
    // toward (100, 100) the end is 10 / sqrt(2), about 7.07107, on each axis. A component is 62
    // wide, which gives 31 at its right edge, but between the lugs the line ends at -23, 8 inside
    // the half width.
    const PerimeterCase cases[] = {
        {"component, between the lugs", Sized<AX_ComponentShape>(62, 48), -200, 0, -23, 0},
        {"component, on the upper lug", Sized<AX_ComponentShape>(62, 48), -62, -16, -31, -8 - 8.0 * 8.0 / 39.0},
        {"component, on the lower lug", Sized<AX_ComponentShape>(62, 48), -62, 16, -31, 8 + 8.0 * 8.0 / 39.0},
        {"component, right edge", Sized<AX_ComponentShape>(62, 48), 200, 0, 31, 0},
        {"package, beside the tab", Sized<AX_PackageShape>(62, 48), 100, -100, 24, -11},
        {"package, on the tab", Sized<AX_PackageShape>(62, 48), 31, -100, 7.44, -24},
        {"package, bottom", Sized<AX_PackageShape>(62, 48), 0, 100, 0, 24},
        {"state, rounded corner", Sized<AX_StateShape>(46, 28), -100, -100, -19.71519, -11.40987},
        {"state, side", Sized<AX_StateShape>(46, 28), 200, 0, 23, 0},
        {"action state, wider corner", Sized<AX_StateShape>(46, 28, OfType(5)), -100, -100, -18.42257, -10.35447},
        {"initial state, circle", Sized<AX_StateShape>(15, 15, OfType(1)), 100, 0, 7.5, 0},
        {"final state, circle", Sized<AX_StateShape>(18, 18, OfType(3)), 0, -50, 0, -9},
        {"class box", Sized<AX_ClassShape>(80, 60), 0, 100, 0, 30},
        {"interface icon, circle",
         [] {
             auto* shape = new AX_ClassShape("interface", true);
             shape->SetSize(20, 20);
             return shape;
         },
         100, 100, 7.07107, 7.07107},
        {"actor figure, ellipse", Sized<AX_ActorShape>(34, 47), 100, 0, 17, 0},
        {"actor box", Sized<AX_ActorShape>(34, 37, [](AX_ActorShape& a) { a.SetIconMode(false); }), 0, 100, 0, 18.5},
        {"use case, ellipse", Sized<AX_UseCaseShape>(60, 40), 0, -100, 0, -20},
        {"system boundary, frame", Sized<AX_SystemBoundaryShape>(296, 200), 1000, 0, 148, 0},
        {"note, box", Sized<AX_NoteShape>(64, 40), -100, 0, -32, 0},
    };
    for (const PerimeterCase& c : cases)
    {
        // The unique_ptr frees each case's shape at the end of its pass.
        std::unique_ptr<wxShape> shape(c.make());
        double x = 0, y = 0;
        EXPECT_TRUE(shape->GetPerimeterPoint(0, 0, c.towardX, c.towardY, &x, &y)) << c.what;
        EXPECT_NEAR(x, c.endX, 1e-3) << c.what;
        EXPECT_NEAR(y, c.endY, 1e-3) << c.what;
    }
}

} // namespace
