// AX_DiagramCommand: one undoable diagram edit, an ordered list of steps submitted to the document's command processor.
#pragma once

#include "diagram/command/CommandState.h"

#include <wx/cmdproc.h>

#include <deque>
#include <memory>
#include <vector>

class AX_Diagram;
class AX_DiagramDocument;
class wxDC;
class wxShape;
class oglLinkHold;

// Owns its steps; deleting the command deletes them and every shape they
// hold off the diagram. Do runs the steps first to last, Undo last to first;
// afterwards the document is marked modified and its views updated once,
// when any step changed the diagram.
class AX_DiagramCommand : public wxCommand
{
public:
    // first (may be null) becomes the first step; it is owned from here on.
    AX_DiagramCommand(const wxString& name, AX_DiagramDocument* document, AX_CommandState* first = nullptr,
                      bool canUndo = true);
    ~AX_DiagramCommand() override;

    // Appends a step (null is ignored) and gives it the document; owned from here on.
    void AddState(AX_CommandState* state);
    // Puts a step first (null is ignored) and gives it the document.
    void InsertState(AX_CommandState* state);
    // Puts a cut step first for every line attached to a shape or line of the
    // command (or to a child of such a shape) that no step names yet, pass after pass until none is added,
    // so that every line is cut before what it joins.
    void AddConnectedLines();
    // The first step whose canvas or saved shape is shape; null when none.
    AX_CommandState* FindState(const wxShape* shape) const;

    bool Do() override;
    bool Undo() override;

    AX_DiagramDocument* GetDocument() const { return document; }
    size_t GetStateCount() const { return states.size(); }
    AX_CommandState* GetState(size_t i) const { return i < states.size() ? states[i].get() : nullptr; }

private:
    // Marks the document modified and updates its views.
    void Finish();
    bool OnlyCuts() const;
    // Holds the lines of the end shapes of every line the command adds.
    void HoldEndsOfAddedLines(oglLinkHold& hold) const;
    // Runs a command of cut steps: the diagram's list is compacted once, and
    // the places come from one numbering. Afterwards the command places its
    // shapes on undo when no shape joined the list meanwhile; the stored
    // shapes that the steps' shapes took along (a message's call tree) are
    // placed with them. True when a step changed the diagram.
    bool CutAll(AX_Diagram& diagram, wxDC& dc);
    // Puts the shapes the cut steps brought back, and those taken along, at
    // their old places among the stored shapes, in one pass over the list.
    void PutCutShapesBack(AX_Diagram& diagram) const;

    // A stored shape that a cut step took off with its own shape: its place
    // before the command and the step.
    struct TakenAlong
    {
        wxShape* shape;
        long place;
        size_t step;
    };

    AX_DiagramDocument* document;
    std::deque<std::unique_ptr<AX_CommandState>> states;
    bool placesCutShapes = false;
    std::vector<TakenAlong> takenAlong;
};
