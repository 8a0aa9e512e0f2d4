// Branch, fork and swimlane on a canvas: sizes, attachment points, handles, line ends and their pictures.
#include "nodes/NodeTestSupport.h"

#include "shapes/OutputMode.h"
#include "shapes/activity/BranchShape.h"
#include "shapes/activity/ForkShape.h"
#include "shapes/activity/SwimlaneShape.h"

#include "shapelib/shape/ControlPoint.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{

class ActivityCanvasTest : public NodeCanvasTest
{
protected:
    // (x offset, y offset, type) of the shape's handles once it is selected.
    std::vector<std::tuple<double, double, int>> HandlesOf(wxShape& shape)
    {
        wxClientDC dc(canvas);
        canvas->PrepareDC(dc);
        shape.Select(true, &dc);
        std::vector<std::tuple<double, double, int>> handles;
        for (const auto& handle : shape.GetControlPoints())
        {
            handles.emplace_back(handle->GetX() - shape.GetX(), handle->GetY() - shape.GetY(), handle->m_type);
            EXPECT_EQ(handle->m_xoffset, handle->GetX() - shape.GetX());
        }
        shape.Select(false, &dc);
        return handles;
    }

    // The size and centre that a handle drag from the handle to (x, y) ends with.
    static std::array<double, 4> SizingEnd(wxShape& shape, wxControlPoint& handle, double x, double y)
    {
        shape.OnSizingBeginDragLeft(&handle, handle.GetX(), handle.GetY());
        shape.OnSizingDragLeft(&handle, true, x, y);
        std::array<double, 4> end{};
        oglGetSizingEnd(&end[0], &end[1], &end[2], &end[3]);
        shape.GetCanvas()->GetOutlineOverlay().Clear();
        shape.GetCanvas()->ReleaseMouseIfHeld();
        return end;
    }
};

// Records the drags that reach it in front of a shape.
class DragRecorder : public wxShapeEvtHandler
{
public:
    using wxShapeEvtHandler::wxShapeEvtHandler;
    void OnBeginDragLeft(double x, double y, int, int) override { calls.push_back({'b', x, y}); }
    void OnDragLeft(bool, double x, double y, int, int) override { calls.push_back({'d', x, y}); }
    void OnEndDragLeft(double x, double y, int, int) override { calls.push_back({'e', x, y}); }
    std::vector<std::tuple<char, double, double>> calls;
};

std::map<int, std::pair<double, double>> PointsById(wxShape& shape)
{
    std::map<int, std::pair<double, double>> points;
    for (const wxAttachmentPoint& point : shape.GetAttachments())
        points[point.m_id] = {point.m_x, point.m_y};
    return points;
}

} // namespace

// A branch stays a square of at least 40, whatever it is sized to, and grows
// about its centre from either kind of handle.
TEST_F(ActivityCanvasTest, BranchIsASquareOfAtLeastForty)
{
    const struct
    {
        double w, h, side;
    } sizes[] = {{120, 80, 80}, {30, 30, 40}, {55.7, 90, 55}, {80, 39.9, 40}};
    for (const auto& s : sizes)
    {
        AX_BranchShape branch;
        branch.SetSize(s.w, s.h);
        double w = 0, h = 0;
        branch.GetBoundingBoxMin(&w, &h);
        EXPECT_EQ(w, s.side) << s.w << " x " << s.h;
        EXPECT_EQ(h, s.side) << s.w << " x " << s.h;
    }
    auto* branch = PlaceShape(new AX_BranchShape);
    EXPECT_EQ(HandlesOf(*branch), (std::vector<std::tuple<double, double, int>>{{0, -29, CONTROL_POINT_VERTICAL},
                                                                                {0, 29, CONTROL_POINT_VERTICAL},
                                                                                {29, 0, CONTROL_POINT_HORIZONTAL},
                                                                                {-29, 0, CONTROL_POINT_HORIZONTAL}}));
    wxClientDC dc(canvas);
    branch->Select(true, &dc);
    // The right handle dragged 60 right of the centre: 120 wide, as high.
    const auto end = SizingEnd(*branch, *branch->GetControlPoints()[2], 260, 170);
    EXPECT_EQ(end, (std::array<double, 4>{120, 120, 200, 150}));
    branch->Select(false, &dc);
    double x = 0, y = 0;
    ASSERT_TRUE(branch->GetPerimeterPoint(200, 150, 0, 150, &x, &y));
    EXPECT_NEAR(x, 175, 1e-9);
    EXPECT_NEAR(y, 150, 1e-9);
}

// A fork's ten points spread along its length and follow it; a fork is
// stretched only along its length and keeps its thickness of 6.
TEST_F(ActivityCanvasTest, ForkPointsAndStretching)
{
    AX_ForkShape initial;
    std::vector<double> offsets;
    for (const auto& [id, at] : PointsById(initial))
        offsets.push_back(at.first);
    EXPECT_EQ(offsets, (std::vector<double>{-68, 68, -61, 61, -54, 54, -47, 47, -40, 40}));

    AX_ForkShape horizontal;
    horizontal.SetSize(200, 50);
    auto points = PointsById(horizontal);
    EXPECT_EQ(points[1], std::make_pair(-98.0, 0.0));
    EXPECT_EQ(points[2], std::make_pair(98.0, 0.0));
    EXPECT_EQ(points[9], std::make_pair(-58.0, 0.0));
    EXPECT_EQ(points[10], std::make_pair(58.0, 0.0));

    auto* vertical = PlaceShape(new AX_ForkShape(AX_ForkShape::Vertical), 300, 200);
    vertical->SetSize(80, 100);
    double w = 0, h = 0;
    vertical->GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 6.0);
    EXPECT_EQ(h, 100.0);
    EXPECT_EQ(PointsById(*vertical)[1], std::make_pair(0.0, -48.0));
    EXPECT_EQ(HandlesOf(*vertical), (std::vector<std::tuple<double, double, int>>{{0, -54, CONTROL_POINT_VERTICAL},
                                                                                  {0, 54, CONTROL_POINT_VERTICAL}}));
    // The bottom handle dragged down and aside: the top stays, the width too.
    wxClientDC dc(canvas);
    vertical->Select(true, &dc);
    const auto end = SizingEnd(*vertical, *vertical->GetControlPoints()[1], 340, 290);
    EXPECT_EQ(end, (std::array<double, 4>{6, 140, 300, 220}));
    vertical->Select(false, &dc);
    double x = 0, y = 0;
    ASSERT_TRUE(vertical->GetPerimeterPoint(300, 200, 400, 200, &x, &y));
    EXPECT_NEAR(x, 303, 1e-9);
}

// A swimlane keeps its height and size wherever it goes; its handle, 9 right
// of the bar and 13 below its top, moves it as a drag of the shape would.
TEST_F(ActivityCanvasTest, SwimlaneKeepsItsPlaceAndMovesByItsHandle)
{
    auto* lane = PlaceShape(new AX_SwimlaneShape, 150, 300);
    wxClientDC dc(canvas);
    canvas->PrepareDC(dc);
    lane->Move(dc, 180, 420, false);
    EXPECT_EQ(lane->GetX(), 180);
    EXPECT_EQ(lane->GetY(), 5000);
    lane->SetSize(40, 40);
    double w = 0, h = 0;
    lane->GetBoundingBoxMin(&w, &h);
    EXPECT_EQ(w, 6.0);
    EXPECT_EQ(h, 10000.0);
    EXPECT_EQ(HandlesOf(*lane), (std::vector<std::tuple<double, double, int>>{{9, -4987, CONTROL_POINT_HORIZONTAL}}));

    auto* recorder = new DragRecorder(lane, lane);
    lane->SetEventHandler(recorder);
    lane->Select(true, &dc);
    wxControlPoint* handle = lane->GetControlPoints()[0].get();
    EXPECT_EQ(handle->GetY(), 13);
    handle->GetEventHandler()->OnBeginDragLeft(189, 13, 0, 0);
    handle->GetEventHandler()->OnDragLeft(true, 220, 40, 0, 0);
    handle->GetEventHandler()->OnEndDragLeft(230, 40, 0, 0);
    lane->Select(false, &dc);
    lane->SetEventHandler(lane);
    EXPECT_EQ(recorder->calls,
              (std::vector<std::tuple<char, double, double>>{{'b', 189, 13}, {'d', 220, 40}, {'e', 230, 40}}));
    delete recorder;
}

// The three shapes drawn: a filled diamond, black bars, and a grey swimlane
// down the whole picture, or only down to the output height in output mode.
TEST_F(ActivityCanvasTest, PictureOfBranchForksAndSwimlane)
{
    AX_BranchShape branch;
    branch.SetPosition(60, 60);
    AX_ForkShape fork;
    fork.SetPosition(200, 40);
    AX_ForkShape join(AX_ForkShape::Vertical);
    join.SetPosition(300, 100);
    AX_SwimlaneShape lane;
    lane.SetX(360);
    for (wxShape* shape : std::initializer_list<wxShape*>{&branch, &fork, &join, &lane})
        shape->Show(true);
    auto draw = [&] {
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            for (wxShape* shape : std::initializer_list<wxShape*>{&lane, &branch, &fork, &join})
                shape->Draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage screen = draw();
    Keep(screen, "activity-shapes");
    EXPECT_TRUE(IsFill(screen, 60, 60));
    EXPECT_TRUE(IsWhite(screen, 60 - 27, 60));
    // The outline at the left corner, smoothed by the toolkit.
    EXPECT_FALSE(IsWhite(screen, 60 - 25, 60) || IsFill(screen, 60 - 25, 60));
    EXPECT_TRUE(IsDark(screen, 200, 40));
    EXPECT_TRUE(IsDark(screen, 200 + 68, 41));
    EXPECT_TRUE(IsWhite(screen, 200, 45));
    EXPECT_TRUE(IsDark(screen, 300, 100 - 68));
    const wxColour grey = wxGREY_BRUSH->GetColour();
    EXPECT_EQ(screen.GetRed(360, 250), grey.Red());
    EXPECT_EQ(screen.GetGreen(360, 5), grey.Green());

    const double height = AX_SwimlaneOutputHeight;
    AX_SwimlaneOutputHeight = 150.0;
    AX_DashStyle = AX_DashStyleOutput;
    const wxImage output = draw();
    AX_DashStyle = AX_DashStyleScreen;
    AX_SwimlaneOutputHeight = height;
    Keep(output, "activity-shapes-output");
    EXPECT_EQ(output.GetRed(360, 140), grey.Red());
    EXPECT_TRUE(IsWhite(output, 360, 160));
}
