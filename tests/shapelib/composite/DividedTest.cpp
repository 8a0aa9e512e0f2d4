// The divided shape: band layout and drawing, attachments at band ends, band
// handles and their drags, the clause keys and the control-key click.
#include "shapelib/composite/DividedShape.h"
#include "shapelib/shape/OglCreation.h"

#include "model/clause/Expr.h"
#include "model/support/Prompt.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <memory>

namespace
{
// A shape of the given height, 60 wide, centred at (50, 50), with one band
// per proportion.
std::unique_ptr<wxDividedShape> Divided(std::vector<double> proportions, double height)
{
    // The final SetSize runs after every region has been added, so the band layout sees all of
    // them.
    auto shape = std::make_unique<wxDividedShape>(60, height);
    shape->SetX(50);
    shape->SetY(50);
    int n = 0;
    for (double p : proportions)
    {
        auto* region = new wxShapeRegion();
        region->SetName(wxString::Format("band%d", n++));
        region->SetProportions(0.0, p);
        shape->AddRegion(region);
    }
    shape->SetSize(60, height);
    return shape;
}

// Returns the region heights in band order, top first.
std::vector<double> Heights(const wxDividedShape& shape)
{
    std::vector<double> heights;
    for (const auto& region : shape.GetRegions())
        heights.push_back(region->GetHeight());
    return heights;
}

// Region y is an offset from the shape's centre, so the shape's y is added to get page positions.
std::vector<double> Centres(const wxDividedShape& shape)
{
    std::vector<double> centres;
    for (const auto& region : shape.GetRegions())
        centres.push_back(shape.GetY() + region->GetY());
    return centres;
}

// Skips every control point that is not a band handle. The resize handles are excluded that way,
// leaving one y per band boundary.
std::vector<double> HandleYs(wxDividedShape& shape)
{
    std::vector<double> ys;
    for (const auto& point : shape.GetControlPoints())
    {
        if (point->IsKindOf(CLASSINFO(wxDividedShapeControlPoint)))
            ys.push_back(shape.GetY() + point->m_yoffset);
    }
    return ys;
}

// Whether the pixel row y of the drawn contents holds a separator.
bool SeparatorAt(wxDividedShape& shape, int y)
{
    // The DC is scoped so the bitmap is released from it before ConvertToImage reads it. Column 50
    // is the shape's centre column, and a red value below 128 on white means a line was drawn
    // there.
    wxBitmap bitmap(100, 100);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        shape.OnDrawContents(dc);
    }
    return bitmap.ConvertToImage().GetRed(50, y) < 128;
}
} // namespace

// In the first case, 90 is split into three 30s on 5..95, giving centres 20, 50 and 80 and
// boundaries 35 and 65. In the third case, the second band starts at 50 and is drawn only to the
// shape's bottom at 100, so its centre is 75 even though its region height is 75.
TEST(Divided, BandsShareTheHeightByTheirProportions)
{
    struct Case
    {
        std::vector<double> proportions;
        double height;
        std::vector<double> heights, centres, handles, separators;
    };
    const Case cases[] = {
        // Equal shares for proportions of 0 or less.
        {{-1, -1, -1}, 90, {30, 30, 30}, {20, 50, 80}, {35, 65}, {35, 65}},
        {{0, 0.5}, 100, {50, 50}, {25, 75}, {50}, {50}},
        // The second band is cut at the bottom; its region keeps its share.
        {{0.5, 0.75}, 100, {50, 75}, {25, 75}, {50}, {50}},
    };
    for (const Case& c : cases)
    {
        auto shape = Divided(c.proportions, c.height);
        EXPECT_EQ(Heights(*shape), c.heights);
        EXPECT_EQ(Centres(*shape), c.centres);
        shape->MakeControlPoints();
        EXPECT_EQ(HandleYs(*shape), c.handles);
        for (double y : c.separators)
            EXPECT_TRUE(SeparatorAt(*shape, static_cast<int>(y))) << y;
        // Row 40 lies inside a band in every case. This shows that separators are not drawn on
        // every row.
        EXPECT_FALSE(SeparatorAt(*shape, 40));
    }
}

// Attachments run top (0), the right ends of each band from the top (1, 2), bottom (3), then the
// left ends from the bottom (4, 5). With spacing on and a count of 2, points sit at thirds. For
// example, nth 1 on the top edge 20..80 gives 20 + 40 = 60, and nth 1 on the first band's left end
// 20..50 gives 40.
TEST(Divided, AttachmentsAtTopBottomAndBandEnds)
{
    struct Case
    {
        int attachment, nth, count;
        bool spaced;
        double x, y;
    };
    // Two bands on a 60 x 60 shape at (50, 50): 20..50 and 50..80.
    const Case cases[] = {
        {0, 0, 1, false, 50, 20}, {1, 0, 1, false, 80, 35}, {2, 0, 1, false, 80, 65},
        {3, 0, 1, false, 50, 80}, {4, 0, 1, false, 20, 65}, {5, 0, 1, false, 20, 35},
        {0, 1, 2, true, 60, 20},  {5, 1, 2, true, 20, 40},  {2, 0, 2, true, 80, 60},
    };
    auto shape = Divided({-1, -1}, 60);
    shape->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    EXPECT_EQ(shape->GetNumberOfAttachments(), 6);
    for (const Case& c : cases)
    {
        shape->SetSpaceAttachments(c.spaced);
        double x = 0, y = 0;
        EXPECT_TRUE(shape->GetAttachmentPosition(c.attachment, &x, &y, c.nth, c.count));
        EXPECT_DOUBLE_EQ(x, c.x) << c.attachment << " " << c.nth;
        EXPECT_DOUBLE_EQ(y, c.y) << c.attachment << " " << c.nth;
    }
    EXPECT_FALSE(shape->BandAttachmentIsValid(-1));
    EXPECT_TRUE(shape->BandAttachmentIsValid(5));
    EXPECT_FALSE(shape->BandAttachmentIsValid(6));
    // Adding an attachment with id 9 makes id 9 valid. The count then reads 10, one more than the
    // highest id.
    shape->GetAttachments().emplace_back(9, 0.0, 0.0);
    EXPECT_TRUE(shape->BandAttachmentIsValid(9));
    EXPECT_EQ(shape->GetNumberOfAttachments(), 10);
}

// A drag to 50 turns 5..35..65 into 5..50..65, giving heights 45 and 15. A drag to 6 gives 1 and
// 59. A drag onto the band's own top (5), onto the next band's bottom (65), or outside the shape
// leaves all three bands at 30.
TEST(Divided, DraggingABandHandleMovesOnlyThatBoundary)
{
    struct Case
    {
        double to;
        std::vector<double> heights;
    };
    // Three bands of 30 on 5..95; the first handle sits at 35.
    const Case cases[] = {
        {50, {45, 15, 30}},  {6, {1, 59, 30}}, {5, {30, 30, 30}}, // onto the band's own top
        {65, {30, 30, 30}},                                       // onto the next band's bottom
        {-20, {30, 30, 30}},
    };
    for (const Case& c : cases)
    {
        auto shape = Divided({-1, -1, -1}, 90);
        shape->GetRegion(1)->SetText("kept");
        shape->MakeControlPoints();
        auto* handle = dynamic_cast<wxDividedShapeControlPoint*>(shape->GetControlPoints().front().get());
        ASSERT_TRUE(handle);
        ASSERT_EQ(handle->regionId, 0);
        // The drag starts at the handle's own position, which is 35 on the shape's centre column.
        handle->OnBeginDragLeft(50, 35);
        handle->OnDragLeft(true, 50, c.to);
        handle->OnEndDragLeft(50, c.to);
        const std::vector<double> heights = Heights(*shape);
        ASSERT_EQ(heights.size(), 3u);
        for (size_t i = 0; i < 3; i++)
            EXPECT_NEAR(heights[i], c.heights[i], 1e-9) << c.to << " band " << i;
        // Only accepted drags are checked further. The handle must end where it was dropped, and
        // band 1 must still have formatted text from "kept" after the bands are resized.
        if (c.heights[0] != 30)
        {
            EXPECT_DOUBLE_EQ(shape->GetY() + handle->m_yoffset, c.to);
            EXPECT_FALSE(shape->GetRegion(1)->GetFormattedText().empty());
        }
    }
}

TEST(Divided, BandsTravelAsRegionKeys)
{
    auto shape = Divided({0.25, 0.75}, 80);
    shape->SetId(3);
    wxExpr clause(wxString("shape"));
    shape->WriteAttributes(&clause);
    std::vector<wxString> keys;
    // Item 0 of the clause is skipped; the key of each attribute is read from item 1 of that
    // attribute.
    for (size_t i = 1; i < clause.Number(); i++)
        keys.push_back(clause.Nth(i)->Nth(1)->WordValue());
    // The regions are written last before the geometry keys, numbered from 1, each with its text.
    const std::vector<wxString> tail(keys.end() - 8, keys.end());
    EXPECT_EQ(tail, (std::vector<wxString>{"region1", "text1", "region2", "text2", "x", "y", "width", "height"}));

    // Reading through the class-name factory must restore both regions, the second region's 0.75
    // proportion and the region names. A later SetSize to a height of 80 then splits it into 0.25
    // * 80 = 20 and 0.75 * 80 = 60.
    std::unique_ptr<wxShape> read(oglCreateByClassName<wxShape>("wxDividedShape", CLASSINFO(wxShape)));
    ASSERT_TRUE(read);
    read->ReadAttributes(&clause);
    auto& divided = static_cast<wxDividedShape&>(*read);
    ASSERT_EQ(divided.GetNumberOfTextRegions(), 2);
    double px = 0, py = 0;
    divided.GetRegion(1)->GetProportion(&px, &py);
    EXPECT_DOUBLE_EQ(py, 0.75);
    EXPECT_EQ(divided.GetRegionName(1), "band1");
    divided.SetSize(60, 80);
    EXPECT_EQ(Heights(divided), (std::vector<double>{20, 60}));

    // A clause holding only the type gives a shape with no regions. Such a shape makes no band
    // handles and no other control points.
    wxExpr empty(wxString("shape"));
    empty.AddAttributeValueString("type", "wxDividedShape");
    wxDividedShape none;
    none.ReadAttributes(&empty);
    EXPECT_EQ(none.GetNumberOfTextRegions(), 0);
    none.SetSize(10, 10);
    none.MakeControlPoints();
    EXPECT_TRUE(none.GetControlPoints().empty());
}

TEST(Divided, ControlRightClickReportsUnfinishedRegionEditing)
{
    // For the duration of the scope, the scoped prompt routes messages into prompt.told, so the
    // test can see what the click reports.
    TestPrompt prompt;
    AX_ScopedPrompt scoped(prompt);
    auto shape = Divided({-1}, 20);
    // A click with no key flags reports nothing. With key flags 2 it reports that region editing
    // is unimplemented.
    shape->OnRightClick(50, 50, 0);
    EXPECT_TRUE(prompt.told.empty());
    shape->OnRightClick(50, 50, 2);
    EXPECT_EQ(prompt.told, std::vector<wxString>{"OGL: EditRegions() is unimplemented."});
    std::unique_ptr<wxObject> handle(wxCreateDynamicObject("wxDividedShapeControlPoint"));
    EXPECT_TRUE(dynamic_cast<wxDividedShapeControlPoint*>(handle.get()));
}
