// AX_MessageShape: a message, return message or message to self between the lifelines of a sequence diagram.
#pragma once

#include "shapes/lines/BaseRelationshipShape.h"
#include "shapes/sequence/FocusRec.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class AX_BarHistory;
class AX_MessageCutBatch;
class AX_ObjectShape;
class wxMenu;

// Always horizontal: each end is fixed by a y offset from its object's centre
// and an x offset that puts it on an activation bar. With usefocs the
// message keeps its bars in step with the diagram as it enters and leaves it
// (the undo steps' hooks). While the message is out of the diagram its
// buffers own the messages of the call tree and the lines taken out with it.
class AX_MessageShape : public AX_BaseRelationshipShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_MessageShape);

public:
    static constexpr double kArrowSize = 12.0;
    static constexpr double kSelfLoopWidth = 24.0;
    static constexpr int kSelfLoopDrop = 8;
    static constexpr int kFirstOperationItem = 7001;
    static constexpr int kLastOperationItem = 7100;

    AX_MessageShape();
    ~AX_MessageShape() override;

    // The three kinds, each with its arrowhead at the end.
    void SetMessage();
    void SetMessageToSelf();
    void SetReturnMessage(bool on);
    bool IsToSelf() const { return relationKind == 9; }

    // Places both ends from the offsets (the loop points of a message to self).
    void UpdateEnds();
    void ComputeEnds(wxRealPoint& from, wxRealPoint& to);
    // Takes the bars the message starts and ends on from its objects.
    void SetUseFocs(bool on);
    // The x offset of the end at object (end 0 from, 1 to); 0 for no object.
    double EndFocusOffset(const AX_ObjectShape* object, int end) const;
    // Appends the receiver class's operations as items 7001 to 7100.
    void AppendOperationItems(wxMenu& menu);
    // Empties both buffers; with deleteMessages their shapes are deleted.
    void ClearBuffer(bool deleteMessages);

    // The end offsets (the to end when toEnd); SetLineYPos sets both heights.
    int32_t GetEndY(bool toEnd) const { return toEnd ? lineyposto : lineyposfm; }
    int32_t GetEndOffX(bool toEnd) const { return toEnd ? tooffx : fromoffx; }
    void SetEndOffX(bool toEnd, int32_t x)
    {
        RecordMessage(*this);
        PlaceEnds(lineyposfm, lineyposto, toEnd ? fromoffx : x, toEnd ? x : tooffx);
    }
    int32_t GetLineYPosFrom() const { return lineyposfm; }
    int32_t GetLineYPosTo() const { return lineyposto; }
    // Both y offsets at once (a message to self keeps its drop).
    void SetLineYPos(int32_t from, int32_t to)
    {
        RecordMessage(*this);
        PlaceEnds(from, to, fromoffx, tooffx);
    }
    int32_t GetFromOffX() const { return fromoffx; }
    int32_t GetToOffX() const { return tooffx; }
    uint8_t GetSynchType() const { return synchtype; }
    void SetSynchType(uint8_t type) { synchtype = type; }
    bool GetUseFocs() const { return usefocs; }
    bool GetNeedFromFocus() const { return needfromfoc; }
    int32_t GetMoveOffY() const { return moveoffy; }
    void SetMoveOffY(int32_t offset) { moveoffy = offset; }
    const AX_FocusRec& GetFromFocus() const { return fromfocus; }
    const AX_FocusRec& GetToFocus() const { return tofocus; }
    AX_FocusRec& EditToFocus()
    {
        RecordMessage(*this);
        return tofocus;
    }
    // While a cut is under way on the shape's diagram, the first change of an
    // object's bars or of a message's ends is recorded, so that its undo puts back exactly what
    // changed. Nothing happens otherwise.
    static void RecordBars(AX_ObjectShape& object);
    static void RecordMessage(AX_MessageShape& message);
    // What a cut changed, as it was before.
    struct Bookkeeping
    {
        struct Message
        {
            AX_MessageShape* message;
            int32_t lineyposfm, lineyposto, fromoffx, tooffx;
            AX_FocusRec fromfocus, tofocus;
            bool needfromfoc;
            int blockHeight;
        };
        // An object's bars: the change in its history that puts them back.
        struct Bars
        {
            AX_ObjectShape* object;
            std::shared_ptr<AX_BarHistory> history;
            size_t change;
            // The lowest bar bottom before the cut (-infinity for no bar).
            double lowest;
        };
        std::vector<Bars> bars;
        std::vector<Message> messages;
        std::unordered_set<const void*> recorded;
    };

    // The sender and receiver when they are objects; null otherwise.
    AX_ObjectShape* Sender() const;
    AX_ObjectShape* Receiver() const;
    // The buffered messages of the call tree (deepest first) and lines.
    size_t NestedCount() const { return nestedBuffer.size(); }
    size_t AttachedCount() const { return attachedBuffer.size(); }

    // Editing (moving the message, its receiving end) and the undo hooks.
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    bool MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd) override;
    void TakeOverFocuses(wxLineShape* oldLine, wxShapeCanvas* canvas) override;
    void DeleteBuffer() override;
    void OnDoCut() override;
    void OnDoRestore() override;
    void OnDoReplace(double, double) override {}

    // Drawing and the rest of the line's operations.
    void OnDraw(wxDC& dc) override;
    void OnDrawOutline(wxDC& dc, double x, double y, double w, double h) override;
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void UpdateTexts(wxDC& dc) override;
    void DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& second,
                       const wxRealPoint& tip, const wxRealPoint& shift) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    // The end objects' indexes of message ends follow.
    void Unlink() override;
    void SetFrom(wxShape* shape) override;
    void SetTo(wxShape* shape) override;

    // The height of the activation block of the message and the given call tree.
    double BlockHeight(const std::vector<AX_MessageShape*>& messages) const;
    // Moves every bar of the canvas's objects below y down by h (or shrinks
    // them, h < 0); returns h when a bar changed, else 0.
    // A bar spanning y shrinks by at most its part below y and not below
    // the least bar length.
    double ShiftFocusesBelow(wxShapeCanvas& canvas, double y, double h);
    // Moves the other messages below y by h (when closing a gap, h < 0, those
    // within it stay); returns h when one moved, else 0.
    double ShiftMessagesBelow(wxShapeCanvas& canvas, double y, double h);

private:
    // Every change of the ends' heights and levels: the end objects' indexes follow.
    void PlaceEnds(int32_t from, int32_t to, int32_t fromX, int32_t toX);
    // An end moves from the shape `was` to `now`.
    void Relink(wxShape* was, wxShape* now);
    // The x adjustments of the from and to ends onto the bars' edges.
    void EndAdjustments(int* fromAdjust, int* toAdjust) const;
    void ResetArrow(int type, const wxString& name);
    // Takes this nested message and the lines attached to it out of the
    // diagram; the lines go to attachedBuffer. Returns the shape before it
    // in the diagram's list (null: first).
    wxShape* RemoveNestedMessage(wxShapeCanvas& canvas);
    // Puts it back after `after` (null: first), shifted by shift; its new
    // receiver bar joins pending. Nothing for a message already listed.
    void RestoreNestedMessage(wxShapeCanvas& canvas, double shift, std::vector<AX_FocusRec*>* pending, wxShape* after);
    // The two halves of the cut: the receiver's call tree leaves with its
    // bars, then the sender's bar is fitted or removed.
    void CutReceiverSide(wxShapeCanvas& canvas, AX_ObjectShape& receiver);
    void CutSenderSide(AX_ObjectShape& sender);
    // Closes the gap the message leaves (cut) and makes room for a new one.
    void CloseGap(wxShapeCanvas& canvas);
    void MakeRoom(wxShapeCanvas& canvas, AX_ObjectShape& sender);
    // Joins the last buffered message to the diagram again (its new bar
    // joins pending when given); null when it could not be joined.
    AX_MessageShape* RejoinLastNested(wxShapeCanvas& canvas, std::vector<AX_FocusRec*>* pending);
    // Joins the buffered call tree to the diagram again, nothing else.
    void RejoinCallTree(wxShapeCanvas& canvas);
    // The bars of the sender and the receiver as the restored message needs them.
    void RestoreBars(wxShapeCanvas& canvas, AX_ObjectShape& sender, AX_ObjectShape& receiver);
    // Rebuilds object's bars as the cut under way leaves them, unless batch
    // (may be null) knows it in order; whether anything changed.
    bool RebuildAfterCut(const AX_MessageCutBatch* batch, AX_ObjectShape& object);
    // Whether object, noted by batch as in order before the cut under way,
    // still is: looks at only what the cut touched.
    bool StillInOrder(const AX_MessageCutBatch& batch, const AX_ObjectShape& object) const;
    // Notes in batch the objects the cut under way touched that are in
    // order after it (for the sender and receiver, as their rebuilds
    // found); forgets the others.
    void NoteObjectsInOrder(AX_MessageCutBatch& batch, const AX_ObjectShape* sender, bool senderInOrder,
                            const AX_ObjectShape* receiver, bool receiverInOrder) const;

    uint8_t synchtype = 0;
    int32_t lineyposfm = 0;
    int32_t lineyposto = 0;
    int32_t fromoffx = 0;
    int32_t tooffx = 0;
    std::vector<std::unique_ptr<AX_MessageShape>> nestedBuffer;
    std::vector<std::unique_ptr<wxLineShape>> attachedBuffer;
    AX_FocusRec fromfocus{0.0, 0.0, AX_SenderBarLength};
    AX_FocusRec tofocus{0.0, 0.0, AX_ReceiverBarLength};
    int32_t moveoffy = 0;
    bool needfromfoc = true;
    bool usefocs = false;
    // The shape before each buffered message in the diagram's list.
    std::vector<wxShape*> nestedAfter;
    // Its places in its end shapes' line lists while it is buffered.
    int32_t bufferedFromPosition = -1;
    int32_t bufferedToPosition = -1;
    // The bookkeeping of the whole diagram as the last cut found it: its
    // undo puts back exactly that, whatever the cut changed.
    std::unique_ptr<Bookkeeping> beforeCut;
    static void PutBackBookkeeping(const Bookkeeping& bookkeeping);
};

// Makes the new message line that the shape event handler draws: installs
// itself as the handler's message maker (once).
void AX_InstallMessageMaker();
