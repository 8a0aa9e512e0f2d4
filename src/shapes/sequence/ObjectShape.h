// AX_ObjectShape: an object of a sequence diagram (with its lifeline and activation bars) or of an activity diagram.
#pragma once

#include "shapes/nodes/NodeElementShape.h"
#include "shapes/sequence/BarHistory.h"
#include "shapes/sequence/FocusRec.h"
#include "shapes/sequence/MessageEndIndex.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class AX_LifeLineShape;
class AX_MessageShape;
class AX_ObjectRowBatch;
class AX_SequenceContext;

// Element kind 6. While its lifeline is on, the object sits on the diagram's
// object row (its centre y is kRowY) and owns a dashed lifeline below its box:
// a companion shape on the same canvas with this object as its parent, never
// written to the file. The activation bars are the object's own records,
// written with it; the messages attached to the object end on them.
class AX_ObjectShape : public AX_NodeElementShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_ObjectShape);

public:
    using MessageList = std::vector<AX_MessageShape*>;
    using BarList = std::vector<AX_FocusRec*>;
    using BarPairs = std::vector<std::pair<AX_ObjectShape*, AX_FocusRec*>>;

    static constexpr double kRowY = 50.0;
    // Least gap between two objects of a row.
    static constexpr double kObjectGap = 6.0;
    static constexpr double kMinLifeLineLength = 120.0;

    AX_ObjectShape();
    ~AX_ObjectShape() override;

    // What the property dialog edits besides the element's own data.
    const wxString& GetClassName() const { return classname; }
    void SetClassName(const wxString& name) { classname = name; }
    // The repository element of the object's class; 0 for none.
    int32_t GetClassElementId() const { return classeid; }
    void SetClassElementId(int32_t id) { classeid = id; }
    // The kind of the classifier: 4 class, 1 actor (drawn as an actor icon).
    int32_t GetBaseType() const { return basetype; }
    void SetBaseType(int32_t type) { basetype = type; }
    bool IsMultiObject() const { return multiobject; }
    void SetMultiObject(bool on) { multiobject = on; }
    bool GetShowClass() const { return showclass; }
    void SetShowClass(bool on) { showclass = on; }

    // The lifeline: on makes it (added to the object's canvas); off deletes it.
    void SetLifeLine(bool on);
    bool HasLifeLine() const { return lifelineon; }
    AX_LifeLineShape* GetLifeLine() const { return lifeline.get(); }
    int32_t GetLifeLineLength() const { return lifelinelen; }
    // Truncated; an existing lifeline takes it too.
    void SetLifeLineLength(double length);
    // Evens the lifelines of the sequence diagram and pushes overlapping
    // objects to the right; nothing on any other canvas.
    void ArrangeObjects();
    // Draws every line attached to the object on dc, over the bars.
    void RedrawLines(wxDC& dc);

    // The activation bars, in the order they were added.
    const std::vector<std::unique_ptr<AX_FocusRec>>& GetFocuses() const { return focuses; }
    // Replaces the bars by copies of bars, in their order.
    void SetFocuses(const std::vector<AX_FocusRec>& bars);
    // Replaces count bars from first (as far as there are) by copies of bars.
    void ReplaceFocuses(size_t first, size_t count, const std::vector<AX_FocusRec>& bars);
    // Called before any change of the bars (also through a bar's pointer):
    // while the count stays, the bars stay as they are.
    void BarsChanging() { ++m_barsRevision; }
    uint64_t GetBarsRevision() const { return m_barsRevision; }
    // Whether bar is (still) one of this object's bars.
    bool HasFocus(const AX_FocusRec* bar) const;

    // The bar covering y at level offx (offx -1: the innermost); null when none.
    AX_FocusRec* FindFocus(double y, double offx) const;
    // The message ends (other than excluded's) on bar; -1 for a null bar.
    int CountFocusMessages(const AX_FocusRec* bar, const AX_MessageShape* excluded) const;
    // Appends a copy of record (with shift, bars at its level or deeper that
    // start inside it move one level in first, except those in excluded).
    AX_FocusRec* AddFocus(const AX_FocusRec& record, const AX_MessageShape* excluded, bool shift,
                          const BarList* excludedBars);
    // Deletes bar (with shift, the bars starting inside it move one level out first).
    void RemoveFocus(AX_FocusRec* bar, const AX_MessageShape* excluded, bool shift);
    void ShiftFocuses(const AX_FocusRec* bar, double delta, const AX_MessageShape* excluded,
                      const BarList* excludedBars);
    // Nests bars of one level that start inside one another.
    void SeparateFocuses();
    // Drops bars without message ends and makes bars for ends without one;
    // whether anything changed.
    bool RebuildFocuses(const AX_MessageShape* excluded);
    // An end of a message at this object as it was: its level and height.
    struct EndWas
    {
        int32_t level;
        double y;
    };
    // Whether RebuildFocuses(excluded) would change anything now, given that
    // it would have changed nothing while the bars were `before` (which
    // differs from the bars now by `changes`) and the messages' ends were as
    // they are now except those of `moved` (sorted, lying at `movedEnds`
    // then and maybe gone since). Looks only at what the changes can have
    // touched; true, too, when that is too much to be worth it (the rebuild
    // then tells).
    bool FocusesNeedRebuild(const std::vector<AX_FocusRec>& before, const std::vector<AX_BarHistory::Hunk>& changes,
                            const std::vector<const AX_MessageShape*>& moved, const std::vector<EndWas>& movedEnds,
                            const AX_MessageShape* excluded) const;
    // Fits bar's length to what it holds; true when it changed. A bar from
    // which no message starts is deleted after a diagnostic box.
    bool TuneFocus(AX_FocusRec* bar);
    // Separates the bars, then fits the bars of the callers up the chain.
    void TuneFocusChain(AX_FocusRec* bar);
    // The sender and its bar of the first message that opened bar.
    bool FindCallerFocus(const AX_FocusRec* bar, AX_ObjectShape** sender, AX_FocusRec** senderBar) const;
    // The call tree below bar: messages deepest first, the bars they open.
    void CollectNestedMessages(const AX_FocusRec* bar, MessageList& nested,
                               std::unordered_set<const AX_MessageShape*>& visited, BarPairs& opened);
    void ResetFocusLength(AX_FocusRec* bar, const AX_MessageShape* excluded);
    bool HasFocusNear(double y, double h) const;
    // The level a new bar at y takes.
    double FocusOffsetAt(double y) const;
    // The lowest bar end (or message end + 10 without bars); 0 for none.
    double GetLowestPoint() const;
    // Whether GetLowestPoint() >= y; stops at the first bar that reaches.
    bool ReachesDownTo(double y) const;
    void AlignFocusLevel(AX_FocusRec& record, AX_MessageShape* message, const MessageList& messages, double level);
    bool PlaceFromFocus(AX_FocusRec& record, double y, AX_MessageShape* message, const MessageList& messages);
    void PlaceToFocus(AX_FocusRec& record, AX_MessageShape* message, const MessageList& messages,
                      const MessageList& pending, const AX_FocusRec* extra);

    // The index of the message ends at the object, which the messages keep in step.
    AX_MessageEndIndex& GetEndIndex() const { return m_endIndex; }

    // Library and element operations.
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY, bool display = true) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void OnDoCut() override;
    void OnDoRestore() override;
    void OnDoReplace(double oldX, double oldY) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    // The index of message ends keeps the lines' places: made anew.
    void OnLinesReordered() override;
    // Also makes the lifeline of a sequence object that has none yet.
    void UpdateTexts(wxDC& dc) override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;
    void LayoutRegions() override;
    void DecorateName(wxString& name) const override;
    void GetDefaultSize(double* width, double* height) const override;
    void ApplyStyle(const AX_Style& style) override;

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;

private:
    // One end of an attached message at this object: the to end when isTo.
    using MessageEnd = AX_MessageEndIndex::End;
    // The ends at this object of the attached messages on a canvas, in line-list order.
    std::vector<MessageEnd> MessageEnds() const;
    // The ends (other than excluded's) lying on bar, in line-list order.
    std::vector<MessageEnd> EndsOn(const AX_FocusRec& bar, const AX_MessageShape* excluded) const;
    // Whether RebuildFocuses makes a bar for the end (a message to self's to
    // end stands for both) and whether bar counts as covering it.
    bool EndWantsBar(const AX_MessageShape& message, bool isTo) const;
    static bool BarCoversEnd(const AX_FocusRec& bar, const AX_MessageShape& message, bool isTo);
    // An end that wants a bar and that no bar covers.
    bool EndWithoutBar(const AX_MessageShape& message, bool isTo) const;
    // The halves of FocusesNeedRebuild over ends (without excluded's): a bar
    // the changes touched that holds no end; an end the changes touched that
    // no bar covers (replaced: the bars as they were before the changes).
    bool TouchedBarWithoutEnd(const std::vector<AX_BarHistory::Hunk>& changes, const std::vector<EndWas>& movedEnds,
                              const AX_MessageShape* excluded) const;
    bool TouchedEndWithoutBar(const std::vector<const AX_FocusRec*>& replaced,
                              const std::vector<const AX_MessageShape*>& moved, const AX_MessageShape* excluded) const;
    // The kind name of the icons: "Actor" for basetype 1, else "Class".
    wxString IconKind() const;
    // Every object of the diagram on this object's canvas (a snapshot).
    std::vector<AX_ObjectShape*> RowObjects() const;
    // The length the lifelines of the row objects of context's diagram take.
    static double RowLength(const AX_SequenceContext& context, const std::vector<AX_ObjectShape*>& objects);
    // ArrangeObjects on those objects, their lifelines of the given length.
    void ArrangeRow(AX_SequenceContext& context, const std::vector<AX_ObjectShape*>& objects, double length);
    void PushOverlapping(const std::vector<AX_ObjectShape*>& objects);
    void PlaceLifeLine();
    // Makes the lifeline of an object whose lifeline is on but missing, and
    // puts it on the object's canvas; never called while the canvas paints.
    void EnsureLifeLine();
    void DrawBoxes(wxDC& dc);
    std::vector<std::unique_ptr<AX_FocusRec>>::iterator FindBar(const AX_FocusRec* bar);
    // GetLowestPoint with the diagram's bar setting given.
    double LowestPoint(bool useFocs) const;

    wxString classname;
    int32_t classeid = 0;
    int32_t basetype = 4; // class
    bool multiobject = false;
    bool showclass = true;
    std::unique_ptr<AX_LifeLineShape> lifeline;
    bool lifelineon = true;
    int32_t lifelinelen = 20;
    std::vector<std::unique_ptr<AX_FocusRec>> focuses;
    // The row batch that noted the object; null when none.
    AX_ObjectRowBatch* m_rowBatch = nullptr;
    uint64_t m_barsRevision = 0;
    // The object's last bar history while a command still holds it.
    std::weak_ptr<AX_BarHistory> m_barHistory;
    // Made when first asked; the object's own, never copied.
    mutable AX_MessageEndIndex m_endIndex;

    friend class AX_ObjectRowBatch;
    friend class AX_BarHistory;
};

// While one is lent to a sequence diagram, ArrangeObjects on its objects only
// notes them; when it ends, each noted object still on that diagram arranges
// its row once, in the order noted, the row objects found once. (Laying out
// every object of a large diagram would otherwise walk the whole diagram for
// each move of each.) The edit that owns it lends it to the diagram's
// context; they do not nest: an inner one is lent nowhere and changes nothing.
class AX_ObjectRowBatch
{
public:
    // Lent to context (may be null) unless it holds one already.
    explicit AX_ObjectRowBatch(AX_SequenceContext* context);
    ~AX_ObjectRowBatch();
    AX_ObjectRowBatch(const AX_ObjectRowBatch&) = delete;
    AX_ObjectRowBatch& operator=(const AX_ObjectRowBatch&) = delete;
    // Notes object when a batch is lent to its diagram (true), else false:
    // the caller arranges now.
    static bool Note(AX_ObjectShape* object);
    // An object deleted meanwhile is not arranged.
    static void Forget(AX_ObjectShape* object);

private:
    AX_SequenceContext* m_lentTo = nullptr;
    std::vector<AX_ObjectShape*> m_objects;
    std::unordered_set<const AX_ObjectShape*> m_noted;
};
