// AX_CommandState: one step of an undoable diagram command: a shape added, cut or swapped with a stored copy.
#pragma once

#include "shapes/lines/LineEditSink.h"

#include "shapelib/shape/Shape.h"

#include <wx/object.h>

#include <cstdint>
#include <memory>
#include <unordered_set>

class AX_DeferredEndLinks;
class AX_DiagramDocument;
class wxDC;
class wxShape;

// The step kinds (every code from 4 to 20 except 10 swaps the shape with a
// stored copy; the named ones say what follows the swap). They are named
// where the shapes, which submit edits of their own, see them.
using AX_StepKind = AX_LineStepKind;

// A step owns the shape it holds off the diagram (savedShape) and refers to
// the one in the diagram (canvasShape). Add and cut steps hold exactly one
// of the two at any time: each Do and Undo moves the shape from one field to
// the other. Swap steps hold both and exchange their contents. A step whose
// fields do not fit its kind changes nothing; Do and Undo always succeed.
class AX_CommandState : public wxObject
{
public:
    // Takes savedShape (may be null); canvasShape is not owned.
    AX_CommandState(int32_t kind, wxShape* savedShape, wxShape* canvasShape);
    ~AX_CommandState() override;

    AX_CommandState(const AX_CommandState&) = delete;
    AX_CommandState& operator=(const AX_CommandState&) = delete;

    bool Do();
    bool Undo();
    // As Do and Undo, drawing and measuring on dc (one dc serves a whole
    // command); the end shapes of lines taken off or put back are noted in
    // links when given, else their lines are placed again at once.
    bool DoWith(wxDC& dc, AX_DeferredEndLinks* links = nullptr);
    bool UndoWith(wxDC& dc, AX_DeferredEndLinks* links = nullptr);

    int32_t GetKind() const { return kind; }
    // For the builder of a command, before it is carried out.
    void SetKind(int32_t newKind) { kind = newKind; }
    wxShape* GetSavedShape() const { return savedShape.get(); }
    wxShape* GetCanvasShape() const { return canvasShape; }
    AX_DiagramDocument* GetDocument() const { return document; }
    void SetDocument(AX_DiagramDocument* doc) { document = doc; }
    // Whether the last Do or Undo changed the diagram.
    bool Changed() const { return changed; }
    // For a cut line: its places in its end shapes' line lists.
    int32_t GetFromPosition() const { return fromPosition; }
    int32_t GetToPosition() const { return toPosition; }

    // Whether the kind swaps the shape with its stored copy.
    static bool IsSwapKind(int32_t kind);

    // For a command that works out the places of its cut shapes itself: the
    // place the next DoCut records (instead of asking the diagram) and the
    // shape's place before the command; whether UndoCut only appends the
    // shape, leaving its place to the command.
    void SetCutPlaces(long place, long originalPlace);
    void SetPlacedByCommand(bool placed) { placedByCommand = placed; }
    long GetOriginalPlace() const { return originalPlace; }
    // Every child of shape, their children after them, depth first.
    static void CollectDescendants(const wxShape& shape, oglShapeList& out);

private:
    // Does (forward) or undoes the step by its kind.
    void Run(wxDC& dc, bool forward);
    void DoAddShape(wxDC& dc);
    void UndoAddShape(wxDC& dc);
    void DoAddLine(wxDC& dc);
    void UndoAddLine(wxDC& dc);
    void DoCut(wxDC& dc);
    void UndoCut(wxDC& dc);
    void Swap(wxDC& dc);
    // After the swap: lay out, resize, move lines or draw, by kind. False
    // when the step ends there (a line without both ends).
    bool AfterSwap(wxDC& dc);
    // Takes shape off the view's selection and the diagram, as cut and undo do.
    void TakeOffDiagram(wxShape& shape, wxDC& dc);
    void SelectInView(wxShape& shape, wxDC& dc, bool deselectOthers);
    // Moves the shape from canvasShape into savedShape, and back.
    void Store();
    void Restore();

    std::unique_ptr<wxShape> savedShape;
    wxShape* canvasShape;
    AX_DiagramDocument* document = nullptr;
    int32_t kind;
    int32_t fromPosition = 0;
    int32_t toPosition = 0;
    // Where a cut shape stood among the stored shapes of the diagram.
    long listPosition = -1;
    long givenPlace = -1;
    long originalPlace = -1;
    bool placedByCommand = false;
    bool changed = false;
    // The command's links while it runs the step; null otherwise.
    AX_DeferredEndLinks* endLinks = nullptr;
};

// The steps of a command that are given one note the end shapes of the lines
// they take off or put back instead of placing their other lines again at
// once; when it ends, each noted shape's lines are placed once, in the order
// noted. (Cutting a shape with many lines would otherwise place the rest
// again after every one.)
class AX_DeferredEndLinks
{
public:
    explicit AX_DeferredEndLinks(wxDC& dc);
    ~AX_DeferredEndLinks();
    AX_DeferredEndLinks(const AX_DeferredEndLinks&) = delete;
    AX_DeferredEndLinks& operator=(const AX_DeferredEndLinks&) = delete;
    void Note(wxShape* shape);

private:
    wxDC& m_dc;
    oglShapeList m_shapes;
    std::unordered_set<const wxShape*> m_noted;
};
