// The diagram's spatial index: after every kind of edit it finds exactly what
// testing every listed shape finds, in list order, and a view painted through
// it is the same picture as one that draws every shape.
#include "ShapelibTestSupport.h"

#include "shapelib/basic/EllipseShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/shape/ShapeRegion.h"

#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Every shape made by a test; the diagram only lists them. A composite owns
// its children, which are therefore not kept here.
struct Pool
{
    std::vector<std::unique_ptr<wxShape>> shapes;
    std::vector<wxShape*> nodes;
    std::vector<wxLineShape*> lines;
    std::vector<wxShape*> children;
    wxCompositeShape* composite = nullptr;

    template <class T>
    T* Keep(std::unique_ptr<T> shape)
    {
        T* raw = shape.get();
        shapes.push_back(std::move(shape));
        return raw;
    }
};

std::vector<wxShape*> EveryShapeIn(wxDiagram& diagram, const wxRect2DDouble& area)
{
    std::vector<wxShape*> found;
    for (wxShape* shape : diagram.GetShapeList())
        if (oglMayShow(*shape, area))
            found.push_back(shape);
    return found;
}

// A labelled line from a to b; the label sits off the line by offset.
wxLineShape* AddLine(wxDiagram& diagram, Pool& pool, wxShape& a, wxShape& b, double offset)
{
    wxLineShape* line = pool.Keep(Connect(a, b));
    PlaceLine(*line);
    ScratchDC scratch;
    line->FormatText(scratch.dc, "label", 0);
    line->GetRegion(0)->SetPosition(0, offset);
    diagram.AddShape(line);
    pool.lines.push_back(line);
    return line;
}

void Populate(wxDiagram& diagram, Pool& pool, std::mt19937& random)
{
    std::uniform_real_distribution<double> place(-200, 1800);
    for (int i = 0; i < 40; i++)
    {
        std::unique_ptr<wxShape> node;
        if (i % 3 == 0)
            node = std::make_unique<wxEllipseShape>(50, 30);
        else
            node = MakeRect(0, 0, 40 + i, 30, i + 1);
        node->SetPosition(place(random), place(random));
        node->Show(true);
        pool.nodes.push_back(pool.Keep(std::move(node)));
        diagram.AddShape(pool.nodes.back());
    }
    for (int i = 0; i + 1 < 40; i += 2)
        AddLine(diagram, pool, *pool.nodes[i], *pool.nodes[i + 1], i % 4 == 0 ? -300.0 : 0.0);
    auto composite = std::make_unique<wxCompositeShape>();
    pool.composite = composite.get();
    diagram.AddShape(pool.Keep(std::move(composite)));
    for (int i = 0; i < 3; i++)
    {
        wxShape* child = MakeRect(100 + 50 * i, 100, 30, 20).release();
        pool.composite->AddChild(child);
        diagram.AddShape(child);
        pool.children.push_back(child);
    }
    pool.composite->CalculateSize();
    pool.composite->Show(true);
}

// One random edit of a kind each edit names; every kind a diagram sees in use.
void Edit(wxDiagram& diagram, Pool& pool, std::mt19937& random, int kind)
{
    ScratchDC scratch;
    std::uniform_real_distribution<double> place(-300, 1900), size(5, 400), unit(0, 1);
    auto pick = [&](auto& list) { return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)]; };
    wxShape* node = pick(pool.nodes);
    wxLineShape* line = pick(pool.lines);
    switch (kind)
    {
    case 0: // a move that drags the node's lines along
        node->Move(scratch.dc, place(random), place(random), false);
        break;
    case 1: node->SetSize(size(random), size(random)); break;
    case 2: // a line point written directly
        if (line->GetLineControlPoints().size() > 2)
            line->EditLineControlPoints()[1] = wxRealPoint(place(random), place(random));
        break;
    case 3: line->InsertLineControlPoint(nullptr); break;
    case 4: // the label moves away from its line, or grows
        line->GetRegion(0)->SetPosition(place(random) / 2, place(random) / 2);
        line->GetRegion(0)->SetSize(size(random), size(random) / 4);
        break;
    case 5: // taken off the list and listed again elsewhere
        diagram.RemoveShape(node);
        if (unit(random) < 0.5)
            diagram.InsertShape(node);
        else
            diagram.AddShape(node, pick(diagram.GetShapeList()));
        break;
    case 6: // a child moves out of its composite's box
        pick(pool.children)->SetPosition(place(random), place(random));
        break;
    case 7: // the composite moves with its children
        pool.composite->Move(scratch.dc, place(random), place(random), false);
        break;
    case 8: // a child leaves its composite and joins it again
    {
        wxShape* child = pick(pool.children);
        pool.composite->RemoveChild(child);
        child->SetPosition(place(random), place(random));
        pool.composite->AddChild(child);
        break;
    }
    case 9: // listed twice for a while, as InsertShape allows
        diagram.InsertShape(node);
        break;
    case 10:
        node->SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, static_cast<int>(size(random) / 10)));
        node->SetAttachmentMode(unit(random) < 0.5 ? ATTACHMENT_MODE_BRANCHING : ATTACHMENT_MODE_EDGE);
        node->SetBranchNeckLength(static_cast<int>(size(random)));
        break;
    case 11:
        node->SetShadowMode(1);
        node->SetShadowOffsets(static_cast<int>(size(random)), static_cast<int>(size(random)));
        break;
    case 12: line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, size(random) / 4); break;
    case 13: line->SetEnds(place(random), place(random), place(random), place(random)); break;
    }
}

TEST(ShapeIndexTest, FindsWhatTestingEveryShapeFindsAfterEveryKindOfEdit)
{
    for (unsigned seed : {1u, 2u, 3u})
    {
        std::mt19937 random(seed);
        wxDiagram diagram;
        Pool pool;
        Populate(diagram, pool, random);
        std::uniform_real_distribution<double> corner(-500, 2000), extent(1, 900);
        for (int step = 0; step < 600; step++)
        {
            const int kind = std::uniform_int_distribution<int>(0, 13)(random);
            Edit(diagram, pool, random, kind);
            // A shape listed twice is taken back off within a few edits.
            if (kind != 9 && step % 5 == 0)
                for (wxShape* node : pool.nodes)
                    if (std::count(diagram.GetShapeList().begin(), diagram.GetShapeList().end(), node) > 1)
                    {
                        diagram.RemoveShape(node);
                        diagram.AddShape(node);
                    }
            for (int query = 0; query < 4; query++)
            {
                const wxRect2DDouble area(corner(random), corner(random), extent(random), extent(random));
                std::vector<wxShape*> found;
                diagram.FindShapesIn(area, &found);
                ASSERT_EQ(found, EveryShapeIn(diagram, area))
                    << "seed " << seed << " step " << step << " kind " << kind;
            }
        }
        diagram.RemoveAllShapes();
    }
}

// How far right and down the listed shapes draw, every box looked at.
wxRealPoint EveryShapesReach(wxDiagram& diagram)
{
    wxRealPoint reach(0, 0);
    for (wxShape* shape : diagram.GetShapeList())
    {
        oglDrawingBox box;
        if (oglGetDrawingBox(*shape, &box) && std::isfinite(box.right) && std::isfinite(box.bottom))
            reach = wxRealPoint(std::max(reach.x, box.right), std::max(reach.y, box.bottom));
    }
    return reach;
}

// The reach the index keeps (the scroll range's) is the farthest box after
// every kind of edit: shapes moved out far and back, the farthest shape taken
// off the list for a while, the list emptied and filled again.
TEST(ShapeIndexTest, ReachesAsFarAsEveryShapeAfterEveryKindOfEdit)
{
    for (unsigned seed : {4u, 5u, 6u})
    {
        std::mt19937 random(seed);
        wxDiagram diagram;
        Pool pool;
        Populate(diagram, pool, random);
        std::uniform_real_distribution<double> far(2000, 60000);
        std::vector<wxShape*> off;
        const auto farthest = [&diagram] {
            wxShape* found = nullptr;
            double reach = -1;
            for (wxShape* shape : diagram.GetShapeList())
            {
                oglDrawingBox box;
                if (oglGetDrawingBox(*shape, &box) && std::max(box.right, box.bottom) > reach)
                {
                    reach = std::max(box.right, box.bottom);
                    found = shape;
                }
            }
            return found;
        };
        for (int step = 0; step < 600; step++)
        {
            const int kind = std::uniform_int_distribution<int>(0, 16)(random);
            if (kind <= 13)
                Edit(diagram, pool, random, kind);
            else if (kind == 14) // a node far out
                pool.nodes[static_cast<size_t>(step) % pool.nodes.size()]->SetPosition(far(random), far(random));
            else if (kind == 15 && farthest()) // the farthest shape leaves, for a while
            {
                off.push_back(farthest());
                diagram.RemoveShape(off.back());
            }
            else if (kind == 16 && !off.empty()) // and comes back
            {
                diagram.AddShape(off.back());
                off.pop_back();
            }
            const wxRealPoint kept = diagram.GetDrawingReach();
            const wxRealPoint every = EveryShapesReach(diagram);
            ASSERT_EQ(kept.x, every.x) << "seed " << seed << " step " << step << " kind " << kind;
            ASSERT_EQ(kept.y, every.y) << "seed " << seed << " step " << step << " kind " << kind;
        }
        const oglShapeList listed = diagram.GetShapeList();
        diagram.RemoveAllShapes();
        EXPECT_EQ(diagram.GetDrawingReach(), wxRealPoint(0, 0));
        for (wxShape* shape : listed)
            diagram.AddShape(shape);
        EXPECT_EQ(diagram.GetDrawingReach(), EveryShapesReach(diagram));
        diagram.RemoveAllShapes();
    }
}

// Shapes and lines leaving the list, the list emptied, and a diagram forgotten
// while its shapes live on: none is found again, and the shapes may still be edited.
TEST(ShapeIndexTest, ForgetsWhatLeavesTheList)
{
    auto a = MakeRect(100, 100, 40, 30), b = MakeRect(300, 100, 40, 30);
    const wxRect2DDouble everywhere(-1000, -1000, 3000, 3000);
    std::vector<wxShape*> found;
    {
        wxDiagram diagram;
        diagram.AddShape(a.get());
        diagram.AddShape(b.get());
        diagram.RemoveShape(a.get());
        a->SetX(120);
        diagram.FindShapesIn(everywhere, &found);
        EXPECT_EQ(found, std::vector<wxShape*>{b.get()});
        diagram.RemoveAllShapes();
        b->SetX(320);
        diagram.FindShapesIn(everywhere, &found);
        EXPECT_TRUE(found.empty());
        diagram.AddShape(b.get());
    }
    // The diagram is gone: the shapes report into nothing.
    b->SetPosition(10, 10);
    a->SetPosition(10, 10);
    wxDiagram again;
    again.AddShape(a.get());
    again.FindShapesIn(everywhere, &found);
    EXPECT_EQ(found, std::vector<wxShape*>{a.get()});
    again.RemoveAllShapes();

    // A shape listed by two diagrams reports to both, and to the one left
    // after the other lets it go.
    wxDiagram first, second;
    for (wxDiagram* diagram : {&first, &second})
    {
        diagram->AddShape(b.get());
        diagram->FindShapesIn(everywhere, &found);
    }
    auto findsAt = [&](wxDiagram& diagram, double x, double y) {
        diagram.FindShapesIn(wxRect2DDouble(x - 1, y - 1, 2, 2), &found);
        return found == std::vector<wxShape*>{b.get()};
    };
    b->SetPosition(5000, 5000);
    EXPECT_TRUE(findsAt(first, 5000, 5000));
    EXPECT_TRUE(findsAt(second, 5000, 5000));
    first.RemoveShape(b.get());
    b->SetPosition(-7000, 300);
    EXPECT_FALSE(findsAt(first, -7000, 300));
    EXPECT_TRUE(findsAt(second, -7000, 300));
    first.RemoveAllShapes();
    second.RemoveAllShapes();
}

// More reports between two queries than the log keeps (every shape moved
// several times): the index reads every shape again and still agrees; so does
// an index first asked after its shapes were edited while it was not built.
TEST(ShapeIndexTest, AgreesAfterMoreReportsThanItsLogKeeps)
{
    std::vector<std::unique_ptr<wxShape>> shapes;
    wxDiagram diagram;
    for (int i = 0; i < 3000; i++)
    {
        shapes.push_back(MakeRect(20.0 * (i % 100), 20.0 * (i / 100), 10, 10));
        diagram.AddShape(shapes.back().get());
    }
    const wxRect2DDouble view(0, 0, 400, 300);
    std::vector<wxShape*> found;
    for (int round = 0; round < 2; round++)
    {
        for (int pass = 0; pass < 3; pass++)
            for (size_t i = 0; i < shapes.size(); i++)
                shapes[i]->SetPosition(shapes[i]->GetX() + 7.0 * (i % 3) - 5.0, shapes[i]->GetY() + 3.0);
        diagram.FindShapesIn(view, &found);
        EXPECT_EQ(found, EveryShapeIn(diagram, view)) << "round " << round;
    }
    diagram.RemoveAllShapes();
}

// Has the diagram's index read the box of every shape as it stands.
void ReadEveryBox(wxDiagram& diagram)
{
    std::vector<wxShape*> found;
    diagram.FindShapesIn(wxRect2DDouble(-1e6, -1e6, 2e6, 2e6), &found);
}

// Every way a line's label box changes after the index read it: the line is
// found where the label went, far from its points, and the label's old place
// finds what testing every shape finds. The line runs from (100, 100) to
// (300, 100), its middle label at (200, 400); most changes take the label to
// (200, 1100).
TEST(ShapeIndexTest, FindsALineWhereItsLabelBoxWentAfterEveryKindOfChange)
{
    struct Change
    {
        const char* name;
        std::function<void(wxDiagram&, wxLineShape&)> change;
        wxRect2DDouble newPlace = wxRect2DDouble(195, 1095, 10, 10);
    };
    const wxRect2DDouble oldPlace(195, 395, 10, 10);
    const std::vector<Change> changes = {
        {"offset", [](wxDiagram&, wxLineShape& line) { line.GetRegion(0)->SetPosition(0, 1000); }},
        {"size", [](wxDiagram&, wxLineShape& line) { line.GetRegion(0)->SetSize(40, 2000); }},
        {"assigned",
         [](wxDiagram&, wxLineShape& line) {
             wxShapeRegion moved(*line.GetRegion(0));
             moved.SetPosition(0, 1000);
             *line.GetRegion(0) = moved;
         }},
        {"regions reset, then placed",
         [](wxDiagram&, wxLineShape& line) {
             line.ResetRegions(LINE_LABEL_COUNT);
             line.GetRegion(0)->SetSize(40, 40);
             line.GetRegion(0)->SetPosition(0, 1000);
         }},
        {"regions cleared and read, then one added and placed",
         [](wxDiagram& diagram, wxLineShape& line) {
             line.ClearRegions();
             ReadEveryBox(diagram);
             line.AddRegion(new wxShapeRegion);
             line.GetRegion(0)->SetSize(40, 40);
             line.GetRegion(0)->SetPosition(0, 1000);
         }},
        {"regions cleared and read, then reset and placed",
         [](wxDiagram& diagram, wxLineShape& line) {
             line.ClearRegions();
             ReadEveryBox(diagram);
             line.ResetRegions(LINE_LABEL_COUNT);
             line.GetRegion(0)->SetSize(40, 40);
             line.GetRegion(0)->SetPosition(0, 1000);
         }},
        {"laid out to a longer text",
         [](wxDiagram&, wxLineShape& line) {
             ScratchDC scratch;
             line.GetRegion(0)->SetFormatMode(FORMAT_SIZE_TO_CONTENTS);
             line.FormatText(scratch.dc, wxString('W', 400), 0);
         },
         wxRect2DDouble(695, 395, 10, 10)},
    };
    for (const auto& [name, change, newPlace] : changes)
    {
        auto a = MakeRect(100, 100, 40, 30), b = MakeRect(300, 100, 40, 30);
        auto line = Connect(*a, *b);
        PlaceLine(*line);
        line->GetRegion(0)->SetSize(40, 40);
        line->GetRegion(0)->SetPosition(0, 300);
        wxDiagram diagram;
        for (wxShape* shape :
             {static_cast<wxShape*>(a.get()), static_cast<wxShape*>(b.get()), static_cast<wxShape*>(line.get())})
            diagram.AddShape(shape);
        std::vector<wxShape*> found;
        diagram.FindShapesIn(oldPlace, &found);
        ASSERT_EQ(found, std::vector<wxShape*>{line.get()}) << name;
        diagram.FindShapesIn(newPlace, &found);
        ASSERT_TRUE(found.empty()) << name;

        change(diagram, *line);
        // Holds whatever the font: 400 letters reach well past 500 units on either side.
        ASSERT_EQ(EveryShapeIn(diagram, newPlace), std::vector<wxShape*>{line.get()}) << name;
        diagram.FindShapesIn(newPlace, &found);
        EXPECT_EQ(found, std::vector<wxShape*>{line.get()}) << name;
        diagram.FindShapesIn(oldPlace, &found);
        EXPECT_EQ(found, EveryShapeIn(diagram, oldPlace)) << name;
        diagram.RemoveAllShapes();
    }
}

// Overlapping shapes and lines around a view: a line crossing it with both
// ends outside, a label far from its line, a composite whose child reaches
// into the view from a box outside it, shapes half in.
void BuildScene(wxDiagram& diagram, Pool& pool)
{
    const double spots[][4] = {{120, 100, 140, 90}, {180, 140, 120, 100}, {-30, 200, 120, 60}, {480, 330, 160, 120},
                               {300, -20, 90, 80},  {-200, -200, 60, 60}, {900, 300, 80, 50},  {320, 260, 200, 40},
                               {260, 220, 60, 160}, {700, -100, 80, 60}};
    for (const auto& spot : spots)
    {
        pool.nodes.push_back(pool.Keep(MakeRect(spot[0], spot[1], spot[2], spot[3])));
        pool.nodes.back()->SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(200, 220, 255)));
        diagram.AddShape(pool.nodes.back());
    }
    pool.nodes[1]->SetShadowMode(1);
    AddLine(diagram, pool, *pool.nodes[5], *pool.nodes[6], 0); // crosses the view, both ends outside
    AddLine(diagram, pool, *pool.nodes[0], *pool.nodes[3], 0);
    AddLine(diagram, pool, *pool.nodes[9], *pool.nodes[4], 260); // its label lands in the view
    AddLine(diagram, pool, *pool.nodes[2], *pool.nodes[7], -40);
    auto composite = std::make_unique<wxCompositeShape>();
    pool.composite = composite.get();
    wxShape* child = MakeRect(-150, 420, 40, 40).release();
    child->SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(255, 200, 200)));
    pool.composite->AddChild(child);
    pool.composite->SetPosition(-150, 420);
    pool.composite->Show(true);
    diagram.AddShape(pool.Keep(std::move(composite)));
    diagram.AddShape(child);
    // The child leaves its parent's box without the composite recomputing it.
    child->SetPosition(40, 300);
}

// The view at (20, 10) sized 560 x 380 of a 600 x 400 picture, painted by
// paint; the pixels of the picture.
wxImage PaintView(const std::function<void(wxDC&)>& paint)
{
    wxBitmap bitmap(600, 400);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetClippingRegion(20, 10, 560, 380);
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

TEST(ShapeIndexTest, AViewPaintedThroughTheIndexIsThePictureOfEveryShapeDrawn)
{
    wxDiagram diagram;
    Pool pool;
    BuildScene(diagram, pool);
    const wxImage indexed = PaintView([&](wxDC& dc) { diagram.Redraw(dc); });
    const wxImage everything = PaintView([&](wxDC& dc) {
        for (wxShape* shape : diagram.GetShapeList())
            if (!shape->GetParent())
                shape->Draw(dc);
    });
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFileName::Mkdir("artefacts/index", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    indexed.SaveFile("artefacts/index/view-through-index.png", wxBITMAP_TYPE_PNG);
    everything.SaveFile("artefacts/index/view-every-shape.png", wxBITMAP_TYPE_PNG);
    ASSERT_EQ(indexed.GetWidth() * indexed.GetHeight(), everything.GetWidth() * everything.GetHeight());
    const size_t bytes = static_cast<size_t>(indexed.GetWidth()) * indexed.GetHeight() * 3;
    EXPECT_TRUE(std::equal(indexed.GetData(), indexed.GetData() + bytes, everything.GetData()));
    // The child that left its composite's box is in the picture (pink).
    EXPECT_EQ(indexed.GetRed(40, 300), 255);
    EXPECT_EQ(indexed.GetGreen(40, 300), 200);
    diagram.RemoveAllShapes();
}
} // namespace
