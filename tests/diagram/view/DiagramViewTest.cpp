// A diagram shown on a canvas: selecting steps, saving without handles, and what the canvas paints.
#include "DiagramTestSupport.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/StatusLine.h"
#include "shapes/nodes/ClassShape.h"
#include "shapes/nodes/TextShape.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A frame with a canvas that shows the document's diagram through its view.
class ShownDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = fixture.NewDocument(fixture.dir.File("Shown.tsc"));
        ASSERT_TRUE(document);
        view = document->GetDiagramView();
        ASSERT_TRUE(view);
        frame = new wxFrame(nullptr, wxID_ANY, "Shown", wxDefaultPosition, wxSize(520, 420));
        canvas = new wxShapeCanvas(frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 400));
        canvas->SetBackgroundColour(*wxWHITE);
        canvas->SetDiagram(document->GetAXDiagram());
        document->GetAXDiagram()->SetCanvas(canvas);
        view->SetCanvas(canvas);
        frame->Show();
    }
    void TearDown() override
    {
        view->SetCanvas(nullptr);
        document->GetCommandProcessor()->ClearCommands();
        document->GetAXDiagram()->DeleteAllShapes();
        document->GetAXDiagram()->SetCanvas(nullptr);
        frame->Destroy();
    }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    AX_DiagramView* view = nullptr;
    wxFrame* frame = nullptr;
    wxShapeCanvas* canvas = nullptr;
};
} // namespace

TEST_F(ShownDocumentTest, PlacedShapeIsSelectedAndSavingDeselectsIt)
{
    wxShape* first = AddBox(*document, 80, 80);
    wxRectangleShape* placed = NewBox(260, 160, 100, 60);
    Submit(*document,
           new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShapeSelect, placed, nullptr)));
    EXPECT_TRUE(placed->Selected());
    EXPECT_EQ(view->GetSelection(), oglShapeList{placed});
    wxLineShape* line = NewLine(*first, *placed);
    Submit(*document,
           new AX_DiagramCommand("Line", document, new AX_CommandState(AX_StepAddLineSelect, line, nullptr)));
    // Other selected shapes stay selected.
    EXPECT_EQ(view->GetSelection(), (oglShapeList{placed, line}));
    // The selection's handles are listed in the diagram, but never saved.
    ASSERT_GT(document->GetAXDiagram()->GetCount(), 3);
    ASSERT_TRUE(document->Save());
    EXPECT_FALSE(placed->Selected());
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 3);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(document->GetAXDiagram()->GetCount(), 1);

    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    wxBitmap bitmap(500, 400);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view->OnDraw(&dc);
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath("placed_and_joined.png"), wxBITMAP_TYPE_PNG));
}

// The selection list keeps the order of selecting through many deselections:
// each shape once, a shape selected again at the end.
TEST_F(ShownDocumentTest, SelectionKeepsItsOrderThroughDeselections)
{
    oglShapeList boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(NewBox(50 + 60 * i, 50));
    for (wxShape* box : boxes)
        view->SelectShape(box);
    view->SelectShape(boxes[2]); // already selected: stays where it is
    view->DeselectShape(boxes[1]);
    view->DeselectShape(boxes[4]);
    view->DeselectShape(boxes[4]); // not selected any more: nothing
    EXPECT_EQ(view->GetSelection(), (oglShapeList{boxes[0], boxes[2], boxes[3], boxes[5]}));
    EXPECT_FALSE(view->IsInSelection(boxes[1]));
    view->DeselectShape(boxes[0]);
    view->SelectShape(boxes[1]);
    view->SelectShape(boxes[0]);
    EXPECT_EQ(view->GetSelection(), (oglShapeList{boxes[2], boxes[3], boxes[5], boxes[1], boxes[0]}));
    for (wxShape* box : boxes)
        view->DeselectShape(box);
    EXPECT_TRUE(view->GetSelection().empty());
    for (wxShape* box : boxes)
        delete box;
}

// Selecting and deselecting all tell the status line once, with the text of
// the last shape, which every shape's own text used to leave behind: a
// class's package, or nothing after a text shape. Every caller of Select all
// (the menu, the code commands, a click or right click on the background)
// goes through here.
TEST_F(ShownDocumentTest, SelectAllTellsTheStatusLineTheLastShapesTextOnce)
{
    const std::pair<bool, std::string> cases[] = {{false, "Location : DesignView/Package3"}, {true, ""}};
    for (const auto& [textLast, lastText] : cases)
    {
        SCOPED_TRACE(textLast ? "a text shape last" : "a class last");
        AX_Diagram& diagram = *document->GetAXDiagram();
        const auto add = [&](wxShape* shape) {
            shape->SetCanvas(canvas);
            diagram.AddShape(shape);
        };
        if (!textLast)
            add(new AX_TextShape);
        for (int i = 0; i < 4; ++i)
        {
            auto* shape = new AX_ClassShape;
            shape->SetLocation(wxString::Format("DesignView/Package%d", i));
            shape->SetX(60 + 80 * i);
            shape->SetY(60);
            add(shape);
        }
        if (textLast)
            add(new AX_TextShape);
        std::vector<std::string> texts;
        const AX_StatusSink previous = AX_SetStatusSink([&texts](const wxString& status, int field) {
            texts.push_back(std::to_string(field) + ":" + status.utf8_string());
        });
        view->SelectAll(true);
        EXPECT_EQ(view->GetSelection().size(), 5u);
        EXPECT_EQ(texts, std::vector<std::string>{"0:" + lastText});
        texts.clear();
        view->SelectAll(false);
        EXPECT_EQ(texts, std::vector<std::string>{"0:" + lastText});
        AX_SetStatusSink(previous);
        diagram.DeleteAllShapes();
    }
}

// Deselecting all takes every handle off the diagram's list, in one batch
// where its caller holds none: the list is the shapes' as before, in their
// order. Inside a batch of its caller's it leaves that batch open.
TEST_F(ShownDocumentTest, DeselectAllTakesEveryHandleOffTheList)
{
    AX_Diagram& diagram = *document->GetAXDiagram();
    for (int i = 0; i < 6; ++i)
    {
        auto* shape = new AX_ClassShape;
        shape->SetX(60 + 80 * i);
        shape->SetY(60);
        shape->SetCanvas(canvas);
        diagram.AddShape(shape);
    }
    const oglShapeList shapes = diagram.GetShapeList();
    view->SelectAll(true);
    EXPECT_GT(diagram.GetShapeList().size(), shapes.size()); // with their handles
    view->SelectAll(false);
    EXPECT_FALSE(diagram.InRemovalBatch());
    EXPECT_EQ(diagram.GetShapeList(), shapes);

    view->SelectAll(true);
    diagram.BeginRemovalBatch();
    view->SelectAll(false);
    EXPECT_TRUE(diagram.InRemovalBatch());
    diagram.EndRemovalBatch();
    EXPECT_EQ(diagram.GetShapeList(), shapes);
    diagram.DeleteAllShapes();
}
