// The diagram container: list operations, snapping, whole-diagram files
// (ids, two passes, kinds, failures) and line crossings.
#include "ShapelibTestSupport.h"

#include "shapelib/canvas/Diagram.h"
#include "shapelib/composite/CompositeShape.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineCrossings.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglIds.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{
class DiagramTest : public ::testing::Test
{
protected:
    // Three shapes and two lines, the second line bent and with an arrowhead.
    void Populate(wxDiagram& diagram)
    {
        auto* a = MakeRect(10, 20, 40, 30, 101).release();
        auto* b = MakeRect(200, 20, 40, 30, 102).release();
        auto* c = MakeRect(100, 200, 40, 30, 103).release();
        a->SetAttachmentMode(ATTACHMENT_MODE_EDGE);
        auto* ab = Connect(*a, *b, 1, 3).release();
        auto* bc = Connect(*b, *c, 0, 0, 3).release();
        ab->SetId(104);
        bc->SetId(105);
        bc->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10, 0, "head", nullptr, 106);
        PlaceLine(*ab);
        PlaceLine(*bc);
        for (wxShape* shape : std::initializer_list<wxShape*>{ab, a, b, c, bc})
            diagram.AddShape(shape);
    }
};

TEST_F(DiagramTest, ListOperations)
{
    wxDiagram diagram;
    auto a = MakeRect(0, 0, 10, 10), b = MakeRect(0, 0, 10, 10), c = MakeRect(0, 0, 10, 10);
    diagram.AddShape(a.get());
    diagram.AddShape(b.get(), a.get()); // a is last: appended
    diagram.AddShape(c.get(), a.get()); // after a
    diagram.AddShape(a.get());          // already listed: nothing
    EXPECT_EQ(diagram.GetShapeList(), (oglShapeList{a.get(), c.get(), b.get()}));
    diagram.RemoveShape(c.get());
    diagram.InsertShape(c.get());
    EXPECT_EQ(diagram.GetShapeList(), (oglShapeList{c.get(), a.get(), b.get()}));
    diagram.RemoveAllShapes();
    EXPECT_TRUE(diagram.GetShapeList().empty());
}

// Removals in a batch leave the list at once for every reader; a shape
// listed again inside the batch keeps its new entry; a reorder takes only a
// permutation of the list.
TEST_F(DiagramTest, RemovalBatchAndReorder)
{
    wxDiagram diagram;
    auto a = MakeRect(0, 0, 10, 10), b = MakeRect(0, 0, 10, 10), c = MakeRect(0, 0, 10, 10);
    for (wxShape* shape : {a.get(), b.get(), c.get()})
        diagram.AddShape(shape);
    diagram.BeginRemovalBatch();
    diagram.RemoveShape(a.get());
    diagram.RemoveShape(c.get());
    EXPECT_FALSE(diagram.IsListed(a.get()));
    bool listed = true;
    EXPECT_EQ(diagram.TakeBatchRemovals(&listed), (oglShapeList{a.get(), c.get()}));
    EXPECT_FALSE(listed);
    EXPECT_EQ(diagram.GetShapeList(), oglShapeList{b.get()});
    diagram.RemoveShape(b.get());
    diagram.AddShape(b.get());
    diagram.AddShape(c.get());
    diagram.EndRemovalBatch();
    EXPECT_EQ(diagram.GetShapeList(), (oglShapeList{b.get(), c.get()}));

    EXPECT_FALSE(diagram.ReorderShapes({c.get(), a.get()}));
    EXPECT_FALSE(diagram.ReorderShapes({c.get()}));
    EXPECT_TRUE(diagram.ReorderShapes({c.get(), b.get()}));
    EXPECT_EQ(diagram.GetShapeList(), (oglShapeList{c.get(), b.get()}));
    diagram.RemoveAllShapes();
}

TEST_F(DiagramTest, SnapRoundsToTheNearestGridPoint)
{
    wxDiagram diagram;
    const double cases[][3] = {{12.4, 10, 13.0}, {-7, -5, -12.4}, {2.5, 5, -2.5}};
    for (const auto& c : cases)
    {
        double x = c[0], y = c[2];
        diagram.Snap(&x, &y);
        EXPECT_DOUBLE_EQ(x, c[1]) << c[0];
    }
    double x = 12.4, y = 13.0;
    diagram.Snap(&x, &y);
    EXPECT_DOUBLE_EQ(y, 15);
    diagram.SetSnapToGrid(false);
    diagram.Snap(&x, &y);
    x = 12.4;
    diagram.Snap(&x, &y);
    EXPECT_DOUBLE_EQ(x, 12.4);
}

TEST_F(DiagramTest, SaveAndLoadRoundTrip)
{
    TempDir dir;
    const std::string path = dir.File("d.diag");
    {
        OwningDiagram diagram;
        Populate(diagram);
        ASSERT_TRUE(diagram.SaveFile(path));
    }
    OwningDiagram loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_EQ(loaded.GetCount(), 5);
    auto* ab = dynamic_cast<wxLineShape*>(loaded.FindShape(104));
    auto* bc = dynamic_cast<wxLineShape*>(loaded.FindShape(105));
    ASSERT_TRUE(ab && bc);
    // Read shapes first, as the line ends must be there; listed in the
    // file's order, which begins with a line.
    std::vector<long> listed;
    for (wxShape* shape : loaded.GetShapeList())
        listed.push_back(shape->GetId());
    EXPECT_EQ(listed, (std::vector<long>{104, 101, 102, 103, 105}));
    EXPECT_EQ(ab->GetFrom(), loaded.FindShape(101));
    EXPECT_EQ(ab->GetTo(), loaded.FindShape(102));
    EXPECT_EQ(ab->GetAttachmentFrom(), 1);
    EXPECT_EQ(ab->GetAttachmentTo(), 3);
    EXPECT_EQ(bc->GetLineControlPoints().size(), 3u);
    ASSERT_EQ(bc->GetArrows().size(), 1u);
    EXPECT_EQ(bc->GetArrows()[0]->GetId(), 106);
    EXPECT_EQ(loaded.FindShape(101)->GetAttachmentMode(), ATTACHMENT_MODE_EDGE);
    EXPECT_TRUE(loaded.FindShape(103)->IsShown());
    EXPECT_EQ(loaded.FindShape(102)->GetLines().size(), 2u);

    // Saved unchanged, it writes the bytes it read, and so on.
    const std::string again = dir.File("again.diag"), third = dir.File("third.diag");
    ASSERT_TRUE(loaded.SaveFile(again));
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
    OwningDiagram reloaded;
    ASSERT_TRUE(reloaded.LoadFile(again));
    ASSERT_TRUE(reloaded.SaveFile(third));
    EXPECT_EQ(ReadFileBytes(third), ReadFileBytes(again));
}

TEST_F(DiagramTest, LoadingRegistersIdsSkipsStrangeKindsAndRepeats)
{
    TempDir dir;
    const std::string path = dir.File("odd.diag");
    ASSERT_TRUE(WriteFileBytes(
        path, "diagram(version = 1).\r\n"
              "line(type = \"wxLineShape\", id = 30, from = 10, to = 11, controls = [[0, 0], [9, 9]]).\r\n"
              "shape(type = \"wxCompositeShape\", id = 10, x = 5.0, y = 5.0, width = 90.0, height = 90.0).\r\n"
              "shape(type = \"wxRectangleShape\", id = 11, parent = 10, width = 9.0, height = 9.0).\r\n"
              "shape(type = \"wxRectangleShape\", id = 11, parent = 10, width = 9.0, height = 9.0).\r\n"
              "shape(type = \"wxRectangleShape\", id = 21, parent = 11, width = 9.0, height = 9.0).\r\n"
              "shape(type = \"wxLineShape\", id = 12).\r\n"
              "shape(type = \"wxControlPoint\", id = 13).\r\n"
              "shape(type = \"wxLabelShape\", id = 14).\r\n"
              "shape(type = \"wxArrowHead\", id = 15).\r\n"
              "shape(type = \"wxDiagram\", id = 16).\r\n"
              "shape(type = \"wxShape\", id = 17).\r\n"
              "shape(type = \"NoSuchShape\", id = 18).\r\n"
              "line(type = \"wxRectangleShape\", id = 19, from = 10, to = 11).\r\n"
              "line(type = \"wxLineShape\", id = 20, from = 10, to = 77).\r\n"
              "other(id = 9000123).\r\n"));
    OwningDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(path));
    ASSERT_EQ(diagram.GetCount(), 5);
    wxShape* container = diagram.FindShape(10);
    wxShape* child = diagram.FindShape(11);
    ASSERT_TRUE(container && child);
    EXPECT_EQ(child->GetParent(), container);
    EXPECT_EQ(container->GetChildren(), oglShapeList{child});
    // Only a composite owns children: one named under a rectangle stays on its own.
    wxShape* orphan = diagram.FindShape(21);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    EXPECT_TRUE(child->GetChildren().empty());
    auto* line = dynamic_cast<wxLineShape*>(diagram.FindShape(30));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFrom(), container);
    EXPECT_EQ(line->GetTo(), child);
    auto* loose = dynamic_cast<wxLineShape*>(diagram.FindShape(20));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetFrom(), nullptr);
    EXPECT_GT(oglNewId(), 9000123);

    // The child is written once, with its parent; the orphan on its own.
    const std::string saved = dir.File("saved.diag");
    ASSERT_TRUE(diagram.SaveFile(saved));
    wxExprDatabase database;
    ASSERT_TRUE(database.Read(saved));
    database.BeginFind();
    int shapes = 0;
    while (database.FindClauseByFunctor("shape"))
        shapes++;
    EXPECT_EQ(shapes, 3);
}

namespace
{
// The ids of the listed shapes and lines, in list order.
std::vector<long> IdsOf(wxDiagram& diagram)
{
    std::vector<long> ids;
    for (wxShape* shape : diagram.GetShapeList())
        ids.push_back(shape->GetId());
    return ids;
}
} // namespace

// Clauses without an id, or with one an earlier shape or line took (not a
// word-for-word repeat), load as shapes of their own with fresh ids, and
// the next save and load keep every one of them.
TEST_F(DiagramTest, MissingAndTakenIdsGetFreshIdsWhenRead)
{
    TempDir dir;
    const std::string path = dir.File("hand.diag");
    ASSERT_TRUE(WriteFileBytes(
        path, "shape(type = \"wxRectangleShape\", x = 10, width = 9, height = 9).\r\n"
              "shape(type = \"wxRectangleShape\", x = 20, width = 9, height = 9).\r\n"
              "shape(type = \"wxRectangleShape\", id = 5, x = 30, width = 9, height = 9).\r\n"
              "shape(type = \"wxRectangleShape\", id = 5, x = 40, width = 9, height = 9).\r\n"
              "shape(type = \"wxCompositeShape\", id = 6, x = 50, width = 90, height = 90).\r\n"
              "shape(type = \"wxRectangleShape\", parent = 6, x = 60, width = 9, height = 9).\r\n"
              "shape(type = \"wxRectangleShape\", parent = 6, x = 70, width = 9, height = 9).\r\n"
              "line(type = \"wxLineShape\", from = 5, to = 6, controls = [[0, 0], [9, 9]]).\r\n"
              "line(type = \"wxLineShape\", from = 6, to = 5, controls = [[0, 0], [9, 9]]).\r\n"
              "line(type = \"wxLineShape\", id = 6, from = 5, to = 6, controls = [[0, 0], [9, 9]]).\r\n"));
    OwningDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(path));
    const std::vector<long> ids = IdsOf(diagram);
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), 10u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
    EXPECT_EQ(diagram.FindShape(5)->GetX(), 30);
    EXPECT_EQ(diagram.FindShape(6)->GetChildren().size(), 2u);
    EXPECT_EQ(diagram.FindShape(5)->GetLines().size(), 3u);

    const std::string saved = dir.File("saved.diag"), again = dir.File("again.diag");
    ASSERT_TRUE(diagram.SaveFile(saved));
    OwningDiagram reloaded;
    ASSERT_TRUE(reloaded.LoadFile(saved));
    EXPECT_EQ(IdsOf(reloaded), ids);
    EXPECT_EQ(reloaded.FindShape(6)->GetChildren().size(), 2u);
    ASSERT_TRUE(reloaded.SaveFile(again));
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(saved));
}

// Ids beyond 32 bits are written and read back like any other.
TEST_F(DiagramTest, IdsBeyond32BitsSaveAndLoad)
{
    TempDir dir;
    const std::string path = dir.File("big.diag");
    ASSERT_TRUE(
        WriteFileBytes(path, "shape(type = \"wxRectangleShape\", id = 2147483647, width = 9, height = 9).\r\n"));
    OwningDiagram diagram;
    ASSERT_TRUE(diagram.LoadFile(path));
    auto added = MakeRect(50, 50, 10, 10, oglNewId());
    EXPECT_GT(added->GetId(), 2147483647L);
    const long addedId = added->GetId();
    diagram.AddShape(added.release());
    ASSERT_TRUE(diagram.SaveFile(path));
    OwningDiagram reloaded;
    ASSERT_TRUE(reloaded.LoadFile(path));
    EXPECT_EQ(IdsOf(reloaded), (std::vector<long>{2147483647L, addedId}));
}

TEST_F(DiagramTest, FailedLoadLeavesTheDiagram)
{
    TempDir dir;
    const std::string broken = dir.File("broken.diag");
    ASSERT_TRUE(WriteFileBytes(broken, "shape(type = \"wxRectangleShape\", id = 1.\r\n"));
    OwningDiagram diagram;
    Populate(diagram);
    for (const std::string& path : {dir.File("missing.diag"), broken})
    {
        EXPECT_FALSE(diagram.LoadFile(path)) << path;
        EXPECT_EQ(diagram.GetCount(), 5) << path;
    }
}

// Makes every write past a few bytes fail, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(DiagramTest, FailedSaveKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("d.diag");
    const std::string old = "diagram(old = 1).\r\n";
    ASSERT_TRUE(WriteFileBytes(path, old));
    OwningDiagram diagram;
    Populate(diagram);
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(diagram.SaveFile(path));
    }
    EXPECT_EQ(ReadFileBytes(path), old);
    // A target that cannot be replaced (a folder) is reported as well.
    const std::string folder = dir.File("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    EXPECT_FALSE(diagram.SaveFile(folder));
    EXPECT_FALSE(diagram.SaveFile(dir.File("no/such/folder.diag")));
    // No temporary file is left behind.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries += entry.path() != path && entry.path() != folder;
    EXPECT_EQ(entries, 0u);
    EXPECT_TRUE(diagram.SaveFile(path));
    EXPECT_NE(ReadFileBytes(path), old);
}

TEST_F(DiagramTest, HandlesAndLabelBoxesAreNeitherSavedNorDeleted)
{
    TempDir dir;
    auto handle = std::make_unique<wxControlPoint>(nullptr, nullptr, 6, 0, 0, CONTROL_POINT_DIAGONAL);
    auto label = std::make_unique<wxLabelShape>(nullptr, nullptr, 10, 10);
    {
        OwningDiagram diagram;
        diagram.AddShape(MakeRect(0, 0, 10, 10, 1).release());
        diagram.AddShape(handle.get());
        diagram.AddShape(label.get());
        ASSERT_TRUE(diagram.SaveFile(dir.File("d.diag")));
        wxExprDatabase database;
        ASSERT_TRUE(database.Read(dir.File("d.diag")));
        EXPECT_EQ(database.GetCount(), 2u); // header and the rectangle
    }
    // Still alive: deleting them again here must be the only deletion.
    EXPECT_EQ(handle->m_type, CONTROL_POINT_DIAGONAL);
}

TEST_F(DiagramTest, DeletingAllShapesTakesChildrenOffTheList)
{
    wxDiagram diagram;
    auto* container = new wxCompositeShape;
    for (int i = 0; i < 2; i++)
    {
        wxShape* child = MakeRect(0, 0, 5, 5).release();
        child->SetParent(container);
        container->GetChildren().push_back(child);
        diagram.AddShape(child);
    }
    diagram.InsertShape(container);
    diagram.AddShape(MakeRect(0, 0, 5, 5).release());
    diagram.DeleteAllShapes();
    EXPECT_TRUE(diagram.GetShapeList().empty());
}

// Counts how often it is drawn.
class CountingRect : public wxRectangleShape
{
public:
    CountingRect(double x, double y) : wxRectangleShape(40, 40)
    {
        SetX(x);
        SetY(y);
        Show(true);
    }
    void OnDraw(wxDC& dc) override
    {
        draws++;
        wxRectangleShape::OnDraw(dc);
    }
    int draws = 0;
};

TEST_F(DiagramTest, RedrawLeavesOutWhatTheDcCannotShow)
{
    CountingRect near(50, 50), far(1000, 1000), edge(240, 100);
    wxLineShape line;
    line.EditLineControlPoints() = {{600, 600}, {700, 600}};
    line.Show(true);
    wxDiagram diagram;
    for (wxShape* shape : std::initializer_list<wxShape*>{&near, &far, &edge, &line})
        diagram.AddShape(shape);
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    diagram.Redraw(dc);
    EXPECT_EQ(near.draws, 1);
    EXPECT_EQ(far.draws, 0);
    EXPECT_EQ(edge.draws, 1); // its outline and handles may reach in
    // Scrolled as a canvas scrolls.
    dc.SetDeviceOrigin(-900, -900);
    diagram.Redraw(dc);
    EXPECT_EQ(near.draws, 1);
    EXPECT_EQ(far.draws, 1);
    // A label far from its line's points still counts.
    EXPECT_FALSE(line.HitTest(150, 100, nullptr, nullptr));
    line.GetRegion(4)->GetFormattedText().emplace_back(0, 0, "role");
    line.GetRegion(4)->SetPosition(-550, -500);
    EXPECT_TRUE(line.HitTest(150, 100, nullptr, nullptr));
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(line.GetDrawingBounds(&left, &top, &right, &bottom));
    EXPECT_LT(left, 150);
    EXPECT_LT(top, 100);
    diagram.RemoveAllShapes();
}

// Lines from point lists, added to a diagram that owns them.
wxLineShape* AddLine(wxDiagram& diagram, std::vector<wxRealPoint> points)
{
    auto* line = new wxLineShape;
    line->EditLineControlPoints() = std::move(points);
    diagram.AddShape(line);
    return line;
}

TEST_F(DiagramTest, CrossingsFoundOnBothLinesAndExcluded)
{
    OwningDiagram diagram;
    wxLineShape* x = AddLine(diagram, {{0, 50}, {100, 50}});
    wxLineShape* y = AddLine(diagram, {{50, 0}, {50, 100}});
    AddLine(diagram, {{200, 0}, {210, 10}, {220, 0}}); // bends do not cross
    wxLineCrossings crossings;
    crossings.FindCrossings(diagram);
    ASSERT_EQ(crossings.GetCrossings().size(), 2u);
    EXPECT_EQ(crossings.GetCrossings()[0].m_lineShape1, x);
    EXPECT_EQ(crossings.GetCrossings()[0].m_intersect, wxRealPoint(50, 50));
    EXPECT_EQ(crossings.GetCrossings()[1].m_lineShape1, y);

    const wxRealPoint exclude(101, 48); // an end of x's segment
    crossings.FindCrossings(diagram, &exclude);
    ASSERT_EQ(crossings.GetCrossings().size(), 1u);
    EXPECT_EQ(crossings.GetCrossings()[0].m_lineShape1, x);

    ScratchDC scratch;
    crossings.DrawCrossings(diagram, scratch.dc, true);
    crossings.DrawCrossings(diagram, scratch.dc, false);
}

TEST_F(DiagramTest, CrossingSweepFindsWhatTestingEveryPairFinds)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 300);
    OwningDiagram diagram;
    std::vector<wxLineShape*> lines;
    for (int i = 0; i < 60; i++)
    {
        std::vector<wxRealPoint> points;
        for (int k = 0; k < 2 + i % 3; k++)
            points.emplace_back(std::round(coordinate(random)), std::round(coordinate(random)));
        lines.push_back(AddLine(diagram, points));
    }
    lines.push_back(AddLine(diagram, {{0, 0}, {300, 300}}));
    lines.push_back(AddLine(diagram, {{0, 300}, {300, 0}}));
    const wxRealPoint exclude = lines[3]->GetLineControlPoints()[0];
    for (const wxRealPoint* ex : {static_cast<const wxRealPoint*>(nullptr), &exclude})
    {
        std::vector<wxRealPoint> expected;
        for (wxLineShape* l1 : lines)
        {
            const auto& p = l1->GetLineControlPoints();
            for (size_t i = 0; i + 1 < p.size(); i++)
                for (wxLineShape* l2 : lines)
                {
                    const auto& q = l2->GetLineControlPoints();
                    for (size_t j = 0; j + 1 < q.size(); j++)
                    {
                        double r1 = 1, r2 = 1;
                        oglCheckLineIntersection(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, q[j].x, q[j].y, q[j + 1].x,
                                                 q[j + 1].y, &r1, &r2);
                        auto near = [&](const wxRealPoint& v) {
                            return ex && oglRoughlyEqual(v.x, ex->x, 3.0) && oglRoughlyEqual(v.y, ex->y, 3.0);
                        };
                        if (r1 < 1.0 && r1 > -1.0 && !near(q[j + 1]) && !near(q[j]))
                            expected.emplace_back(p[i].x + (p[i + 1].x - p[i].x) * r1,
                                                  p[i].y + (p[i + 1].y - p[i].y) * r1);
                    }
                }
        }
        wxLineCrossings crossings;
        crossings.FindCrossings(diagram, ex);
        ASSERT_EQ(crossings.GetCrossings().size(), expected.size());
        EXPECT_GT(expected.size(), 20u);
        for (size_t i = 0; i < expected.size(); i++)
            EXPECT_EQ(crossings.GetCrossings()[i].m_intersect, expected[i]) << i;
    }
}

// Lines of derived classes meeting one base: from three columns of boxes far
// below it to where the line to its centre meets its outline (as the
// program's lines end), a column straight below it (all vertical, on one x),
// some drawn twice, lines sharing one end, and long lines across the fan.
void AddFanAndCrossingLines(wxDiagram& diagram)
{
    const std::vector<wxRealPoint> base{{150, 40}, {250, 40}, {250, 80}, {150, 80}, {150, 40}};
    const wxRealPoint centre(200, 60);
    for (int row = 0; row < 360; row++)
        for (const double x : {60.0, 200.0, 410.0})
        {
            const wxRealPoint from(x, 140.0 + 130.0 * row + (x > 300 ? 65 : 0));
            wxRealPoint end;
            oglFindEndForPolyline(base, from.x, from.y, centre.x, centre.y, &end.x, &end.y);
            AddLine(diagram, {from, end});
            if (row % 97 == 5)
                AddLine(diagram, {from, end});
        }
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-50, 800);
    for (int i = 0; i < 3; i++)
        AddLine(diagram, {{coordinate(random), coordinate(random)},
                          {coordinate(random), coordinate(random)},
                          {coordinate(random), coordinate(random)}});
    // Lines sharing one end point exactly, on both sides of it.
    std::uniform_real_distribution<double> reach(-120, 120);
    for (int i = 0; i < 16; i++)
        AddLine(diagram, {{200, 80}, {200 + reach(random), 80 + reach(random)}});
    AddLine(diagram, {{0, 100}, {600, 100}});
    AddLine(diagram, {{0, 80}, {600, 80}}); // along the base's lower edge, through every line's end
    AddLine(diagram, {{200, 0}, {200, 900}});
}

// The crossings the search of all lines finds, within the area widened by a hop.
std::vector<wxRealPoint> AllCrossingsWithin(wxDiagram& diagram, const wxRealPoint* exclude, wxRect2DDouble area)
{
    wxLineCrossings all;
    all.FindCrossings(diagram, exclude);
    area.Inset(-6.0, -6.0);
    std::vector<wxRealPoint> within;
    for (const wxLineCrossing& c : all.GetCrossings())
        if (area.Contains(wxPoint2DDouble(c.m_intersect.x, c.m_intersect.y)))
            within.push_back(c.m_intersect);
    return within;
}

// Searches each area, without and with the exclusion point, expecting the
// crossings that the search of all lines (whose list is not cut) finds
// there; returns how many there were in all.
size_t ExpectAreasFindWhatTheWholeSearchFinds(wxDiagram& diagram, const wxRealPoint& exclude,
                                              const std::vector<wxRect2DDouble>& areas)
{
    size_t seen = 0;
    for (const wxRect2DDouble& area : areas)
        for (const wxRealPoint* ex : {static_cast<const wxRealPoint*>(nullptr), &exclude})
        {
            const std::vector<wxRealPoint> expected = AllCrossingsWithin(diagram, ex, area);
            wxLineCrossings crossings;
            crossings.FindCrossings(diagram, ex, &area);
            EXPECT_EQ(crossings.GetCrossings().size(), expected.size()) << area.m_x << "," << area.m_y;
            for (size_t i = 0; i < expected.size() && i < crossings.GetCrossings().size(); i++)
                EXPECT_EQ(crossings.GetCrossings()[i].m_intersect, expected[i]) << i;
            seen += expected.size();
        }
    wxLineCrossings all;
    all.FindCrossings(diagram);
    EXPECT_LT(all.GetCrossings().size(), wxLineCrossings::kMaxCrossings); // no list was cut
    return seen;
}

// A paint looks for crossings only within its area, without pairing the
// lines that fan out from one shape: it must find just what the search of
// every line finds there, on lines meeting at a base and crossing others.
TEST_F(DiagramTest, CrossingsInAnAreaAreThoseOfTheWholeSearchThere)
{
    OwningDiagram diagram;
    AddFanAndCrossingLines(diagram);
    EXPECT_GT(
        ExpectAreasFindWhatTheWholeSearchFinds(
            diagram, wxRealPoint(200, 80),
            {{0, 0, 780, 580}, {100, 30, 200, 80}, {150, 2000, 300, 400}, {-100, -100, 2000, 60000}, {190, 79, 20, 2}}),
        1000u);
}

// Where the list fills up, a paint keeps the crossings that the search of all
// lines keeps first: short lines all within the view, more than the first
// round of the area's search takes.
TEST_F(DiagramTest, ACrowdedAreaKeepsTheCrossingsTheWholeSearchKeeps)
{
    OwningDiagram diagram;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(20, 700), y(20, 500), step(-25, 25);
    for (int i = 0; i < 4500; i++)
    {
        const wxRealPoint from(x(random), y(random));
        AddLine(diagram, {from, {from.x + step(random), from.y + step(random)}});
    }
    const wxRect2DDouble view(0, 0, 780, 580);
    wxLineCrossings all, inView;
    all.FindCrossings(diagram);
    inView.FindCrossings(diagram, nullptr, &view);
    ASSERT_EQ(all.GetCrossings().size(), wxLineCrossings::kMaxCrossings);
    ASSERT_EQ(inView.GetCrossings().size(), all.GetCrossings().size());
    for (size_t i = 0; i < all.GetCrossings().size(); i++)
        ASSERT_EQ(inView.GetCrossings()[i].m_intersect, all.GetCrossings()[i].m_intersect) << i;
}

enum class Fan
{
    Shallow,
    Level,
    Converging
};

// Lines meeting one base, a box 100 x 40 about the origin: from a row 300
// below it so wide that most are nearly level, or from a row on its own
// height (all on one horizontal), each ending on its outline towards its
// centre; or from a grid of 20 columns below it to one point of its edge.
void AddFan(wxDiagram& diagram, Fan fan, int count)
{
    const std::vector<wxRealPoint> base{{-50, -20}, {50, -20}, {50, 20}, {-50, 20}, {-50, -20}};
    for (int i = 0; i < count; i++)
    {
        const double across = 120.0 * (i / 2 + 1) * (i % 2 ? -1 : 1);
        wxRealPoint from(across, fan == Fan::Level ? 0.0 : 300.0), to(0, 20);
        if (fan == Fan::Converging)
            from = wxRealPoint(-1425.0 + 150.0 * (i % 20), 300.0 + 100.0 * (i / 20));
        else
            oglFindEndForPolyline(base, from.x, from.y, 0, 0, &to.x, &to.y);
        AddLine(diagram, {from, to});
    }
}

// Where lines are nearly level, lie on one horizontal or meet at one point,
// the area's search pairs them by their boxes, or leaves them to the sweep:
// it must still find what the search of every line finds there, with lines
// across the fan, level and vertical ones among them.
TEST_F(DiagramTest, CrossingsInAnAreaOfAFanAreThoseOfTheWholeSearch)
{
    for (const Fan fan : {Fan::Shallow, Fan::Level, Fan::Converging})
    {
        OwningDiagram diagram;
        AddFan(diagram, fan, 600);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> x(-3000, 3000), y(-100, 2000);
        for (int i = 0; i < 12; i++)
            AddLine(diagram, {{x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)}});
        for (const double at : {0.0, 20.0, 150.0})
            AddLine(diagram, {{-40000, at}, {40000, at}});
        AddLine(diagram, {{0, -100}, {0, 3500}});
        SCOPED_TRACE(static_cast<int>(fan));
        EXPECT_GT(ExpectAreasFindWhatTheWholeSearchFinds(
                      diagram, wxRealPoint(0, 20),
                      {{-40000, -200, 80000, 3800}, {-400, -100, 800, 600}, {1000, -50, 1600, 1200}}),
                  1000u);
    }
}

// An area's search leaves to the sweep over every pair of boxes what it
// would pair by their boxes itself (nearly level lines, lines meeting at one
// point), and keeps what it tells apart cheaply: lines on one horizontal,
// which it never pairs, and lines fanning steeply into a shape.
TEST_F(DiagramTest, AnAreaLeavesToTheSweepOnlyWhatItWouldPairByTheirBoxes)
{
    struct Case
    {
        const char* what;
        Fan fan;
        bool sweptOver;
    };
    for (const Case& c : {Case{"nearly level", Fan::Shallow, true}, Case{"level", Fan::Level, false},
                          Case{"meeting at one point", Fan::Converging, true}})
    {
        OwningDiagram diagram;
        AddFan(diagram, c.fan, 600);
        const wxRect2DDouble view(-40000, -200, 80000, 3800);
        wxLineCrossings crossings;
        crossings.FindCrossings(diagram, nullptr, &view);
        EXPECT_EQ(crossings.SweptOver(), c.sweptOver) << c.what;
    }
    // Classes in rows of 40 below a base, as an import lays them out, in a
    // view of the base and the first rows.
    OwningDiagram diagram;
    const std::vector<wxRealPoint> base{{150, 40}, {250, 40}, {250, 80}, {150, 80}, {150, 40}};
    for (int i = 0; i < 2000; i++)
    {
        const wxRealPoint from(60.0 + 140 * (i % 40) + i % 13, 200.0 + 130 * (i / 40) + i % 17);
        wxRealPoint end;
        oglFindEndForPolyline(base, from.x, from.y, 200, 60, &end.x, &end.y);
        AddLine(diagram, {from, end});
    }
    const wxRect2DDouble view(0, 0, 780, 580);
    wxLineCrossings crossings;
    crossings.FindCrossings(diagram, nullptr, &view);
    EXPECT_FALSE(crossings.SweptOver()) << "steep";
}

// Level lines long enough to meet everything, a few vertical ones, then
// lines meeting at one point that cross them all: the area's search pairs
// the first few itself and leaves the rest to the sweep, which must go on
// with every earlier line still in reach, up to the same cut as the search
// of all lines. Level lines never cross each other, yet cross the others.
TEST_F(DiagramTest, AnAreaHandingOverToTheSweepKeepsTheCrossingsOfTheWholeSearch)
{
    OwningDiagram diagram;
    for (int i = 0; i < 100; i++)
        AddLine(diagram, {{0, 100.0 + 5 * i}, {3000, 100.0 + 5 * i}});
    for (int i = 0; i < 10; i++)
        AddLine(diagram, {{50.0 + 7 * i, 0}, {50.0 + 7 * i, 800}});
    for (int i = 0; i < 300; i++)
        AddLine(diagram, {{2000.0 + 3 * i, 700}, {2500, 50}});
    const wxRect2DDouble view(-10, -10, 3100, 900);
    wxLineCrossings all, inView;
    all.FindCrossings(diagram);
    inView.FindCrossings(diagram, nullptr, &view);
    ASSERT_EQ(all.GetCrossings().size(), wxLineCrossings::kMaxCrossings);
    ASSERT_EQ(inView.GetCrossings().size(), all.GetCrossings().size());
    size_t onLevelLines = 0;
    for (size_t i = 0; i < all.GetCrossings().size(); i++)
    {
        ASSERT_EQ(inView.GetCrossings()[i].m_intersect, all.GetCrossings()[i].m_intersect) << i;
        onLevelLines += all.GetCrossings()[i].m_pt1.y == all.GetCrossings()[i].m_pt2.y;
    }
    EXPECT_GT(onLevelLines, 1000u);
}
} // namespace

namespace
{
TEST_F(DiagramTest, FindShapeFollowsRemovalsIdChangesAndRepeatedIds)
{
    wxDiagram diagram;
    auto a = MakeRect(0, 0, 10, 10, 1), b = MakeRect(0, 0, 10, 10, 2), c = MakeRect(0, 0, 10, 10, 2);
    for (wxShape* shape : {a.get(), b.get(), c.get()})
        diagram.AddShape(shape);
    EXPECT_EQ(diagram.FindShape(2), b.get()); // the first listed of a repeated id
    diagram.RemoveShape(b.get());
    EXPECT_EQ(diagram.FindShape(2), c.get());
    diagram.InsertShape(b.get()); // in front again
    EXPECT_EQ(diagram.FindShape(2), b.get());
    b->SetId(5); // a listed shape changes its id
    EXPECT_EQ(diagram.FindShape(2), c.get());
    EXPECT_EQ(diagram.FindShape(5), b.get());
    diagram.RemoveShape(c.get());
    EXPECT_EQ(diagram.FindShape(2), nullptr);
    c->SetId(1); // no longer listed: nothing to find
    EXPECT_EQ(diagram.FindShape(1), a.get());
    diagram.RemoveAllShapes();
    EXPECT_EQ(diagram.FindShape(1), nullptr);
    diagram.AddShape(c.get());
    EXPECT_EQ(diagram.FindShape(1), c.get());
    diagram.RemoveAllShapes();
}

TEST_F(DiagramTest, CrossingsAreKeptUntilALineChangesAndFoundOnlyInTheArea)
{
    OwningDiagram diagram;
    AddLine(diagram, {{0, 50}, {100, 50}});
    wxLineShape* y = AddLine(diagram, {{50, 0}, {50, 100}});
    wxLineShape* far = AddLine(diagram, {{400, 450}, {600, 450}});
    AddLine(diagram, {{500, 400}, {500, 600}});
    wxLineCrossings& crossings = diagram.GetLineCrossings();
    const wxRect2DDouble view(0, 0, 200, 200);
    crossings.FindCrossings(diagram, nullptr, &view);
    ASSERT_EQ(crossings.GetCrossings().size(), 2u);
    EXPECT_EQ(crossings.GetCrossings()[0].m_intersect, wxRealPoint(50, 50));
    // The same lines and view: the list is kept; a moved line is seen.
    crossings.FindCrossings(diagram, nullptr, &view);
    ASSERT_EQ(crossings.GetCrossings().size(), 2u);
    y->EditLineControlPoints() = {{30, 0}, {30, 100}};
    crossings.FindCrossings(diagram, nullptr, &view);
    ASSERT_EQ(crossings.GetCrossings().size(), 2u);
    EXPECT_EQ(crossings.GetCrossings()[0].m_intersect, wxRealPoint(30, 50));
    // Lines outside the view are not kept for the comparison, yet one that
    // moves into the view is seen; one that leaves it takes its crossings along.
    far->EditLineControlPoints() = {{0, 80}, {100, 80}};
    crossings.FindCrossings(diagram, nullptr, &view);
    EXPECT_EQ(crossings.GetCrossings().size(), 4u);
    far->EditLineControlPoints() = {{400, 450}, {600, 450}};
    crossings.FindCrossings(diagram, nullptr, &view);
    EXPECT_EQ(crossings.GetCrossings().size(), 2u);
    diagram.RemoveShape(y);
    delete y;
    crossings.FindCrossings(diagram, nullptr, &view);
    EXPECT_TRUE(crossings.GetCrossings().empty());
    crossings.FindCrossings(diagram); // everywhere
    EXPECT_EQ(crossings.GetCrossings().size(), 2u);
}

TEST_F(DiagramTest, CrossingsAreBoundedInNumber)
{
    OwningDiagram diagram;
    for (int i = 0; i < 120; i++)
    {
        AddLine(diagram, {{0, 10.0 + i * 5}, {1000, 10.0 + i * 5}});
        AddLine(diagram, {{10.0 + i * 5, 0}, {10.0 + i * 5, 1000}});
    }
    wxLineCrossings crossings;
    crossings.FindCrossings(diagram); // 28,800 records unbounded
    EXPECT_EQ(crossings.GetCrossings().size(), wxLineCrossings::kMaxCrossings);
}
} // namespace
