// Point editing of relationship and transition lines: a press on a segment
// inserts a point, a dragged middle point moves, a dropped end re-attaches,
// each as one undoable command, and refusals leave the line where it was.
#include "LinesTestSupport.h"

#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineControlPoint.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets three 60 by 40 rectangles: a and b on one row, c below b. Positions are centres,
// since a line from a to b starts at a's right edge (50 + 30 = 80) and ends at b's left edge (250
// - 30 = 220). The test also gets a recording sink installed for its lifetime and the connector of
// the last line added.
class LineEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = fixture.AddRect(50, 50, 60, 40);
        b = fixture.AddRect(250, 50, 60, 40);
        c = fixture.AddRect(250, 250, 60, 40);
    }

    // The line type defaults to the relationship line. The stored connector is replaced by the new
    // line's, so after several AddLine calls the connector checked is the last line's.
    template <class Line = AX_RelationshipShape>
    Line* AddLine(wxShape& from, wxShape& to, int kind, std::vector<wxRealPoint> bends = {})
    {
        Line* line = fixture.Add(Join<Line>(from, to, kind, bends));
        connector = GiveConnector(*line);
        return line;
    }

    // Returns the first control point whose m_type equals type, or nullptr if none matches. The
    // line is left selected, which later Selected() checks see.
    wxLineControlPoint* Handle(wxLineShape& line, int type)
    {
        line.Select(true);
        for (auto& point : line.GetControlPoints())
        {
            auto* handle = dynamic_cast<wxLineControlPoint*>(point.get());
            if (handle && handle->m_type == type)
                return handle;
        }
        return nullptr;
    }

    // Drags a handle of the line from its place to (x, y) and releases it.
    void DragHandle(wxLineShape& line, int type, double x, double y)
    {
        // ASSERT_NE in a void helper returns only from DragHandle, not from the test, so a missing
        // handle fails the test while the caller keeps running.
        wxLineControlPoint* handle = Handle(line, type);
        ASSERT_NE(handle, nullptr);
        // The drag begins at the handle's current place, so the drag start the sink records is the
        // point's old position, e.g. (150, 100).
        line.GetEventHandler()->OnSizingBeginDragLeft(handle, handle->GetX(), handle->GetY());
        line.GetEventHandler()->OnSizingDragLeft(handle, true, x, y);
        line.GetEventHandler()->OnSizingEndDragLeft(handle, x, y);
    }

    CanvasFixture fixture;
    RecordingSink sink;
    // Declared after sink, so it is built after sink and destroyed before it, while sink is still
    // alive.
    ScopedSink scoped{sink};
    wxShape* a = nullptr;
    wxShape* b = nullptr;
    wxShape* c = nullptr;
    // Reset by each AddLine to the connector of the line just added.
    TestConnector* connector = nullptr;
};

TEST_F(LineEditing, PressOnASegmentInsertsAPointAsOneStep)
{
    // A straight line of kind 3 runs from (80, 50) to (220, 50), so it has only its two end
    // points.
    AX_RelationshipShape* line = AddLine(*a, *b, 3);
    ASSERT_EQ(line->GetLineControlPoints(), (std::vector<wxRealPoint>{{80, 50}, {220, 50}}));
    // (150, 55) is 5 below the segment, close enough to count as a press on it.
    line->GetEventHandler()->OnBeginDragLeft(150, 55);
    ASSERT_EQ(sink.names, std::vector<wxString>{"New line point"});
    const AX_LineCommand& command = sink.commands[0];
    ASSERT_EQ(command.steps.size(), 1u);
    EXPECT_EQ(command.steps[0].kind, AX_StepNewLinePoint);
    EXPECT_EQ(command.steps[0].canvasShape, line);
    // The saved copy has the new point at the press position, between the two ends, in path order.
    auto* clone = dynamic_cast<wxLineShape*>(command.steps[0].savedShape.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetLineControlPoints(), (std::vector<wxRealPoint>{{80, 50}, {150, 55}, {220, 50}}));
    // Until the command runs, the line is as it was.
    EXPECT_EQ(line->GetLineControlPoints().size(), 2u);
    EXPECT_TRUE(line->Selected());
    // No handle is left dragging on the line itself; the press only records the command.
    EXPECT_EQ(line->GetDraggedHandle(), nullptr);

    // 7 units off the segment only selects.
    line->Select(false);
    // 57.5 is 7.5 below the segment, and the name count stays at 1, so no second command is
    // recorded.
    line->GetEventHandler()->OnBeginDragLeft(150, 57 + 0.5);
    EXPECT_EQ(sink.names.size(), 1u);
    EXPECT_TRUE(line->Selected());
}

TEST_F(LineEditing, TheInsertedPointIsDraggedAtOnce)
{
    // With perform set, the sink runs each command, so the line on the canvas changes at once.
    sink.perform = true;
    AX_RelationshipShape* line = AddLine(*a, *b, 3);
    line->GetEventHandler()->OnBeginDragLeft(150, 55);
    EXPECT_EQ(line->GetLineControlPoints(), (std::vector<wxRealPoint>{{80, 50}, {150, 55}, {220, 50}}));
    // The new handle goes to the sink, while the line's own dragged handle stays null.
    auto* handle = dynamic_cast<wxLineControlPoint*>(sink.draggedHandle);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->m_type, CONTROL_POINT_LINE);
    EXPECT_EQ(wxRealPoint(handle->GetX(), handle->GetY()), wxRealPoint(150, 55));
    EXPECT_EQ(line->GetDraggedHandle(), nullptr);
}

TEST_F(LineEditing, DraggedMiddlePointIsOneMoveCommand)
{
    // One bend at (150, 100) makes the points a's end, the bend, and b's end, so
    // CONTROL_POINT_LINE finds the bend.
    AX_RelationshipShape* line = AddLine(*a, *b, 3, {{150, 100}});
    DragHandle(*line, CONTROL_POINT_LINE, 150, 160);
    ASSERT_EQ(sink.names, std::vector<wxString>{"Move line point"});
    const AX_LineStep& step = sink.commands[0].steps[0];
    EXPECT_EQ(step.kind, AX_StepMoveLinePoint);
    EXPECT_EQ(step.canvasShape, line);
    auto* clone = dynamic_cast<wxLineShape*>(step.savedShape.get());
    EXPECT_EQ(clone->GetLineControlPoints()[1], wxRealPoint(150, 160));
    // The line on the canvas keeps its point until the command runs.
    EXPECT_EQ(line->GetLineControlPoints()[1], wxRealPoint(150, 100));
    // The drag start is the bend's old place, not where it was dropped.
    EXPECT_EQ(sink.dragStart, wxRealPoint(150, 100));
    // After the release the connector's mode is back to 0 and the label is not left disabled.
    EXPECT_EQ(connector->mode, 0);
    EXPECT_FALSE(line->GetDisableLabel());
}

TEST_F(LineEditing, APointDraggedIntoLineWithItsNeighboursGoes)
{
    AX_RelationshipShape* line = AddLine(*a, *b, 3, {{150, 100}});
    // (150, 50) lies on the straight line from (80, 50) to (220, 50), so the copy drops the bend
    // and keeps only the two ends.
    DragHandle(*line, CONTROL_POINT_LINE, 150, 50);
    ASSERT_EQ(sink.commands.size(), 1u);
    auto* clone = dynamic_cast<wxLineShape*>(sink.commands[0].steps[0].savedShape.get());
    EXPECT_EQ(clone->GetLineControlPoints().size(), 2u);
    // Only the command's copy loses it; without a command nothing is dropped.
    EXPECT_EQ(line->GetLineControlPoints().size(), 3u);
    // Without a document no command is recorded, and the bend is neither moved nor dropped.
    sink.hasDocument = false;
    DragHandle(*line, CONTROL_POINT_LINE, 150, 50);
    EXPECT_EQ(line->GetLineControlPoints().size(), 3u);
}

TEST_F(LineEditing, DroppedEndMovesToTheShapeUnderIt)
{
    sink.perform = true;
    // The role set below is there to check that it survives onto the copy that replaces the line.
    AX_RelationshipShape* line = AddLine(*a, *b, 6);
    line->SetRoleTo("base");
    // (250, 250) is c's centre, so the dropped to-end lands on c.
    DragHandle(*line, CONTROL_POINT_ENDPOINT_TO, 250, 250);
    ASSERT_EQ(sink.names, std::vector<wxString>{"Move line end"});
    const AX_LineCommand& command = sink.commands[0];
    // The old line is cut and a copy is added and selected; that step names no canvas shape.
    EXPECT_EQ(command.cutShapes, std::vector<wxShape*>{line});
    ASSERT_EQ(command.steps.size(), 1u);
    EXPECT_EQ(command.steps[0].kind, AX_StepAddLineSelect);
    EXPECT_EQ(command.steps[0].canvasShape, nullptr);
    // The rules were asked for the line's own direction, in line mode.
    ASSERT_EQ(connector->calls.size(), 1u);
    EXPECT_EQ(connector->calls[0].from, a);
    EXPECT_EQ(connector->calls[0].to, c);
    EXPECT_EQ(connector->calls[0].mode, 6);
    // Once performed, c holds the copy, which still starts at a and keeps its role, and b has no
    // lines left.
    ASSERT_EQ(c->GetLines().size(), 1u);
    auto* moved = dynamic_cast<AX_RelationshipShape*>(c->GetLines()[0]);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetFrom(), a);
    EXPECT_EQ(moved->GetRoleTo(), "base");
    EXPECT_TRUE(b->GetLines().empty());
}

TEST_F(LineEditing, DroppedStartAsksTheRulesTheRightWayRound)
{
    AX_TransitionShape* line = AddLine<AX_TransitionShape>(*a, *b, 11);
    // The moved start is passed first and the kept end second: (c, b), with the line's kind 11 as
    // mode.
    DragHandle(*line, CONTROL_POINT_ENDPOINT_FROM, 250, 250);
    ASSERT_EQ(connector->calls.size(), 1u);
    EXPECT_EQ(connector->calls[0].from, c);
    EXPECT_EQ(connector->calls[0].to, b);
    EXPECT_EQ(connector->calls[0].mode, 11);
    EXPECT_EQ(sink.names, std::vector<wxString>{"Move line end"});
}

TEST_F(LineEditing, RefusedOrEmptyDropsLeaveTheLine)
{
    AX_RelationshipShape* line = AddLine(*a, *b, 3);
    const std::vector<wxRealPoint> before = line->GetLineControlPoints();
    // Every pairing is refused, so the one drop on c asks once and records nothing.
    connector->allow = [](wxShape*, wxShape*) { return false; };
    DragHandle(*line, CONTROL_POINT_ENDPOINT_TO, 250, 250);
    EXPECT_EQ(connector->calls.size(), 1u);
    // Over empty canvas the rules are not even asked.
    DragHandle(*line, CONTROL_POINT_ENDPOINT_TO, 400, 350);
    EXPECT_EQ(connector->calls.size(), 1u);
    EXPECT_TRUE(sink.names.empty());
    EXPECT_EQ(line->GetTo(), b);
    EXPECT_EQ(line->GetLineControlPoints(), before);
    EXPECT_TRUE(line->Selected());
    EXPECT_EQ(connector->mode, 0);
}

TEST_F(LineEditing, OnlyAnchorsMayEndOnLines)
{
    // b to c runs straight down x 250 from y 70 to 230, so (250, 150) lies on it.
    AX_RelationshipShape* target = AddLine(*b, *c, 3);
    AX_RelationshipShape* line = AddLine(*a, *c, 2);
    // (250, 150) is on the line from b to c: for a dependency that is empty canvas.
    DragHandle(*line, CONTROL_POINT_ENDPOINT_TO, 250, 150);
    EXPECT_TRUE(connector->calls.empty());
    wxShape* note = fixture.AddRect(50, 250, 60, 40);
    // An anchor (kind 1) dropped at the same spot does ask, with the b to c line as its target.
    AX_RelationshipShape* anchor = AddLine(*note, *c, 1);
    DragHandle(*anchor, CONTROL_POINT_ENDPOINT_TO, 250, 150);
    ASSERT_EQ(connector->calls.size(), 1u);
    EXPECT_EQ(connector->calls[0].to, target);
    // Not in a sequence diagram.
    sink.diagramKind = 3;
    // With diagramKind 3 the same drop asks nothing and records nothing; the one name is from the
    // anchor drop above.
    DragHandle(*anchor, CONTROL_POINT_ENDPOINT_TO, 250, 150);
    EXPECT_EQ(connector->calls.size(), 1u);
    EXPECT_EQ(sink.names.size(), 1u);
}

TEST_F(LineEditing, ALineNeverEndsOnItselfOrItsLabels)
{
    AX_RelationshipShape* host = AddLine(*a, *b, 3);
    wxShape* note = fixture.AddRect(150, 250, 60, 40);
    AX_RelationshipShape* anchor = AddLine(*note, *host, 1);
    // The anchor ends at (150, 50), the middle of the line from (80, 50) to (220, 50).
    ASSERT_EQ(anchor->GetLineControlPoints().back(), wxRealPoint(150, 50));
    // Dropped on its own path: not a target (it would end on itself).
    DragHandle(*anchor, CONTROL_POINT_ENDPOINT_TO, 150, 150);
    EXPECT_TRUE(connector->calls.empty());
    // A label box of a selected line stands for that line.
    host->SetLineName("named");
    ScratchDC scratch;
    // Texts are laid out and the line selected before its label shape 1 is looked up.
    host->UpdateTexts(scratch.dc);
    host->Select(true);
    wxLabelShape* label = host->GetLabelShape(1);
    ASSERT_NE(label, nullptr);
    wxShape* note2 = fixture.AddRect(400, 300, 60, 40);
    AX_RelationshipShape* other = AddLine(*note2, *c, 1);
    // A drop at the label's centre asks with the host line, not the label, as target.
    DragHandle(*other, CONTROL_POINT_ENDPOINT_TO, label->GetX(), label->GetY());
    ASSERT_EQ(connector->calls.size(), 1u);
    EXPECT_EQ(connector->calls[0].to, host);
}

TEST_F(LineEditing, AnchorsOnAMovedLineFollowItsCopy)
{
    sink.perform = true;
    AX_RelationshipShape* host = AddLine(*a, *b, 3);
    wxShape* note = fixture.AddRect(150, 250, 60, 40);
    wxShape* note2 = fixture.AddRect(400, 300, 60, 40);
    AX_RelationshipShape* anchor = fixture.Add(Join(*note, *host, 1));
    AX_RelationshipShape* anchor2 = fixture.Add(Join(*note2, *anchor, 1));
    connector = GiveConnector(*host);
    DragHandle(*host, CONTROL_POINT_ENDPOINT_TO, 250, 250);
    ASSERT_EQ(sink.names, std::vector<wxString>{"Move line end"});
    const AX_LineCommand& command = sink.commands[0];
    // The cut list runs down the chain: the host, the anchor on it, then the anchor on that
    // anchor.
    EXPECT_EQ(command.cutShapes, (std::vector<wxShape*>{host, anchor, anchor2}));
    // One add-and-select step for the host's copy, then one plain add step per anchor.
    ASSERT_EQ(command.steps.size(), 3u);
    EXPECT_EQ(command.steps[0].kind, AX_StepAddLineSelect);
    EXPECT_EQ(command.steps[1].kind, AX_StepAddLine);
    EXPECT_EQ(command.steps[2].kind, AX_StepAddLine);
    // After the command: the copies hang on the copies, nothing on the cut lines.
    ASSERT_EQ(c->GetLines().size(), 1u);
    auto* newHost = c->GetLines()[0];
    ASSERT_EQ(note->GetLines().size(), 1u);
    auto* newAnchor = note->GetLines()[0];
    ASSERT_EQ(note2->GetLines().size(), 1u);
    EXPECT_EQ(newAnchor->GetTo(), newHost);
    EXPECT_EQ(note2->GetLines()[0]->GetTo(), newAnchor);
    // The new host lists only the new anchor, and the new anchor only the new second anchor.
    EXPECT_EQ(newHost->GetLines(), oglLineList{newAnchor});
    EXPECT_EQ(newAnchor->GetLines(), oglLineList{note2->GetLines()[0]});
}
} // namespace
