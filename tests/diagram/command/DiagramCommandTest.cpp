// Undo and redo: every step kind, cut lines back at their places, and do-then-undo leaving the file as it was.
#include "DiagramTestSupport.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/composite/CompositeShape.h"
#include "shapelib/shape/OglIds.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace
{
// Each test gets a new document at Undo.tsc in the fixture's directory; most tests prove that undo
// is complete by comparing Bytes() before a command and after its undo.
class DiagramCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT failure here ends SetUp and skips the test body, so no test runs with a null
        // document or diagram.
        document = fixture.NewDocument(fixture.dir.File("Undo.tsc"));
        ASSERT_TRUE(document);
        diagram = document->GetAXDiagram();
    }

    bool Listed(const wxShape* shape) const
    {
        // Compares pointers, so a copy of a shape with the same id does not count as listed.
        const oglShapeList& list = diagram->GetShapeList();
        return std::find(list.begin(), list.end(), shape) != list.end();
    }
    wxCommandProcessor& Processor() { return *document->GetCommandProcessor(); }
    // Returns what SavedBytes gives for this document and Undo.tsc; two equal strings mean the two
    // file states are equal.
    std::string Bytes() { return SavedBytes(*document, fixture.dir.File("Undo.tsc")); }

    // A copy of shape, as the editing code makes one to carry a new state.
    static wxShape* CopyOf(wxShape& shape) { return shape.CreateNewCopy(); }

    DocumentFixture fixture;
    AX_DiagramDocument* document = nullptr;
    AX_Diagram* diagram = nullptr;
};
} // namespace

TEST_F(DiagramCommandTest, AddShapeAndLineUndoAndRedo)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    wxLineShape* line = AddLine(*document, *a, *b);
    ASSERT_TRUE(Listed(line));
    EXPECT_EQ(a->GetLines(), oglLineList{line});
    // Clearing the flag here lets the check after the undo show that the undo itself marked the
    // document modified.
    document->Modify(false);

    // The first undo takes back the last command, the line; the second takes back box b.
    ASSERT_TRUE(Processor().Undo());
    EXPECT_FALSE(Listed(line));
    EXPECT_TRUE(a->GetLines().empty() && b->GetLines().empty());
    // The line keeps its ends so that the redo can join it again.
    EXPECT_EQ(line->GetFrom(), a);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(Processor().Undo());
    EXPECT_FALSE(Listed(b));
    // Two redos apply b and then the line again, in the order they were first done.
    ASSERT_TRUE(Processor().Redo());
    ASSERT_TRUE(Processor().Redo());
    EXPECT_TRUE(Listed(b) && Listed(line));
    EXPECT_EQ(b->GetLines(), oglLineList{line});
}

TEST_F(DiagramCommandTest, CutLinesComeBackAtTheirOldPlaces)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    wxShape* c = AddBox(*document, 250, 250);
    // ab1, ac and ab2 are added in that order, so a's line list has ac between the two a–b lines;
    // the undo must restore that order rather than append the lines at the end.
    wxLineShape* ab1 = AddLine(*document, *a, *b);
    wxLineShape* ac = AddLine(*document, *a, *c);
    wxLineShape* ab2 = AddLine(*document, *a, *b);
    const std::string before = Bytes();
    // These are copies of the lists, taken before the cut changes them.
    const oglLineList aLines = a->GetLines();
    const oglLineList bLines = b->GetLines();

    auto* cut = new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, b));
    // Only lines touching b are added, ab1 and ab2, which with b's own state makes 3; ac joins a
    // and c and stays.
    cut->AddConnectedLines();
    ASSERT_EQ(cut->GetStateCount(), 3u);
    // Both lines of b first, b last.
    EXPECT_EQ(cut->GetState(2)->GetCanvasShape(), b);
    EXPECT_TRUE(cut->FindState(ab1) && cut->FindState(ab2) && !cut->FindState(ac));
    Submit(*document, cut);
    EXPECT_FALSE(Listed(b) || Listed(ab1) || Listed(ab2));
    EXPECT_EQ(a->GetLines(), oglLineList{ac});

    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(a->GetLines(), aLines);
    EXPECT_EQ(b->GetLines(), bLines);
    EXPECT_EQ(Bytes(), before);
    // A redo then a second undo shows the cut can be repeated without the file drifting.
    ASSERT_TRUE(Processor().Redo());
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(Bytes(), before);
}

// An anchor from a note to a line is cut with a shape the line joins: the
// second pass finds it on the line.
TEST_F(DiagramCommandTest, ConnectedLinesAreFoundPassAfterPass)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    wxShape* note = AddBox(*document, 150, 200);
    wxLineShape* ab = AddLine(*document, *a, *b);
    wxLineShape* anchor = AddLine(*document, *note, *ab);
    const std::string before = Bytes();

    // Cutting a finds ab on the first pass; the anchor is joined to ab, not to a, so it is found
    // only on the next pass.
    auto* cut = new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, a));
    cut->AddConnectedLines();
    ASSERT_EQ(cut->GetStateCount(), 3u);
    // The anchor comes first and ab second; the state for a itself follows them.
    EXPECT_EQ(cut->GetState(0)->GetCanvasShape(), anchor);
    EXPECT_EQ(cut->GetState(1)->GetCanvasShape(), ab);
    Submit(*document, cut);
    EXPECT_FALSE(Listed(anchor) || Listed(ab) || Listed(a));
    // The note loses the anchor from its own list, not just from the diagram.
    EXPECT_TRUE(note->GetLines().empty());
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(DiagramCommandTest, SwapStepsRestoreTheOldState)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    wxLineShape* line = AddLine(*document, *a, *b);
    const std::string before = Bytes();
    struct Case
    {
        // The kind is a plain int32_t because one case gives a number rather than a named step.
        int32_t kind;
        wxShape* shape;
    };
    for (const Case& c :
         {Case{AX_StepMove, a}, Case{AX_StepSize, b}, Case{AX_StepLineOrder, a}, Case{AX_StepLineAttachment, line},
          Case{AX_StepMoveLinePoint, line}, Case{8, a}, Case{AX_StepEditProperties, b}})
    {
        // Every copy is shifted by (40, 70); boxes are also resized to 90×30 and lines get
        // attachments 2 and 2. Whatever the step kind, the new state therefore differs from the
        // old one.
        wxShape* copy = CopyOf(*c.shape);
        copy->SetX(copy->GetX() + 40);
        copy->SetY(copy->GetY() + 70);
        if (auto* box = dynamic_cast<wxRectangleShape*>(copy))
            box->SetSize(90, 30);
        if (auto* copiedLine = dynamic_cast<wxLineShape*>(copy))
            copiedLine->SetAttachments(2, 2);
        Submit(*document, new AX_DiagramCommand("Swap", document, new AX_CommandState(c.kind, copy, c.shape)));
        // Streaming c.kind names the failing case in the message.
        EXPECT_NE(Bytes(), before) << c.kind;
        ASSERT_TRUE(Processor().Undo());
        EXPECT_EQ(Bytes(), before) << c.kind;
        ASSERT_TRUE(Processor().Redo());
        EXPECT_NE(Bytes(), before) << c.kind;
        // The closing undo returns the document to before, so each case starts from the same file.
        ASSERT_TRUE(Processor().Undo());
    }
    EXPECT_EQ(Bytes(), before);
}

TEST_F(DiagramCommandTest, MoveOfASelectionIsOneCommand)
{
    std::vector<wxShape*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(AddBox(*document, 50 + i * 100, 50));
    wxLineShape* line = AddLine(*document, *boxes[0], *boxes[4]);
    const std::string before = Bytes();
    // A single command with five AX_StepMove states, so one Undo puts all five boxes back.
    auto* move = new AX_DiagramCommand("Move", document);
    for (wxShape* box : boxes)
    {
        wxShape* copy = CopyOf(*box);
        copy->SetY(300);
        move->AddState(new AX_CommandState(AX_StepMove, copy, box));
    }
    Submit(*document, move);
    EXPECT_DOUBLE_EQ(boxes[3]->GetY(), 300);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    line->GetEnds(&x1, &y1, &x2, &y2);
    // The line's end lies at box 0 rather than at its exact centre, so only closeness to the new y
    // of 300 is checked.
    EXPECT_NEAR(y1, 300, 25); // the line followed its ends
    ASSERT_TRUE(Processor().Undo());
    EXPECT_DOUBLE_EQ(boxes[3]->GetY(), 50);
    EXPECT_EQ(Bytes(), before);
}

// A line that replaces another in one command (cut, then add with the old
// line as its canvas shape).
TEST_F(DiagramCommandTest, ReplacingLineTakesTheOldLinesPlace)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    wxShape* c = AddBox(*document, 250, 250);
    wxLineShape* old = AddLine(*document, *a, *b);
    wxLineShape* replacement = NewLine(*a, *c);
    // The old line is cut first; the AX_StepReplaceLine state then adds the replacement with the
    // old line as its canvas shape.
    auto* command = new AX_DiagramCommand("Move message", document, new AX_CommandState(AX_StepCut, nullptr, old));
    command->AddState(new AX_CommandState(AX_StepReplaceLine, replacement, old));
    Submit(*document, command);
    EXPECT_TRUE(Listed(replacement));
    EXPECT_FALSE(Listed(old));
    // After the command, the replacement is the selected line.
    EXPECT_TRUE(replacement->Selected());
    ASSERT_TRUE(Processor().Undo());
    EXPECT_TRUE(Listed(old));
    EXPECT_FALSE(Listed(replacement));
    // After the undo, a's only line is the old one again; the replacement is not left joined to a.
    EXPECT_EQ(a->GetLines(), oglLineList{old});
}

TEST_F(DiagramCommandTest, EmptyCommandStaysInTheHistoryAndChangesNothing)
{
    AddBox(*document, 50, 50);
    document->Modify(false);
    const std::string before = Bytes();
    // The command has no states, and AX_StepCut states are what AddConnectedLines searches from,
    // so it adds none.
    auto* cut = new AX_DiagramCommand("Cut", document);
    cut->AddConnectedLines();
    Submit(*document, cut);
    // The processor keeps the empty command as its current one instead of dropping it.
    EXPECT_EQ(Processor().GetCurrentCommand(), cut);
    EXPECT_FALSE(document->IsModified());
    ASSERT_TRUE(Processor().Undo());
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(Bytes(), before);
}

// A dropped redo tail deletes the shapes held off the diagram only: a cut
// undone leaves its shape in the diagram, alive.
TEST_F(DiagramCommandTest, DroppedHistoryDeletesOnlyShapesOffTheDiagram)
{
    wxShape* a = AddBox(*document, 50, 50);
    wxShape* b = AddBox(*document, 250, 50);
    AddLine(*document, *a, *b);
    auto* cut = new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, a));
    cut->AddConnectedLines();
    Submit(*document, cut);
    ASSERT_TRUE(Processor().Undo());
    // The cut was undone, so a and its line are back in the diagram; clearing the history must not
    // delete them.
    Processor().ClearCommands();
    ASSERT_TRUE(Listed(a));
    EXPECT_EQ(a->GetLines().size(), 1u);
    // After the history is gone, the document still saves to a non-empty file.
    EXPECT_NE(Bytes(), std::string());
    // Lines added then undone are deleted with the history, though their
    // ends still stand.
    wxShape* c = AddBox(*document, 250, 250);
    // This line is added and then undone, so it lives only in the command; clearing deletes it and
    // c keeps no entry for it.
    AddLine(*document, *a, *c);
    ASSERT_TRUE(Processor().Undo());
    Processor().ClearCommands();
    EXPECT_EQ(c->GetLines().size(), 0u);
}

TEST_F(DiagramCommandTest, UndoneCutIsDrawnAsBefore)
{
    wxShape* a = AddBox(*document, 60, 60);
    wxShape* b = AddBox(*document, 260, 60);
    wxShape* c = AddBox(*document, 160, 200);
    AddLine(*document, *a, *b);
    AddLine(*document, *a, *c);
    AddLine(*document, *b, *c);
    auto* cut = new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, c));
    cut->AddConnectedLines();
    Submit(*document, cut);
    ASSERT_TRUE(Processor().Undo());
    // 340×260 covers all three boxes. The image is saved for a person to look at; the test checks
    // only that it saved.
    wxBitmap bitmap(340, 260);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        diagram->Redraw(dc);
    }
    EXPECT_TRUE(bitmap.SaveFile(ArtefactPath("undone_cut.png"), wxBITMAP_TYPE_PNG));
}

// The diagram lists a composite's children too: they leave and come back with it.
TEST_F(DiagramCommandTest, CutCompositeTakesItsChildrenAlong)
{
    AddBox(*document, 50, 50);
    auto* composite = new wxCompositeShape();
    composite->SetId(oglNewId());
    composite->SetX(200);
    composite->SetY(200);
    for (double x : {180.0, 220.0})
    {
        wxRectangleShape* child = NewBox(x, 200, 30, 20);
        composite->AddChild(child);
    }
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, composite, nullptr)));
    AddBox(*document, 350, 50);
    // 5 = first box + composite + its 2 children + last box, since the diagram lists children as
    // well.
    ASSERT_EQ(diagram->GetCount(), 5);
    const oglShapeList before = diagram->GetShapeList();
    const std::string bytes = Bytes();
    Submit(*document, new AX_DiagramCommand("Cut", document, new AX_CommandState(AX_StepCut, nullptr, composite)));
    // Only the two plain boxes remain after the composite and its children leave.
    EXPECT_EQ(diagram->GetCount(), 2);
    ASSERT_TRUE(Processor().Undo());
    // Whole-list equality also checks that the composite and its children return at their old
    // positions.
    EXPECT_EQ(diagram->GetShapeList(), before);
    EXPECT_EQ(Bytes(), bytes);
}

// A cut of a scattered, selected set given out of list order (shapes with
// handles, a composite with children, the lines they join) comes back with
// every stored shape at its old place, undo after redo too.
TEST_F(DiagramCommandTest, CutOfScatteredSelectionComesBackInListOrder)
{
    std::vector<wxShape*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(AddBox(*document, 50 + 100 * i, 50));
    auto* composite = new wxCompositeShape();
    composite->SetId(oglNewId());
    composite->SetX(200);
    composite->SetY(300);
    for (double x : {180.0, 220.0})
        composite->AddChild(NewBox(x, 300, 30, 20));
    Submit(*document, new AX_DiagramCommand("Add", document, new AX_CommandState(AX_StepAddShape, composite, nullptr)));
    for (int i = 0; i < 4; ++i)
        boxes.push_back(AddBox(*document, 50 + 100 * i, 450));
    AddLine(*document, *boxes[0], *boxes[5]);
    AddLine(*document, *boxes[1], *boxes[6]);
    AddLine(*document, *composite, *boxes[2]);
    AddLine(*document, *boxes[7], *boxes[3]);
    // Filters with AX_IsStoredShape, so entries that fail that test cannot affect the comparison.
    const auto storedOrder = [this] {
        oglShapeList stored;
        for (wxShape* shape : diagram->GetShapeList())
            if (AX_IsStoredShape(shape))
                stored.push_back(shape);
        return stored;
    };
    const oglShapeList before = storedOrder();
    const std::string bytes = Bytes();
    // A DC with no canvas, needed only so that Select has something to draw the handles with.
    oglCanvasDC dc(nullptr);
    auto* cut = new AX_DiagramCommand("Cut", document);
    // Given out of list order: the second bottom box before the second top box, then the
    // composite, the last and the first bottom box.
    for (wxShape* shape : oglShapeList{boxes[6], boxes[1], composite, boxes[7], boxes[4]})
    {
        shape->Select(true, &dc.Get());
        cut->AddState(new AX_CommandState(AX_StepCut, nullptr, shape));
    }
    // Adds the 3 lines touching the cut shapes; the boxes[0]–boxes[5] line touches none of them
    // and stays.
    cut->AddConnectedLines();
    Submit(*document, cut);
    // About 15 listed shapes (8 boxes, composite, 2 children, 4 lines) minus the 5 given, the 2
    // children and 3 lines leave 5.
    EXPECT_EQ(diagram->GetCount(), 5);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(storedOrder(), before);
    EXPECT_EQ(Bytes(), bytes);
    // A redo followed by a second undo must restore the same order and bytes again.
    ASSERT_TRUE(Processor().Redo());
    EXPECT_EQ(diagram->GetCount(), 5);
    ASSERT_TRUE(Processor().Undo());
    EXPECT_EQ(storedOrder(), before);
    EXPECT_EQ(Bytes(), bytes);
}
