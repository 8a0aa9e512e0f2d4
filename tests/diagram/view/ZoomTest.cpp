// Zoom in, zoom out and switching between the in-zoom and the out-zoom: integer results of sequences.
#include "DiagramTestSupport.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/canvas/ShapeIndex.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapes/nodes/ClassShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct ZoomCase
{
    int32_t inZoom;     // applied at the start, with the view start below
    wxPoint start;      // scroll units
    const char* ops;    // I zoom in, O zoom out, S switch zoom
    int32_t percentage; // of the active zoom afterwards
    wxPoint inScroll;   // the in-zoom's stored scroll position afterwards
};

// The diagram is 800 x 3000, so the canvas scrolls 40 x 150 units of 20 pixels.
const ZoomCase kCases[] = {
    {100, {3, 50}, "I", 104, {3, 52}},   // y grows by 4 %, x as read
    {198, {0, 0}, "I", 200, {0, 0}},     // capped at 200
    {200, {3, 50}, "I", 200, {0, 0}},    // at 200 nothing changes: the view start is not re-read
    {7, {0, 0}, "O", 5, {0, 0}},         // floored at 5
    {100, {3, 50}, "OO", 92, {3, 46}},   // 50 - 2 = 48, then 48 - 1.92 truncates to 46
    {100, {3, 50}, "S", 40, {3, 50}},    // the out-zoom, the in-zoom's place kept
    {100, {3, 50}, "SS", 100, {3, 50}},  // back where the in-zoom was
    {100, {3, 50}, "SSI", 104, {3, 52}}, // zooming acts on the in-zoom again
    {100, {3, 50}, "SIS", 100, {3, 50}}, // the out-zoom's step leaves the in-zoom alone
};

class ZoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = fixture.NewDocument(fixture.dir.File("Zoom.tsc"));
        ASSERT_TRUE(document);
        AX_DiagramRec rec;
        document->GetAXDiagram()->GetDiagramRec(rec);
        rec.height = 3000;
        document->GetAXDiagram()->SetDiagramRec(rec);
        shown = std::make_unique<ShownDocument>(*document);
    }

    void Run(const char* ops)
    {
        wxCommandEvent event;
        for (const char* op = ops; *op; ++op)
        {
            if (*op == 'I')
                shown->view->OnZoomIn(event);
            else if (*op == 'O')
                shown->view->OnZoomOut(event);
            else
                shown->view->OnSwitchZoom(event);
        }
    }

    int32_t ActivePercentage() const
    {
        AX_DiagramView& view = *shown->view;
        return view.IsInZoomActive() ? view.GetInZoom() : view.GetOutZoom();
    }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    std::unique_ptr<ShownDocument> shown;
};
} // namespace

TEST_F(ZoomTest, Sequences)
{
    for (const ZoomCase& row : kCases)
    {
        SCOPED_TRACE(testing::Message() << "in " << row.inZoom << " ops " << row.ops);
        AX_DiagramView& view = *shown->view;
        view.SetZooms(row.inZoom, 40);
        view.ApplyZoom();
        shown->canvas->Scroll(row.start.x, row.start.y);
        Run(row.ops);
        EXPECT_EQ(ActivePercentage(), row.percentage);
        EXPECT_DOUBLE_EQ(shown->canvas->GetScaleX(), row.percentage / 100.0);
        EXPECT_EQ(view.GetInScroll(), row.inScroll);
        // The scroll range is the diagram's size at every zoom.
        EXPECT_EQ(shown->canvas->GetVirtualSize(), wxSize(800, 3000));
        if (view.IsInZoomActive() && std::string(row.ops).back() == 'S')
        {
            EXPECT_EQ(shown->canvas->GetViewStart(), row.inScroll);
        }
        // Back to a known state: the in-zoom, nothing stored.
        if (!view.IsInZoomActive())
            Run("S");
    }
}

// Switching back to the in-zoom centres the first selected shape, at the
// zoom's scale; zooming never marks the document modified.
TEST_F(ZoomTest, SwitchingBackCentresTheSelection)
{
    wxShape* box = AddBox(*document, 400, 1500);
    document->Modify(false);
    shown->Select(*box);
    for (int32_t zoom : {100, 50})
    {
        SCOPED_TRACE(zoom);
        shown->view->SetZooms(zoom, 40);
        shown->view->ApplyZoom();
        Run("SS");
        int width = 0, height = 0;
        shown->canvas->GetClientSize(&width, &height);
        // Negative positions become 0.
        const wxPoint expected(std::max((static_cast<int>(400 * zoom / 100.0) - width / 2) / 20, 0),
                               std::max((static_cast<int>(1500 * zoom / 100.0) - height / 2) / 20, 0));
        EXPECT_EQ(shown->view->GetInScroll(), expected);
        EXPECT_EQ(shown->canvas->GetViewStart(), expected);
    }
    EXPECT_FALSE(document->IsModified());
}

// What a layout decides for every shape: its size and its regions' texts
// and lines with their places.
std::vector<wxString> LayoutOf(AX_Diagram& diagram)
{
    std::vector<wxString> layout;
    for (wxShape* shape : diagram.GetShapeList())
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMin(&w, &h);
        layout.push_back(wxString::Format("%g x %g", w, h));
        for (const auto& region : shape->GetRegions())
        {
            layout.push_back(region->GetText());
            for (const auto& line : region->GetFormattedText())
                layout.push_back(wxString::Format("%s at %g, %g", line.GetText(), line.GetX(), line.GetY()));
        }
    }
    return layout;
}

// A class with three attributes and an operation, joined to a box.
void AddOrder(AX_DiagramDocument& document)
{
    auto* order = new AX_ClassShape;
    order->SetElementName("Order");
    order->Element().attributesText = "- id : int\n- lines : List<OrderLine>\n- placed : Date";
    order->Element().operationsText = "+ total() : Money";
    order->SetX(300);
    order->SetY(200);
    Submit(document, new AX_DiagramCommand("Class", &document, new AX_CommandState(AX_StepAddShape, order, nullptr)));
    AddLine(document, *order, *AddBox(document, 300, 600));
}

std::string Contents(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening sets the stored in-zoom on the canvas and lays every shape out
// once at that scale: laying out again changes nothing.
TEST_F(ZoomTest, OpeningLaysOutOnceAtTheStoredZoom)
{
    AddOrder(*document);
    shown->view->SetZooms(150, 40);
    const wxString path = document->GetFilename();
    ASSERT_TRUE(document->OnSaveDocument(path));

    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_DOUBLE_EQ(shown->canvas->GetScaleX(), 1.5);
    AX_Diagram& diagram = *document->GetAXDiagram();
    ASSERT_EQ(diagram.GetCount(), 3);
    const std::vector<wxString> opened = LayoutOf(diagram);
    diagram.RefreshAllShapes();
    EXPECT_EQ(LayoutOf(diagram), opened);
}

// Saving a shown diagram at a zoom writes the shapes as laid out and leaves
// every shape's texts and layout as they were, so saving again writes the
// same file and a fresh layout changes nothing.
TEST_F(ZoomTest, SavingKeepsEveryLayout)
{
    AddOrder(*document);
    shown->view->SetZoom(150, 0, 0);
    AX_Diagram& diagram = *document->GetAXDiagram();
    const std::vector<wxString> before = LayoutOf(diagram);
    const wxString path = document->GetFilename();
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_EQ(LayoutOf(diagram), before);
    const std::string saved = Contents(path);
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_EQ(Contents(path), saved);
    diagram.RefreshAllShapes();
    EXPECT_EQ(LayoutOf(diagram), before);
}

// Scrolling reaches every shape at every zoom, whatever size the diagram was
// given: the range widens past the stored size for a shape beyond it (placed
// by a command or read from a file) and narrows back when the shape goes;
// the stored size stays as the user gave it.
TEST_F(ZoomTest, TheScrollRangeReachesEveryShape)
{
    AX_DiagramView& view = *shown->view;
    view.ApplyZoom();
    ASSERT_EQ(shown->canvas->GetVirtualSize(), wxSize(800, 3000));
    // A 60 x 40 box: its right edge at 3030, its bottom at 5020.
    AddBox(*document, 3000, 5000);
    const auto reaches = [&](double scale) {
        const wxSize range = shown->canvas->GetVirtualSize();
        return range.x >= 3030 * scale && range.y >= 5020 * scale && range.x >= 800 && range.y >= 3000;
    };
    EXPECT_TRUE(reaches(1.0)) << shown->canvas->GetVirtualSize().x << " x " << shown->canvas->GetVirtualSize().y;
    document->GetCommandProcessor()->Undo();
    EXPECT_EQ(shown->canvas->GetVirtualSize(), wxSize(800, 3000));
    document->GetCommandProcessor()->Redo();
    EXPECT_TRUE(reaches(1.0));
    for (int32_t zoom : {50, 5, 200, 100})
    {
        view.SetZooms(zoom, 40);
        view.ApplyZoom();
        EXPECT_TRUE(reaches(zoom / 100.0)) << zoom;
    }
    EXPECT_EQ(document->GetAXDiagram()->GetWidth(), 800);
    EXPECT_EQ(document->GetAXDiagram()->GetHeight(), 3000);

    const wxString path = document->GetFilename();
    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_TRUE(reaches(1.0));
    // Scrolled to its end, the canvas shows the box.
    shown->canvas->Scroll(1 << 20, 1 << 20);
    int left = 0, top = 0, width = 0, height = 0;
    shown->canvas->GetViewStart(&left, &top);
    shown->canvas->GetClientSize(&width, &height);
    EXPECT_LE(left * 20, 2970);
    EXPECT_GE(left * 20 + width, 3030);
    EXPECT_LE(top * 20, 4980);
    EXPECT_GE(top * 20 + height, 5020);
}

// The scroll range after every edit is exactly the stored size widened to the
// farthest drawing box of the shapes as they stand, at each zoom: a far
// shape moved farther widens it, the farthest one cut or moved back in
// narrows it to the next farthest, and undo and redo follow.
TEST_F(ZoomTest, TheScrollRangeFollowsTheFarthestShapeThroughMovesAndCuts)
{
    AX_DiagramView& view = *shown->view;
    AX_Diagram& diagram = *document->GetAXDiagram();
    const auto expected = [&] {
        // Every shape's drawing box as it stands: what the range must reach.
        const wxShape::LayoutHold hold;
        double right = 0, bottom = 0;
        for (wxShape* shape : diagram.GetShapeList())
        {
            oglDrawingBox box;
            if (oglGetDrawingBox(*shape, &box))
            {
                right = std::max(right, box.right);
                bottom = std::max(bottom, box.bottom);
            }
        }
        const double scale = shown->canvas->GetScaleX();
        return wxSize(20 * std::max(800 / 20, static_cast<int>(std::ceil(right * scale / 20))),
                      20 * std::max(3000 / 20, static_cast<int>(std::ceil(bottom * scale / 20))));
    };
    const auto moveTo = [&](wxShape& shape, double x, double y) {
        wxShape* copy = shape.CreateNewCopy();
        copy->SetX(x);
        copy->SetY(y);
        Submit(*document, new AX_DiagramCommand("Move", document, new AX_CommandState(AX_StepMove, copy, &shape)));
    };
    const auto cut = [&](wxShape& shape) {
        auto* command = new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, &shape));
        command->AddConnectedLines();
        Submit(*document, command);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"near", [] {}},
        {"two far boxes", [&] { AddLine(*document, *AddBox(*document, 3000, 5000), *AddBox(*document, 6000, 2000)); }},
        {"the right one farther", [&] { moveTo(*diagram.GetShapeList()[1], 9000, 2500); }},
        {"the right one cut", [&] { cut(*diagram.GetShapeList()[1]); }},
        {"undone", [&] { document->GetCommandProcessor()->Undo(); }},
        {"redone", [&] { document->GetCommandProcessor()->Redo(); }},
        {"the lower one back in", [&] { moveTo(*diagram.GetShapeList()[0], 100, 100); }},
        {"a box far below", [&] { AddBox(*document, 50, 12000); }},
        {"every move undone",
         [&] {
             while (document->GetCommandProcessor()->CanUndo())
                 document->GetCommandProcessor()->Undo();
         }},
    };
    for (int32_t zoom : {100, 50, 200})
    {
        view.SetZooms(zoom, 40);
        view.ApplyZoom();
        for (const auto& [name, step] : steps)
        {
            step();
            EXPECT_EQ(shown->canvas->GetVirtualSize(), expected()) << name << " at " << zoom;
        }
        ASSERT_EQ(shown->canvas->GetVirtualSize(), wxSize(800, 3000)) << zoom;
        document->GetCommandProcessor()->ClearCommands();
    }
}
