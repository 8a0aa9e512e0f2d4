// AX_BaseRelationshipShape: the base of every line the user draws between
// the shapes of a diagram: relation kind, stereotype, name, documentation,
// label texts, segment hit test and undoable editing of its points.
#pragma once

#include "shapes/lines/LineEditSink.h"

#include "model/settings/Style.h"
#include "shapelib/line/LineShape.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class wxLineControlPoint;

class AX_BaseRelationshipShape : public wxLineShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_BaseRelationshipShape);

public:
    // Half the length of an aggregation or composition diamond.
    static constexpr double ArrowHeadSize = 12.0;
    // How far from a segment a point still hits it.
    static constexpr double HitTolerance = 6.0;

    // Kind 3 (association), no points and no ends: the creator gives them.
    AX_BaseRelationshipShape();

    // Drawing, labels and hit test.
    void OnDraw(wxDC& dc) override;
    bool OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true) override;
    // The midpoint of the middle segment, whatever the arguments: a line that
    // ends on this line meets it there.
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void UpdateTexts(wxDC& dc) override;
    void DrawRegion(wxDC& dc, wxShapeRegion* region, double x, double y) override;
    void GetLabelPosition(int position, double* x, double* y) override;
    void DrawArrow(wxDC& dc, wxArrowHead* arrow, double xOffset, bool proportionalOffset) override;

    // Clauses and copying.
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

    // Point editing, for lines that have it switched on (relationship and
    // transition lines): a press on a segment inserts a point, handle drags
    // move points and re-attach ends. Otherwise none of these do anything.
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    // With point editing the line follows its end shapes with its ends placed
    // again (bends of a line to itself stay); otherwise as the library line.
    void OnMoveLink(wxDC& dc, bool moveControlPoints = true) override;

    // A moved middle point becomes the undoable command "Move line point";
    // the line itself is left as it was. False without a document.
    bool OnMoveMiddleControlPoint(wxDC& dc, wxLineControlPoint* lpt, const wxRealPoint& pt) override;

    // The library's point insertion and deletion are switched off: points
    // change only through the operations below.
    wxRealPoint* InsertLineControlPoint(wxDC*) override { return nullptr; }
    bool DeleteLineControlPoint() override { return false; }
    bool Draggable() const override { return true; }

    // Inserts point before the point at index before; returns the new point's
    // index, or -1 for a line without points or an index past the end.
    virtual int InsertLinePoint(size_t before, const wxRealPoint& point);
    // Deletes a middle point of a line of three points or more; false for the
    // first or last point and for shorter lines.
    virtual bool DeleteLinePoint(size_t index);
    // Takes the points over; points is left empty.
    virtual void SetLinePoints(std::vector<wxRealPoint>& points);
    // Draws one arrowhead of the line's own type codes. base, tip and shift
    // are the library's placing (base and tip not yet shifted); second is the
    // line's second point. Nothing here.
    virtual void DrawArrowHead(wxDC& dc, wxArrowHead& arrow, const wxRealPoint& base, const wxRealPoint& second,
                               const wxRealPoint& tip, const wxRealPoint& shift);
    // Every label region sizes itself to its text.
    virtual void InitRegionFormats();
    // The user released the handle of an end point at (x, y); true when that
    // was dealt with. Nothing here.
    virtual bool MoveLineEnd(wxDC& dc, double x, double y, bool atFromEnd);

    // The class-wide line style; existing lines keep theirs until it is
    // applied to them.
    static void SetStyle(const AX_Style& style);
    static const AX_Style& GetStyle();
    void ApplyStyle(const AX_Style& style);

    // The first handle exactly at (x, y) (within 1e-5); null when none.
    wxLineControlPoint* FindControlPointAt(double x, double y) const;
    // Removes middle points within 6 units of the straight way between their
    // neighbours. A line from a shape to itself keeps at least three points.
    void DropStraightPoints();
    // Puts both ends where the end shapes and the neighbouring points say;
    // nothing without both ends.
    void UpdateEnds();
    // Where both ends belong; false (outputs unchanged) without both ends or points.
    bool ComputeEnds(double* fromX, double* fromY, double* toX, double* toY);

    int8_t GetRelationKind() const { return relationKind; }
    void SetRelationKind(int8_t kind) { relationKind = kind; }
    const wxString& GetStereotype() const { return stereotype; }
    void SetStereotype(const wxString& text) { stereotype = text; }
    const wxString& GetLineName() const { return lineName; }
    void SetLineName(const wxString& text) { lineName = text; }
    const wxString& GetDocumentation() const { return documentation; }
    void SetDocumentation(const wxString& text) { documentation = text; }
    int GetBlockHeight() const { return blockHeight; }
    void SetBlockHeight(int height) { blockHeight = height; }
    wxLineControlPoint* GetDraggedHandle() const { return draggedHandle; }

protected:
    bool DoHitTest(double x, double y, int* attachment, double* distance) override;
    // Where label position lies before the labels of the two ends are kept
    // apart; the line has points.
    wxRealPoint PlainLabelPosition(int position) const;
    // "<<stereotype>>", or empty for no stereotype and "<none>".
    wxString StereotypeText() const;
    // Gives each label region its text and formats it, in region order.
    void FormatLabels(wxDC& dc, const std::array<wxString, LINE_LABEL_COUNT>& texts);
    // The points rounded for drawing; an aggregation or composition starts at
    // the far tip of its diamond instead of its first point.
    std::vector<wxPoint> DrawingPoints() const;
    // The points as a spline or a polyline, and the last point alone.
    void DrawPath(wxDC& dc, const std::vector<wxPoint>& points) const;
    // Arrowheads with a solid pen whatever the line's style.
    void DrawArrowsSolid(wxDC& dc);
    // Whether the to end is a class shown as an icon (an interface circle).
    bool EndsAtIconClass() const;
    // Replaces the event handler by a new shape event handler of the editing
    // layer, when that class is registered.
    void AttachNewHandler();

    // The start of every drawing: false without points, else the line's pen
    // and brush are on the dc.
    bool BeginDrawing(wxDC& dc);
    // Re-attaches a dropped end when the connection rules allow it, as one
    // "Move line end" command. Lines may be targets only for anchors.
    bool ReattachEnd(wxDC& dc, double x, double y, bool atFromEnd, bool lineTargets);
    // A command that cuts this line and every line hanging on it and adds
    // copies back: this line's copy (changed by adjust) as a step of kind,
    // taking this line's place for AX_StepReplaceLine, the hanging lines
    // re-attached to the copies. No steps when this line cannot be copied.
    AX_LineCommand ReplaceWithCopies(const wxString& name, AX_LineStepKind kind,
                                     const std::function<void(wxLineShape& copy)>& adjust);
    // Every line hanging on this one, directly or through other lines, each
    // after the line it hangs on; this line first.
    std::vector<wxLineShape*> CollectHangingLines();

    wxString stereotype;
    wxString lineName;
    wxString documentation;
    wxLineControlPoint* draggedHandle;
    int8_t relationKind;
    int blockHeight;
    // Set by the relationship and transition lines.
    bool pointEditing;

private:
    void PressOnSegment(double x, double y, int keys, int attachment);
    void EndHandleDrag(wxLineControlPoint& handle, double x, double y);
    // The shape under (x, y) that a dropped end may go to: handles, label
    // boxes and icon labels stand for their owners; never this line.
    wxShape* FindDropTarget(double x, double y, int* attachment);
    // "Move line end": this line and every line hanging on it are cut and
    // come back as copies, this one ending at target. No steps when this
    // line cannot be copied.
    AX_LineCommand MoveEndCommand(wxShape* target, int attachment, bool atFromEnd);
    // Puts the line back where it was after a refused end move.
    void RestoreAfterRefusal(wxDC& dc);
};
