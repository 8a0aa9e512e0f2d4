// Held lines: a shape that moves while its lines are held places them once, when the hold ends.
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/LinkHold.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace
{
// Counts the placements of the line it stands in front of.
class PlacementCounter : public wxShapeEvtHandler
{
public:
    explicit PlacementCounter(wxLineShape& line) : wxShapeEvtHandler(&line, &line) {}
    void OnMoveLink(wxDC& dc, bool moveControlPoints) override
    {
        ++placements;
        wxShapeEvtHandler::OnMoveLink(dc, moveControlPoints);
    }
    int placements = 0;
};
} // namespace

TEST(LinkHold, AHeldShapePlacesItsLinesOnceWhenReleased)
{
    wxRectangleShape from(10, 10), to(10, 10);
    from.SetX(100);
    from.SetY(100);
    to.SetX(300);
    to.SetY(100);
    wxLineShape line;
    line.MakeLineControlPoints(2);
    from.AddLine(&line, &to);
    PlacementCounter counter(line);
    line.SetEventHandler(&counter);
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    {
        oglLinkHold hold(nullptr);
        hold.Add(from);
        hold.Add(from);
        for (double y : {200.0, 300.0, 400.0})
            from.Move(dc, 100, y, false);
        EXPECT_EQ(counter.placements, 0);
    }
    EXPECT_EQ(counter.placements, 1);
    // The line starts at the shape's edge where the shape now stands.
    EXPECT_NEAR(line.GetLineControlPoints().front().y, 400, 5);
    // Released, the shape places its lines at every move again.
    from.Move(dc, 100, 100, false);
    EXPECT_EQ(counter.placements, 2);
    line.SetEventHandler(&line);
}
