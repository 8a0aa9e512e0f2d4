// Copying shapes and handlers, new identifiers, region names, and the event
// handler chain with its forwarding rules.
#include "shapelib/basic/CircleShape.h"
#include "shapelib/basic/RectangleShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglFonts.h"
#include "shapelib/shape/OglIds.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

namespace
{
// A handler with data of its own, counting the events it sees.
class CountingHandler : public wxShapeEvtHandler
{
    // The dynamic class info lets the copies at 143 and 156 come out as CountingHandler objects,
    // which the dynamic_cast at 146 relies on; it needs the constructor to be callable with no
    // arguments, which its defaults allow.
    wxDECLARE_DYNAMIC_CLASS(CountingHandler);

public:
    // prev and shape go straight to the base handler; deleted is an optional flag the destructor
    // raises, so a test can tell when the handler was destroyed without keeping a pointer to it.
    CountingHandler(wxShapeEvtHandler* prev = nullptr, wxShape* shape = nullptr, bool* deleted = nullptr)
        : wxShapeEvtHandler(prev, shape), m_deleted(deleted)
    {}
    ~CountingHandler() override
    {
        // A null flag means no test is watching, so nothing is written.
        if (m_deleted)
            *m_deleted = true;
    }
    void OnLeftClick(double x, double y, int keys, int attachment) override
    {
        clicks++;
        // Passing the click to the base keeps the chain's forwarding: in ForwardingRules the same
        // click also reaches the shape behind this handler, so both counts end at 1.
        wxShapeEvtHandler::OnLeftClick(x, y, keys, attachment);
    }
    // Only label is carried over: the copy's click count starts at zero and its deleted flag stays
    // as its own constructor left it.
    void CopyData(wxShapeEvtHandler& copy) override { static_cast<CountingHandler&>(copy).label = label; }

    int clicks = 0;
    wxString label;
    // Not owned; it points at a bool in the test's frame.
    bool* m_deleted;
};
wxIMPLEMENT_DYNAMIC_CLASS(CountingHandler, wxShapeEvtHandler);

// A rectangle recording the clicks that reach it.
class ClickedRectangle : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(ClickedRectangle);

public:
    explicit ClickedRectangle(double w = 10, double h = 10) : wxRectangleShape(w, h) {}
    void OnLeftClick(double x, double y, int keys, int attachment) override
    {
        // Kept so a test can check which attachment number arrived, 3 in ForwardingRules and 1 for
        // the parent's own hit test.
        lastAttachment = attachment;
        clicks++;
        wxRectangleShape::OnLeftClick(x, y, keys, attachment);
    }
    int clicks = 0;
    // -1 until the first click arrives.
    int lastAttachment = -1;
};
wxIMPLEMENT_DYNAMIC_CLASS(ClickedRectangle, wxRectangleShape);
} // namespace

TEST(ShapeCopy, CopiesDataSharesLinesAndKeepsTargetFont)
{
    wxRectangleShape source(30, 20), other(5, 5);
    wxLineShape line;
    // Gives source a line, so the check at 121 compares a real line list rather than two empty
    // ones.
    source.AddLine(&line, &other);
    source.SetId(42);
    source.SetPen(wxRED_PEN);
    source.SetBrush(wxBLUE_BRUSH);
    source.SetBranchStyle(3);
    source.SetFont(oglMatchFont(14));
    source.SetTextColour("RED");
    source.GetAttachments().emplace_back(5, 1, 2);
    source.GetRegion(0)->SetText("text");
    source.Show(true);

    wxRectangleShape target;
    wxFont* targetFont = oglMatchFont(8);
    target.SetFont(targetFont);
    source.Copy(target);
    EXPECT_EQ(target.GetId(), 42);
    EXPECT_EQ(target.GetWidth(), 30);
    EXPECT_EQ(target.GetPen(), source.GetPen());
    EXPECT_EQ(target.GetBrush(), source.GetBrush());
    // The line lists compare equal, so the copy refers to the same line objects rather than to new
    // lines.
    EXPECT_EQ(target.GetLines(), source.GetLines());
    EXPECT_EQ(target.GetBranchStyle(), 3); // copied too: undo and the clipboard must not lose it
    EXPECT_EQ(target.GetDefaultFont(), targetFont);
    EXPECT_TRUE(target.IsShown());
    EXPECT_EQ(target.GetTextColourName(), "RED");
    ASSERT_EQ(target.GetNumberOfTextRegions(), 1);
    // Regions are duplicated, not shared: different objects holding the same text.
    EXPECT_NE(target.GetRegion(0), source.GetRegion(0));
    EXPECT_EQ(target.GetRegion(0)->GetText(), "text");
    // A copied region shows the colour of its name again.
    EXPECT_EQ(target.GetRegion(0)->GetActualColourObject(), *wxBLACK);
    ASSERT_EQ(target.GetAttachments().size(), 1u);
    EXPECT_EQ(target.GetAttachments()[0].m_id, 5);
}

TEST(ShapeCopy, NewCopyDuplicatesASeparateHandler)
{
    wxCircleShape circle(20);
    bool deleted = false;
    // The handler is chained behind the circle and points at it; deleted stays false unless this
    // handler is destroyed.
    auto* handler = new CountingHandler(&circle, &circle, &deleted);
    handler->label = "mine";
    circle.SetEventHandler(handler);

    // CreateNewCopy gives a shape of the same class with its own handler copy, linked to the new
    // shape as both previous handler and shape.
    std::unique_ptr<wxShape> copy(circle.CreateNewCopy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsKindOf(CLASSINFO(wxCircleShape)));
    auto* newHandler = dynamic_cast<CountingHandler*>(copy->GetEventHandler());
    ASSERT_TRUE(newHandler);
    EXPECT_NE(newHandler, handler);
    EXPECT_EQ(newHandler->GetPreviousHandler(), copy.get());
    EXPECT_EQ(newHandler->GetShape(), copy.get());
    EXPECT_EQ(newHandler->label, "mine");
    // The copied shape heads its own chain, with nothing before it.
    EXPECT_EQ(copy->GetPreviousHandler(), nullptr);
    EXPECT_TRUE(copy->GetMaintainAspectRatio());

    // A handler copied on its own starts unlinked, so an event does nothing.
    std::unique_ptr<wxShapeEvtHandler> alone(handler->CreateNewCopy());
    EXPECT_EQ(alone->GetPreviousHandler(), nullptr);
    alone->OnLeftClick(0, 0);

    // Deleting a shape deletes its separate handler.
    auto owner = std::make_unique<wxRectangleShape>(5, 5);
    bool ownerDeleted = false;
    owner->SetEventHandler(new CountingHandler(owner.get(), owner.get(), &ownerDeleted));
    owner.reset();
    EXPECT_TRUE(ownerDeleted);
    // Destroying owner fired only the flag of owner's own handler; the circle's handler is still
    // alive at this point.
    EXPECT_FALSE(deleted);
}

TEST(ShapeCopy, NewIdsAndRegionNames)
{
    wxRectangleShape parent(10, 10), child(5, 5);
    parent.GetChildren().push_back(&child);
    child.SetParent(&parent);
    parent.AddRegion(new wxShapeRegion);
    // Id 1 is registered as taken before both shapes claim it, so AssignNewIds has to hand out
    // different ids, the child's after the parent's.
    oglRegisterId(1);
    parent.SetId(1);
    child.SetId(1);
    parent.AssignNewIds();
    EXPECT_NE(parent.GetId(), 1);
    EXPECT_GT(child.GetId(), parent.GetId());

    parent.NameRegions();
    EXPECT_EQ(parent.GetRegionName(0), "0");
    EXPECT_EQ(parent.GetRegionName(1), "1");
    EXPECT_EQ(child.GetRegionName(0), "0.0");
    int id = -1;
    // The search goes into children: it returns the child that holds region "0.0" and sets id to
    // that region's index within it, here 0.
    EXPECT_EQ(parent.FindRegion("0.0", &id), &child);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(parent.FindRegion("none", &id), nullptr);
    // Both links were made by hand, so both are undone here before the shapes leave scope.
    child.SetParent(nullptr);
    parent.GetChildren().clear();
}

TEST(ShapeHandlers, ForwardingRules)
{
    wxShapeEvtHandler lonely;
    wxBitmap bitmap(4, 4);
    wxMemoryDC dc(bitmap);
    // A handler with no shape and nothing before it still answers OnMovePre with true, letting the
    // move go ahead.
    EXPECT_TRUE(lonely.OnMovePre(dc, 1, 2, 0, 0));
    lonely.OnLeftClick(1, 1);

    ClickedRectangle shape;
    CountingHandler* handler = new CountingHandler(&shape, &shape);
    shape.SetEventHandler(handler);
    // The call goes through the outer handler, which counts it and forwards it to the shape;
    // attachment 3 arrives unchanged.
    shape.GetEventHandler()->OnLeftClick(1, 2, 0, 3);
    EXPECT_EQ(handler->clicks, 1);
    EXPECT_EQ(shape.clicks, 1);
    EXPECT_EQ(shape.lastAttachment, 3);

    // A shape that is its own handler survives OnDelete.
    ClickedRectangle plain;
    // When the shape is its own handler, OnDelete must leave it as its own handler.
    plain.GetEventHandler()->OnDelete();
    EXPECT_EQ(plain.GetEventHandler(), &plain);
}

TEST(ShapeHandlers, InsensitiveChildPassesClicksToItsParent)
{
    ClickedRectangle parent(100, 100), child(10, 10);
    parent.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    parent.GetChildren().push_back(&child);
    child.SetParent(&parent);
    // The filter leaves out left clicks, so the child passes the click up to its parent;
    // child.clicks is still 1 because ClickedRectangle counts before it calls the base.
    child.SetSensitivityFilter(OP_DRAG_LEFT);
    child.GetEventHandler()->OnLeftClick(45, 0, 0, 0);
    EXPECT_EQ(parent.clicks, 1);
    EXPECT_EQ(parent.lastAttachment, 1); // the parent's own hit test: right side
    EXPECT_EQ(child.clicks, 1);

    // Turning dragging off clears only the drag bits: OP_DRAG_LEFT alone drops to 0, the full mask
    // drops to 11, and turning dragging back on brings it to 15.
    child.SetDraggable(false);
    EXPECT_EQ(child.GetSensitivityFilter(), 0);
    child.SetSensitivityFilter(OP_ALL);
    child.SetDraggable(false);
    EXPECT_EQ(child.GetSensitivityFilter(), 11);
    child.SetDraggable(true);
    EXPECT_EQ(child.GetSensitivityFilter(), 15);
    child.SetParent(nullptr);
    parent.GetChildren().clear();
}
