// AX_DiagramClipboard: the application's clipboard diagram, whose paste is one undoable command.
#pragma once

#include "shapelib/clipboard/DiagramClipboard.h"

#include <memory>

class AX_CommandState;
class AX_DiagramCommand;

// One exists for the whole run (the shell hands it out). Pasting into a
// diagram of a document builds a "Paste" command of add steps, which puts
// the clones into the diagram when it is carried out and takes them out on
// undo; the clipboard itself keeps its content for the next paste.
class AX_DiagramClipboard : public wxDiagramClipboard
{
    wxDECLARE_DYNAMIC_CLASS(AX_DiagramClipboard);

public:
    AX_DiagramClipboard();
    ~AX_DiagramClipboard() override;

    // Into another diagram: its views deselect everything and a new "Paste"
    // command is started.
    bool OnStartCopy(wxDiagram* to) override;
    // Into another diagram: submits the command when it holds a step,
    // otherwise drops it. False without a target.
    bool OnEndCopy(wxDiagram* to) override;
    // Into the clipboard: the shape joins it. Into another diagram: an add
    // step (line or shape, selected) joins the paste command, which owns the
    // shape from here on. False without a target.
    bool OnAddShape(wxDiagram* to, wxShape* shape, wxDC* dc) override;
    // Companions (icon labels, lifelines) are made again by their owners.
    bool IsCopiedNode(const wxShape& shape) const override;
    // Pictures are drawn in output mode, with the swimlane height of the
    // copy, whenever another program asks for them.
    DrawingScope CaptureDrawingState() const override;
    // A swimlane ends at the swimlane output height of the copy.
    void GetPictureExtent(wxShape& shape, double* right, double* bottom) const override;
    // As a diagram draws: swimlanes behind, notes on top.
    void Redraw(wxDC& dc) override;

    // Whether the clipboard holds at least one shape.
    bool HasShapes() const { return !GetShapeList().empty(); }

private:
    // Owned until submitted; a copy that stops half-way drops it at the next start.
    std::unique_ptr<AX_DiagramCommand> pasteCommand;
    // The paste command's step of the last node so far (owned by the command).
    AX_CommandState* lastNodeState = nullptr;
};
