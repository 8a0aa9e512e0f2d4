// The message's activation-bar bookkeeping as it leaves and enters the diagram, and as a moved copy takes over.
#include "shapes/sequence/MessageShape.h"

#include "shapes/handler/ShapeEditSink.h"
#include "shapes/lines/LineEditSink.h"
#include "shapes/sequence/BarHistory.h"
#include "shapes/sequence/MessageCutBatch.h"
#include "shapes/sequence/ObjectShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "model/support/Prompt.h"
#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineEnds.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

namespace
{
// Takes line off the diagram and its ends' lists (its ends are kept on it).
void TakeOut(wxShapeCanvas& canvas, wxLineShape& line, wxDC& dc)
{
    // The line is deselected with the dc while it is still on the diagram.
    if (line.Selected())
        line.Select(false, &dc);
    AX_GetShapeEditSink().RecordSelection(canvas, line, false);
    // The ends are captured before Unlink clears them. PutBack puts them back on the line so it
    // still knows both objects while it is out.
    const oglLineEnds ends(line);
    line.Unlink();
    canvas.GetDiagram()->RemoveShape(&line);
    ends.PutBack(line);
    ends.MoveLinks(dc);
}

// Joins line to its ends again (at the given places in their line lists; -1
// last) and lists it after `after` (null: first).
void PutIn(wxShapeCanvas& canvas, wxLineShape& line, wxShape* after, int fromPosition, int toPosition, wxDC& dc)
{
    wxDiagram& diagram = *canvas.GetDiagram();
    // A listed `after` gets the line right behind it. An `after` that has itself left the diagram
    // falls back to appending at the end, and null inserts the line first.
    if (after && diagram.IsListed(after))
        diagram.AddShape(&line, after);
    else if (after)
        diagram.AddShape(&line);
    else
        diagram.InsertShape(&line);
    // The saved list positions let the line take back its old place at both objects; -1 puts it
    // last.
    line.GetFrom()->AddLine(&line, line.GetTo(), line.GetAttachmentFrom(), line.GetAttachmentTo(), fromPosition,
                            toPosition);
    line.Show(true);
    oglLineEnds(line).MoveLinks(dc);
}

// A message that could not be joined again: out of the diagram, its own.
void DeleteOrphan(AX_MessageShape* message)
{
    std::unique_ptr<AX_MessageShape> orphan(message);
    // The canvas and both ends are cleared before the unique_ptr deletes the message when the
    // function ends.
    orphan->SetCanvas(nullptr);
    orphan->SetFrom(nullptr);
    orphan->SetTo(nullptr);
}

// The nearest shape before shape in the diagram's list that stays there:
// no handle, label or companion (null: none).
wxShape* ShapeBefore(const wxDiagram& diagram, const wxShape* shape)
{
    const oglShapeList& list = diagram.GetShapeList();
    // A shape that is not in the list gives end(), the loop does not run, and the result is null.
    auto it = std::find(list.begin(), list.end(), shape);
    while (it != list.begin() && it != list.end())
    {
        --it;
        wxShape* before = *it;
        // Children, control points and labels are skipped because they come and go with their
        // owners and are no good as anchors.
        if (!before->GetParent() && !dynamic_cast<wxControlPoint*>(before) && !dynamic_cast<wxLabelShape*>(before))
            return before;
    }
    return nullptr;
}
} // namespace

double AX_MessageShape::ShiftFocusesBelow(wxShapeCanvas& canvas, double y, double h)
{
    bool changed = false;
    for (wxShape* shape : canvas.GetDiagram()->GetShapeList())
    {
        auto* object = dynamic_cast<AX_ObjectShape*>(shape);
        if (!object || object->GetFocuses().empty())
            continue;
        // Recorded before any bar is touched, so a running cut record sees the bars as they were.
        RecordBars(*object);
        for (const auto& own : object->GetFocuses())
        {
            AX_FocusRec& bar = *own;
            const AX_FocusRec before = bar;
            // A positive h moves every bar that starts below y. A negative h closes the gap from y
            // to y - h: bars inside it stay and only bars below it move up.
            if (bar.posy > y && (h > 0.0 || bar.posy > y - h))
                bar.posy += h;
            else if (bar.Covers(y))
                bar.len =
                    h > 0.0 ? bar.len + h : std::max(bar.len + std::max(h, y - bar.Bottom()), AX_ReceiverBarLength);
            changed = changed || bar.posy != before.posy || bar.len != before.len;
        }
    }
    // Returns 0 when no bar moved or changed length; MakeRoom relies on this to know whether any
    // room was opened.
    return changed ? h : 0.0;
}

double AX_MessageShape::ShiftMessagesBelow(wxShapeCanvas& canvas, double y, double h)
{
    bool any = false;
    // Truncated once, so every message moves by the same whole device step.
    const int32_t delta = oglDeviceTruncate(h);
    for (wxShape* shape : canvas.GetDiagram()->GetShapeList())
    {
        auto* message = dynamic_cast<AX_MessageShape*>(shape);
        // Closing a gap leaves the messages within it alone.
        if (!message || message == this || message->lineyposfm <= y || (h < 0.0 && message->lineyposfm <= y - h))
            continue;
        // Both ends move by delta, which keeps the message's slope.
        message->SetLineYPos(message->lineyposfm + delta, message->lineyposto + delta);
        message->UpdateEnds();
        message->RefreshLineArea();
        any = true;
    }
    return any ? h : 0.0;
}

namespace
{
// Whether an object whose bars the cut changed reaches, or reached, down to
// where the common lifeline length is decided: only then can it change.
bool ReachesLifeLineEnd(const AX_MessageShape::Bookkeeping& changed, wxShapeCanvas* canvas)
{
    const AX_SequenceContext* context = AX_GetSequenceContext(canvas);
    if (!context)
        return false;
    // The threshold sits 40 units before the object row level held by the context. Without a
    // context the answer is false, and the lifelines are not rearranged.
    const double reach = context->GetObjectRowLevel() - 40.0;
    return std::any_of(changed.bars.begin(), changed.bars.end(), [reach](const auto& record) {
        // Compares both the lowest bar bottom recorded before the cut and the object's current
        // reach, so a bar that was removed and a bar that was grown are both caught.
        return record.lowest >= reach || record.object->ReachesDownTo(reach);
    });
}
} // namespace

namespace
{
// The messages whose ends the cut moved or took away (sorted), and where
// those ends at object were before.
void MovedEnds(const AX_MessageShape::Bookkeeping& cut, const AX_ObjectShape& object,
               std::vector<const AX_MessageShape*>& moved, std::vector<AX_ObjectShape::EndWas>& movedEnds)
{
    for (const AX_MessageShape::Bookkeeping::Message& state : cut.messages)
    {
        moved.push_back(state.message);
        // These are the positions recorded before the cut. A message to self at object adds two
        // ends.
        if (state.message->GetFrom() == &object)
            movedEnds.push_back({state.fromoffx, static_cast<double>(state.lineyposfm)});
        if (state.message->GetTo() == &object)
            movedEnds.push_back({state.tooffx, static_cast<double>(state.lineyposto)});
    }
    // Sorted by pointer value.
    std::sort(moved.begin(), moved.end());
}
} // namespace

bool AX_MessageShape::StillInOrder(const AX_MessageCutBatch& batch, const AX_ObjectShape& object) const
{
    const AX_MessageCutBatch::Noted* noted = batch.Find(object);
    // Without a note from an earlier cut in the batch, or with no cut being recorded, the object
    // is treated as out of order and gets rebuilt.
    if (!noted || !batch.GetRecording())
        return false;
    const Bookkeeping& cut = *batch.GetRecording();
    auto record =
        std::find_if(cut.bars.begin(), cut.bars.end(), [&object](const auto& bars) { return bars.object == &object; });
    // Bars the cut did not record are as they were: no changes.
    const std::vector<AX_FocusRec> noBars;
    const std::vector<AX_BarHistory::Hunk> noChanges;
    // The note expects this exact history at change index next. A different history or index means
    // another change came in between, so the note cannot be trusted.
    if (record != cut.bars.end() && (record->history.get() != noted->history || record->change != noted->next))
        return false;
    std::vector<const AX_MessageShape*> moved;
    std::vector<AX_ObjectShape::EndWas> movedEnds;
    MovedEnds(cut, object, moved, movedEnds);
    // An object whose bars this cut never recorded is checked with an empty before-state and an
    // empty list of changes.
    if (record == cut.bars.end())
        return !object.FocusesNeedRebuild(noBars, noChanges, moved, movedEnds, this);
    return !object.FocusesNeedRebuild(record->history->Before(), record->history->Changes(), moved, movedEnds, this);
}

bool AX_MessageShape::RebuildAfterCut(const AX_MessageCutBatch* batch, AX_ObjectShape& object)
{
    // The rebuild records the bars whether it changes them or not.
    RecordBars(object);
    // Returning false tells the caller that nothing changed.
    if (batch && StillInOrder(*batch, object))
        return false;
    return object.RebuildFocuses(this);
}

void AX_MessageShape::NoteObjectsInOrder(AX_MessageCutBatch& batch, const AX_ObjectShape* sender, bool senderInOrder,
                                         const AX_ObjectShape* receiver, bool receiverInOrder) const
{
    // A recording must be set; OnDoCut calls this before clearing it.
    const Bookkeeping& cut = *batch.GetRecording();
    std::vector<const AX_ObjectShape*> touched;
    for (const Bookkeeping::Bars& record : cut.bars)
        touched.push_back(record.object);
    for (const Bookkeeping::Message& state : cut.messages)
        touched.insert(touched.end(), {state.message->Sender(), state.message->Receiver()});
    std::unordered_set<const AX_ObjectShape*> seen;
    for (const AX_ObjectShape* object : touched)
    {
        // Each object is judged once, even when several records name it.
        if (!object || !seen.insert(object).second)
            continue;
        // The sender and receiver were rebuilt; the others are looked at now.
        const bool inOrder = object == sender     ? senderInOrder
                             : object == receiver ? receiverInOrder
                                                  : StillInOrder(batch, *object);
        if (!inOrder)
        {
            batch.Forget(*object);
            continue;
        }
        auto record = std::find_if(cut.bars.begin(), cut.bars.end(),
                                   [object](const auto& bars) { return bars.object == object; });
        // change + 1 is the change index that a later cut should find next. An object with no
        // record of its own keeps its earlier note, and one with neither gets no note.
        if (record != cut.bars.end())
            batch.Note(*object, this, record->history.get(), record->change + 1);
        else if (const AX_MessageCutBatch::Noted* noted = batch.Find(*object))
            batch.Note(*object, this, noted->history, noted->next);
    }
}

void AX_MessageShape::RecordBars(AX_ObjectShape& object)
{
    const AX_MessageCutBatch* batch = AX_MessageCutBatch::Of(object.GetCanvas());
    Bookkeeping* recording = batch ? batch->GetRecording() : nullptr;
    // The recorded set is shared with RecordMessage. Only the first call for an object during a
    // recording takes a snapshot, so later calls cannot overwrite the state from before the cut.
    if (recording && recording->recorded.insert(&object).second)
    {
        size_t change = 0;
        std::shared_ptr<AX_BarHistory> history = AX_BarHistory::Begin(object, &change);
        // Stays at -infinity when the object had no bars, so ReachesLifeLineEnd's lowest >= reach
        // test fails for it.
        double lowest = -std::numeric_limits<double>::infinity();
        for (const AX_FocusRec& bar : history->Before())
            lowest = std::max(lowest, bar.Bottom());
        recording->bars.push_back({&object, std::move(history), change, lowest});
    }
    // After the history began: it saw the bars as they are still.
    object.BarsChanging();
}

void AX_MessageShape::RecordMessage(AX_MessageShape& m)
{
    const AX_MessageCutBatch* batch = AX_MessageCutBatch::Of(m.GetCanvas());
    Bookkeeping* recording = batch ? batch->GetRecording() : nullptr;
    // As with bars, only the first snapshot of a message counts during one recording.
    if (!recording || !recording->recorded.insert(&m).second)
        return;
    recording->messages.push_back(
        {&m, m.lineyposfm, m.lineyposto, m.fromoffx, m.tooffx, m.fromfocus, m.tofocus, m.needfromfoc, m.blockHeight});
}

void AX_MessageShape::PutBackBookkeeping(const Bookkeeping& bookkeeping)
{
    for (const Bookkeeping::Bars& record : bookkeeping.bars)
        record.history->PutBack(record.change);
    // Only what differs is touched: most of a large diagram did not change.
    for (const Bookkeeping::Message& state : bookkeeping.messages)
    {
        AX_MessageShape& m = *state.message;
        if (m.lineyposfm == state.lineyposfm && m.lineyposto == state.lineyposto && m.fromoffx == state.fromoffx &&
            m.tooffx == state.tooffx && m.fromfocus.Same(state.fromfocus) && m.tofocus.Same(state.tofocus) &&
            m.needfromfoc == state.needfromfoc && m.blockHeight == state.blockHeight)
            continue;
        // The old area is refreshed before the message moves and the new area after it, so both
        // get repainted.
        m.RefreshLineArea();
        m.PlaceEnds(state.lineyposfm, state.lineyposto, state.fromoffx, state.tooffx);
        m.fromfocus = state.fromfocus;
        m.tofocus = state.tofocus;
        m.needfromfoc = state.needfromfoc;
        m.blockHeight = state.blockHeight;
        m.UpdateEnds();
        m.RefreshLineArea();
    }
}

wxShape* AX_MessageShape::RemoveNestedMessage(wxShapeCanvas& canvas)
{
    oglCanvasDC canvasDC(&canvas);
    wxDC& dc = canvasDC.Get();
    // The list is copied because TakeOut unlinks each line, which changes m_lines while the loop
    // runs. The buffer takes ownership of each line taken out.
    const oglLineList attached = m_lines;
    for (wxLineShape* line : attached)
    {
        TakeOut(canvas, *line, dc);
        attachedBuffer.emplace_back(line);
    }
    // Looked up before this message leaves the list; afterwards find would fail and return null.
    wxShape* before = ShapeBefore(*canvas.GetDiagram(), this);
    // Positions are saved while this message is still in its ends' lists; a missing end saves -1,
    // which PutIn treats as last.
    bufferedFromPosition = m_from ? m_from->GetLinePosition(this) : -1;
    bufferedToPosition = m_to ? m_to->GetLinePosition(this) : -1;
    TakeOut(canvas, *this, dc);
    return before;
}

void AX_MessageShape::RestoreNestedMessage(wxShapeCanvas& canvas, double shift, std::vector<AX_FocusRec*>* pending,
                                           wxShape* after)
{
    AX_ObjectShape* receiver = Receiver();
    // Returns without effect when an end is missing or the message is already back on the diagram,
    // so calling this twice does not add it twice.
    if (!Sender() || !receiver || canvas.GetDiagram()->IsListed(this))
        return;
    oglCanvasDC canvasDC(&canvas);
    wxDC& dc = canvasDC.Get();
    SetLineYPos(lineyposfm + oglDeviceTruncate(shift), lineyposto + oglDeviceTruncate(shift));
    PutIn(canvas, *this, after, bufferedFromPosition, bufferedToPosition, dc);
    // Bars are added only for a restore that passes pending. RejoinCallTree passes null, so it
    // rejoins the lines alone.
    if (usefocs && pending)
    {
        fromfocus.posy += shift;
        tofocus.posy += shift;
        pending->push_back(receiver->AddFocus(tofocus, this, true, pending));
    }
    UpdateEnds();
    for (auto it = attachedBuffer.begin(); it != attachedBuffer.end();)
    {
        wxLineShape& line = **it;
        // A line that lost an end stays in the buffer, which still owns it.
        if (!line.GetFrom() || !line.GetTo())
        {
            ++it;
            continue;
        }
        PutIn(canvas, line, this, -1, -1, dc);
        // Ownership passes to the diagram, so the pointer is released before its slot is erased.
        it->release();
        it = attachedBuffer.erase(it);
    }
}

void AX_MessageShape::CutReceiverSide(wxShapeCanvas& canvas, AX_ObjectShape& receiver)
{
    // Without a bar at the to end, nothing is cut on this side and tofocus keeps its old value.
    AX_FocusRec* opened = receiver.FindFocus(lineyposto, tooffx);
    if (!opened)
        return;
    tofocus = *opened;
    std::vector<AX_MessageShape*> nested;
    // This message is seeded as visited so the walk of the call tree does not collect it.
    std::unordered_set<const AX_MessageShape*> visited{this};
    AX_ObjectShape::BarPairs bars;
    receiver.CollectNestedMessages(opened, nested, visited, bars);
    for (AX_MessageShape* message : nested)
    {
        // nestedAfter and nestedBuffer grow together, index for index. TakeOverFocuses pairs them
        // up by that index.
        nestedAfter.push_back(message->RemoveNestedMessage(canvas));
        nestedBuffer.emplace_back(message);
    }
    for (const auto& pair : bars)
        pair.first->RemoveFocus(pair.second, nullptr, true);
    receiver.RemoveFocus(opened, this, true);
}

void AX_MessageShape::CutSenderSide(AX_ObjectShape& sender)
{
    AX_FocusRec* start = sender.FindFocus(lineyposfm, fromoffx);
    if (!start)
        return;
    fromfocus = *start;
    // With no other message starting from the bar, the bar goes away, and needfromfoc marks that a
    // restore must add it again.
    const int others = sender.CountFocusMessages(start, this);
    needfromfoc = others < 1;
    if (others > 0)
        sender.TuneFocusChain(start);
    else
        sender.RemoveFocus(start, this, true);
}

void AX_MessageShape::CloseGap(wxShapeCanvas& canvas)
{
    if (blockHeight == 0)
        return;
    // Messages and then bars below the message's start height move up by blockHeight.
    ShiftMessagesBelow(canvas, lineyposfm, -blockHeight);
    ShiftFocusesBelow(canvas, lineyposfm, -blockHeight);
}

void AX_MessageShape::MakeRoom(wxShapeCanvas& canvas, AX_ObjectShape& sender)
{
    if (blockHeight == 0)
        return;
    double opened = 0.0;
    // Room is opened only when the restore must add a sender bar and the sender already has a bar
    // near that height.
    if (needfromfoc && sender.HasFocusNear(lineyposfm, blockHeight))
    {
        opened = ShiftFocusesBelow(canvas, lineyposfm, blockHeight);
        if (opened != 0.0)
            ShiftMessagesBelow(canvas, lineyposfm, opened);
    }
    // Stores what was actually opened. Nothing opened gives 0, so the next CloseGap does nothing;
    // for example, a blockHeight of 30 with no bar nearby becomes 0.
    blockHeight = oglDeviceTruncate(opened);
}

void AX_MessageShape::OnDoCut()
{
    AX_ObjectShape* sender = Sender();
    AX_ObjectShape* receiver = Receiver();
    if (!usefocs || !sender || !receiver || !m_canvas)
        return;
    if (!AX_GetLineEditSink().HasDocument(*m_canvas) || !m_canvas->GetDiagram())
    {
        AX_TellProblem("Cannot access document.");
        return;
    }
    if (!nestedBuffer.empty())
        AX_GetPrompt().Tell("Deleting buffer", "OnDoCut", AX_Prompt::Icon::Information);
    // Messages left over from an earlier cut are discarded before the new ones are buffered.
    ClearBuffer(true);
    nestedAfter.clear();
    // A cut outside a command that lends a batch records in one of its own
    // and notes nothing for later cuts.
    AX_MessageCutBatch* lent = AX_MessageCutBatch::Of(m_canvas);
    std::optional<AX_MessageCutBatch> own;
    if (!lent)
        own.emplace(AX_GetSequenceContext(m_canvas));
    AX_MessageCutBatch& batch = lent ? *lent : *own;
    // Both objects are checked against the batch before any bar changes.
    batch.Check(*sender);
    batch.Check(*receiver);
    beforeCut = std::make_unique<Bookkeeping>();
    // While the recording is set, RecordBars and RecordMessage write into beforeCut, which the
    // undo path later reads.
    batch.SetRecording(beforeCut.get());
    // This message is recorded first, so its state from before the cut is the one kept.
    RecordMessage(*this);
    // The receiver side runs first because it collects the nested messages and removes their bars
    // while the opened bar still exists.
    CutReceiverSide(*m_canvas, *receiver);
    CutSenderSide(*sender);
    CloseGap(*m_canvas);
    const bool senderChanged = RebuildAfterCut(lent, *sender);
    // A message to self has one object, which was already rebuilt as the sender.
    const bool receiverChanged = !IsToSelf() && RebuildAfterCut(lent, *receiver);
    // A rebuild that changed something may leave bars out of order.
    if (lent)
        NoteObjectsInOrder(*lent, sender, !senderChanged, receiver, !receiverChanged);
    // Histories are finished before the recording is cleared, and beforeCut stays alive for the
    // check below.
    for (const Bookkeeping::Bars& record : beforeCut->bars)
        record.history->Finish();
    batch.SetRecording(nullptr);
    if (ReachesLifeLineEnd(*beforeCut, m_canvas))
        sender->ArrangeObjects();
}

AX_MessageShape* AX_MessageShape::RejoinLastNested(wxShapeCanvas& canvas, std::vector<AX_FocusRec*>* pending)
{
    // Messages are taken from the back, in the reverse order of their removal, and nestedAfter is
    // popped in step.
    AX_MessageShape* message = nestedBuffer.back().release();
    nestedBuffer.pop_back();
    wxShape* after = nestedAfter.empty() ? nullptr : nestedAfter.back();
    if (!nestedAfter.empty())
        nestedAfter.pop_back();
    message->RestoreNestedMessage(canvas, 0.0, pending, after);
    // A message that is back on the diagram is owned there again; any other message is deleted
    // here.
    if (canvas.GetDiagram()->IsListed(message))
        return message;
    // One that could not be joined again has no owner but this.
    DeleteOrphan(message);
    return nullptr;
}

void AX_MessageShape::RejoinCallTree(wxShapeCanvas& canvas)
{
    // With pending null, no bars are added; the bars come back from beforeCut instead.
    while (!nestedBuffer.empty())
        RejoinLastNested(canvas, nullptr);
}

void AX_MessageShape::OnDoRestore()
{
    AX_ObjectShape* sender = Sender();
    AX_ObjectShape* receiver = Receiver();
    if (!usefocs || !sender || !receiver || !m_canvas || !m_canvas->GetDiagram())
        return;
    // The undo of a cut: the diagram's bookkeeping as the cut found it.
    if (beforeCut)
    {
        RejoinCallTree(*m_canvas);
        // Decided before the bookkeeping is put back, while beforeCut still describes the cut.
        const bool arrange = ReachesLifeLineEnd(*beforeCut, m_canvas);
        PutBackBookkeeping(*beforeCut);
        // Reset so that a later restore without a new cut takes the path below.
        beforeCut.reset();
        if (arrange)
            sender->ArrangeObjects();
        return;
    }
    // The room must exist before the bars are added again at their old heights.
    MakeRoom(*m_canvas, *sender);
    if (!AX_GetLineEditSink().HasDocument(*m_canvas))
    {
        AX_TellProblem("Cannot access document.");
        return;
    }
    RestoreBars(*m_canvas, *sender, *receiver);
    sender->RebuildFocuses(nullptr);
    if (!IsToSelf())
        receiver->RebuildFocuses(nullptr);
    UpdateEnds();
    sender->ArrangeObjects();
}

void AX_MessageShape::RestoreBars(wxShapeCanvas& canvas, AX_ObjectShape& sender, AX_ObjectShape& receiver)
{
    std::vector<AX_FocusRec*> pending;
    AX_FocusRec* start = nullptr;
    // When the cut removed the sender bar, the bar is added anew. Otherwise the bar still found at
    // the saved height is overwritten with the saved bar.
    if (needfromfoc)
        start = sender.AddFocus(fromfocus, this, true, nullptr);
    else if ((start = sender.FindFocus(fromfocus.posy, fromoffx)))
    {
        // Signalled before the bar is overwritten, so the object is told before it changes.
        sender.BarsChanging();
        *start = fromfocus;
    }
    if (start)
        pending.push_back(start);
    if (IsToSelf())
        tofocus.posy = lineyposto;
    pending.push_back(receiver.AddFocus(tofocus, this, true, &pending));
    AX_MessageShape* last = this;
    while (!nestedBuffer.empty())
    {
        // Nested messages are rejoined with pending so their bars are added too. last ends up as
        // the last one that joined successfully.
        if (AX_MessageShape* message = RejoinLastNested(canvas, &pending))
            last = message;
    }
    sender.SeparateFocuses();
    if (AX_ObjectShape* to = last->Receiver())
    {
        // The bar at the last message's to end is reset in length against this message.
        if (AX_FocusRec* bar = to->FindFocus(last->lineyposto, last->tooffx))
            to->ResetFocusLength(bar, this);
    }
    if (AX_ObjectShape* from = last->Sender())
    {
        AX_FocusRec* bar = from->FindFocus(last->lineyposfm, last->fromoffx);
        // Fitting may delete a bar that holds no message start.
        if (bar)
            from->TuneFocus(bar);
        if (from->HasFocus(bar))
            from->TuneFocusChain(bar);
    }
}

void AX_MessageShape::TakeOverFocuses(wxLineShape* oldLine, wxShapeCanvas*)
{
    auto* old = dynamic_cast<AX_MessageShape*>(oldLine);
    if (!usefocs || !old)
        return;
    AX_ObjectShape* sender = Sender();
    AX_ObjectShape* receiver = Receiver();
    if (!sender || !receiver)
    {
        AX_TellProblem("Cannot access objects.");
        return;
    }
    // The copy moved by d; down holds when the move exceeds the old sender bar's length.
    const double d = moveoffy;
    const bool down = d > old->fromfocus.len;
    fromfocus = old->fromfocus;
    tofocus = old->tofocus;
    fromfocus.posy += d;
    tofocus.posy += d;
    std::vector<AX_MessageShape*> copies;
    for (size_t i = 0; i < old->nestedBuffer.size(); ++i)
    {
        AX_MessageShape& nested = *old->nestedBuffer[i];
        std::unique_ptr<AX_MessageShape> copy(dynamic_cast<AX_MessageShape*>(nested.CreateNewCopy(true, true)));
        if (!copy)
            continue;
        // Line lists are cleared so copies do not share the lines of the shapes they were copied
        // from.
        copy->GetLines().clear();
        copy->SetLineYPos(nested.lineyposfm + oglDeviceTruncate(d), nested.lineyposto + oglDeviceTruncate(d));
        copy->fromfocus.posy += d;
        copy->tofocus.posy += d;
        for (const auto& line : nested.attachedBuffer)
        {
            std::unique_ptr<wxLineShape> lineCopy(dynamic_cast<wxLineShape*>(line->CreateNewCopy(true, true)));
            if (!lineCopy)
                continue;
            lineCopy->GetLines().clear();
            // Attached lines are re-pointed from the old nested message to its copy.
            if (lineCopy->GetFrom() == &nested)
                lineCopy->SetFrom(copy.get());
            if (lineCopy->GetTo() == &nested)
                lineCopy->SetTo(copy.get());
            copy->attachedBuffer.push_back(std::move(lineCopy));
        }
        wxShape* after = i < old->nestedAfter.size() ? old->nestedAfter[i] : nullptr;
        // An anchor that was the old message becomes this message, since the old one is leaving.
        nestedAfter.push_back(after == old ? this : after);
        copies.push_back(copy.get());
        nestedBuffer.push_back(std::move(copy));
    }
    // When the sender bar cannot be placed as a start bar, it is placed as a to bar, and
    // needfromfoc records that.
    needfromfoc = !sender->PlaceFromFocus(fromfocus, lineyposfm, this, copies);
    if (needfromfoc)
        sender->PlaceToFocus(fromfocus, this, copies, {}, nullptr);
    std::vector<AX_MessageShape*> pending;
    // For a message to self, the receiver also gets the from bar.
    receiver->PlaceToFocus(tofocus, this, copies, pending, IsToSelf() ? &fromfocus : nullptr);
    pending.push_back(this);
    // Each copy is placed in buffer order, and pending grows so later copies see the earlier ones.
    for (AX_MessageShape* copy : copies)
    {
        if (AX_ObjectShape* to = copy->Receiver())
            to->PlaceToFocus(copy->tofocus, nullptr, copies, pending, to == sender ? &fromfocus : nullptr);
        pending.push_back(copy);
    }
    // Only a move down keeps a block height, measured from the copies.
    blockHeight = down ? oglDeviceTruncate(BlockHeight(copies)) : 0;
}
