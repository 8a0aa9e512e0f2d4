// What the line shapes need from the diagram layer above them: undoable
// commands, the diagram kind, the drag start point and handle drags; and
// what they need from a shape's event handler.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxControlPoint;
class wxShape;
class wxShapeCanvas;

// The kinds of the diagram's command steps, named here so that the edits of
// lines and shapes can use them; the diagram layer calls them AX_StepKind.
enum AX_LineStepKind : int32_t
{
    AX_StepAddShape = 2,        // add a shape (its saved shape)
    AX_StepAddShapeSelect = 21, // add a shape and select it alone
    AX_StepReplaceLine = 23,    // add a line in place of one cut before
    AX_StepStraighten = 18,     // swap in the straightened line
    AX_StepCut = 5030,          // take the shape off the diagram
    AX_StepAddLine = 3,         // add a line (its saved shape)
    AX_StepAddLineSelect = 22,  // add a line and select it
    AX_StepNewLinePoint = 16,   // swap the saved copy in, then draw
    AX_StepMoveLinePoint = 19,  // swap the saved copy in, then draw
    AX_StepEditProperties = 4,  // swap in the edited copy (element saved)
    AX_StepMove = 6,            // swap in the moved copy
    AX_StepSize = 7,            // swap in the resized copy
    AX_StepLineOrder = 13,      // swap in the copy with its lines reordered
    AX_StepLineAttachment = 14  // swap in the line copy with a new attachment
};

// One step: the shape held off the canvas (handed over to the command) and
// the shape on the canvas it acts on (not owned; null for add steps).
struct AX_LineStep
{
    AX_LineStepKind kind;
    std::unique_ptr<wxShape> savedShape;
    wxShape* canvasShape;
};

// One undoable command: cutShapes are cut first, in the view's cut order
// (lines before the shapes they join), then the steps run in order.
struct AX_LineCommand
{
    wxString name;
    std::vector<wxShape*> cutShapes;
    std::vector<AX_LineStep> steps;
};

// Implemented by the diagram layer and installed once at start-up. Every
// operation takes the canvas the line is on and reaches its view and
// document through it.
class AX_LineEditSink
{
public:
    virtual ~AX_LineEditSink() = default;
    // Whether the canvas has a view whose document has a diagram.
    virtual bool HasDocument(wxShapeCanvas& canvas) = 0;
    // The diagram kind (AX_DiagramKind) of the canvas's document; 0 without one.
    virtual int32_t GetDiagramKind(wxShapeCanvas& canvas) = 0;
    // Makes the command for the document of the canvas's view and submits it
    // to its command processor (stored for undo). False, with every saved
    // shape deleted, when the canvas has no such document.
    virtual bool Submit(wxShapeCanvas& canvas, AX_LineCommand command) = 0;
    // Hands the diagram the start point of a handle drag; its line-crossing
    // hops leave out the segments ending there.
    virtual void SetDragStartPoint(wxShapeCanvas& canvas, double x, double y) = 0;
    // On the diagram canvas: makes the following mouse moves drag the handle
    // as a left drag begun at (x, y). False on any other canvas.
    virtual bool StartDragging(wxShapeCanvas& canvas, double x, double y, int keys, int attachment,
                               wxControlPoint& handle) = 0;
};

// The sink in use. Until the diagram layer installs one, a sink without any
// document is used: edits are refused and nothing is changed.
AX_LineEditSink& AX_GetLineEditSink();
// Installs a sink (not owned; null restores the default). Returns the previous one.
AX_LineEditSink* AX_SetLineEditSink(AX_LineEditSink* sink);

// The line-drawing part of a shape's event handler: the shape event handler
// implements it, and a line asks its own handler for it while one of its
// ends is dragged onto another shape.
class AX_LineConnector
{
public:
    virtual ~AX_LineConnector() = default;
    // Line mode with a relation kind (AX_RelationKind), so the connection
    // rules apply to the end being moved.
    virtual void SetLineMode(int kind) = 0;
    virtual void ClearLineMode() = 0;
    // The connection rules for a line of the mode's kind from from to to;
    // may tell the user why not.
    virtual bool CanConnect(wxShape* from, wxShape* to) = 0;
};
