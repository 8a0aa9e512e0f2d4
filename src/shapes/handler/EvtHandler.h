// AX_EvtHandler: the event handler in front of every placed shape and palette prototype.
#pragma once

#include "shapes/lines/LineEditSink.h"

#include "shapelib/shape/ShapeEvtHandler.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <functional>
#include <vector>

class wxShapeCanvas;

// Its previous handler and its shape are both the shape it serves. It turns
// the user's mouse actions on the shape into selection changes, the shape
// popup menu and undoable commands ("Move", "Size", "Change attachment",
// "Edit properties"), and draws new lines under the connection rules (line
// mode). Every operation needs the shape and the shape's canvas; without
// either it does nothing.
class AX_EvtHandler : public wxShapeEvtHandler, public AX_LineConnector
{
    wxDECLARE_DYNAMIC_CLASS(AX_EvtHandler);

public:
    // The class factory's handler has no shape (the library's handler copy links it).
    explicit AX_EvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr);

    // Clicks: selection (Shift toggles one shape), properties, the popup menu.
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    // Left drags move the shape, with the rest of the selection when it is
    // selected (outlines, then one "Move"), or
    // draw a new line while a line tool is pressed. Right drags do nothing.
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragRight(bool, double, double, int = 0, int = 0) override {}
    void OnBeginDragRight(double, double, int = 0, int = 0) override {}
    void OnEndDragRight(double, double, int = 0, int = 0) override {}
    // The end of a handle drag becomes a "Size" command.
    void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0) override;
    // After a resize the texts are laid out for the new size.
    void OnEndSize(double w, double h) override;
    // A line end moved to another attachment: "Change attachment".
    void OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering) override;
    // The copy gets the line mode and the relation kind (not the points).
    void CopyData(wxShapeEvtHandler& copy) override;

    // Opens the property dialog on a clone of the shape; true when the user
    // confirmed and the "Edit properties" command was submitted.
    virtual bool EditProperties();
    // Binds the shape to the repository element elementId through "Edit
    // properties"; false (nothing changed) when the element cannot be read.
    virtual bool AssignElement(int32_t elementId);

    // Line drawing (line mode): the press on the source shape, every drag step
    // (and every move while the line is pending), a fixed segment to a new
    // bend point, and the release or press that ends on a target or adds a bend.
    virtual void BeginLine(double x, double y, int keys, int attachment);
    virtual void DrawRubberLine(bool draw, double x, double y, int keys, int attachment);
    virtual void DrawLineSegment(double x, double y, int keys, int attachment);
    virtual void CreateLine(double x, double y, int keys, int attachment);
    // A new line of the relation kind (AX_RelationKind) is being drawn.
    void SetLineMode(int kind) override;
    void ClearLineMode() override;
    // The connection rules for a line of the mode's kind from `from` to `to`;
    // tells the user why not where the rules say so.
    bool CanConnect(wxShape* from, wxShape* to) override;
    // Gives up the line being drawn: no trace is left but a repaint.
    void AbandonLine();

    bool IsLineMode() const { return m_lineMode; }
    uint8_t GetRelationKind() const { return m_relationKind; }
    const std::vector<wxRealPoint>& GetLinePoints() const { return m_points; }

protected:
    // Whether shape is of the registered class className or derives from it;
    // false while no such class is registered (life lines).
    static bool IsShapeOfClass(const wxShape* shape, const char* className);
    // The shape's canvas when the handler has a shape on one; else null.
    wxShapeCanvas* Canvas() const;
    // A shape that does not take left drags hands them to its parent: pass
    // gets the parent's handler and the attachment there. True when the
    // shape does not take them (passed on, or dropped without a parent).
    bool HandToParent(double x, double y, const std::function<void(wxShapeEvtHandler&, int)>& pass) const;
    // Whether the drag belongs to the line shape itself (relationship lines).
    bool IsLineOwnDrag() const;
    void BeginMove(wxShapeCanvas& canvas, double x, double y);
    // The shapes a move drag of this shape takes along: the shape first, then,
    // when it is selected, every other selected node shape.
    std::vector<wxShape*> MovingShapes(wxShapeCanvas& canvas) const;
    // The shape's snapped centre for the pointer at (x, y), held back so that
    // no moving shape's box passes the left or top edge.
    wxRealPoint MoveTarget(wxShapeCanvas& canvas, double x, double y) const;
    // Shows the outline of the shape and of every other selected node
    // shifted alike, for the shape's centre at (x, y).
    void ShowMoveOutlines(wxShapeCanvas& canvas, double x, double y);
    void EndMove(wxShapeCanvas& canvas, double x, double y);
    // The "Move" command for the shape's centre at (x, y).
    AX_LineCommand MoveCommand(wxShapeCanvas& canvas, double x, double y);
    // The connection rules beyond the first four: self lines, anchors to
    // notes, transitions and states.
    bool CanConnectKinds(wxShape* from, wxShape* to);
    // Where the line being drawn starts.
    wxRealPoint LineStart(int attachment) const;
    // Shows the fixed segments and the rubber line ending at (x, y).
    void ShowLineFeedback(wxShapeCanvas& canvas, double x, double y, int attachment);
    // The target of a line ended at (x, y): a shape, never the line's own
    // drawing, owners standing for their handles and labels; null when none.
    wxShape* FindLineTarget(wxShapeCanvas& canvas, double x, double y, int* attachment);
    // Builds the line of the relation kind from `from` to `to`; null when
    // it cannot be made (a message without a maker).
    std::unique_ptr<wxLineShape> BuildLine(wxShapeCanvas& canvas, wxShape* from, wxShape* to, int attachFrom,
                                           int attachTo, double y);

    std::vector<wxRealPoint> m_points; // collected while a line is drawn
    bool m_lineMode = false;
    uint8_t m_relationKind = 0;
};

// Gives shape a new AX_EvtHandler in front of it, deleting the separate
// handler it had (a shape read from a file or made as a palette prototype).
void AX_AttachEvtHandler(wxShape& shape);
