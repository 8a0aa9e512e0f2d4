// A damaged diagram whose coordinates are huge (1e+300 and -1e+300): it
// loads, draws into a bitmap and saves again without undefined behaviour (the
// sanitizer build checks every conversion to device coordinates).
#include "ShapelibTestSupport.h"
#include "shape/ShapeClassChecks.h"

#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/PolygonShape.h"
#include "shapelib/basic/TextShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/DividedShape.h"
#include "shapelib/drawn/DrawnShape.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
template <class T>
T* Place(wxDiagram& diagram, std::unique_ptr<T> shape, double x, double y, long id)
{
    shape->SetX(x);
    shape->SetY(y);
    shape->SetId(id);
    shape->Show(true);
    shape->AddText("text");
    T* placed = shape.release();
    diagram.AddShape(placed);
    return placed;
}

// One shape of each drawing kind, a bent line with an arrowhead between two of
// them; every coordinate has a fraction, so the file writes it as a real.
void Populate(wxDiagram& diagram)
{
    auto* a = Place(diagram, std::make_unique<wxRectangleShape>(40.5, 30.5), 10.5, 20.5, 1);
    auto* b = Place(diagram, std::make_unique<wxEllipseShape>(40.5, 30.5), 200.5, 20.5, 2);
    Place(diagram, std::make_unique<wxCircleShape>(20.5), 60.5, 90.5, 3);
    Place(diagram, std::make_unique<wxTextShape>(50.5, 20.5), 120.5, 140.5, 4);
    Place(diagram, std::make_unique<wxDividedShape>(60.5, 80.5), 240.5, 160.5, 5);
    auto polygon = std::make_unique<wxPolygonShape>();
    polygon->Create({wxRealPoint(-10.5, -5.5), wxRealPoint(12.5, -4.5), wxRealPoint(2.5, 9.5)});
    Place(diagram, std::move(polygon), 30.5, 180.5, 6);
    auto drawn = std::make_unique<wxDrawnShape>();
    drawn->DrawLine(wxPoint(-10, -10), wxPoint(10, 10));
    drawn->DrawEllipse(wxRect(-8, -6, 16, 12));
    drawn->CalculateSize();
    Place(diagram, std::move(drawn), 300.5, 60.5, 7);
    auto* line = Connect(*a, *b, 0, 0, 3).release();
    line->EditLineControlPoints()[1] = wxRealPoint(100.5, 60.5);
    line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10.5);
    line->SetId(8);
    diagram.AddShape(line);
}

TEST(HugeCoordinates, DamagedDiagramLoadsDrawsAndSaves)
{
    TempDir dir;
    const std::string path = dir.File("d.diag"), damaged = dir.File("damaged.diag");
    {
        OwningDiagram diagram;
        Populate(diagram);
        ASSERT_TRUE(diagram.SaveFile(path));
    }
    const std::string text = WithHugeReals(ReadFileText(path));
    ASSERT_NE(text.find("1e+300"), std::string::npos);
    std::ofstream(damaged, std::ios::binary) << text;

    OwningDiagram loaded;
    loaded.LoadFile(damaged);        // may report damage; must not crash
    EXPECT_EQ(loaded.GetCount(), 8); // every shape and the line are kept
    ScratchDC scratch;
    loaded.Redraw(scratch.dc);
    for (wxShape* shape : loaded.GetShapeList())
    {
        shape->Select(true, &scratch.dc); // handles at huge places too
        shape->Draw(scratch.dc);
        shape->Select(false, &scratch.dc);
    }
    EXPECT_TRUE(loaded.SaveFile(dir.File("again.diag")));
}

} // namespace
