// The repository work of the command steps for shared element shapes, and the refresh of every open diagram.
#pragma once

class AX_DiagramDocument;
class AX_ElementShape;
class wxDocManager;
class wxShape;

// Each does nothing for a shape that is no shared element shape. Failures are
// told in a box (caption "Problem") and clear the shape's inRepository flag
// where that shows; they never stop the step.

// A shape comes into the diagram (add Do, cut Undo): a stored element is
// loaded from the repository (a failed load marks the shape as missing), a
// new one (id 0) saved as new and then every open diagram showing it refreshed.
void AX_BringElementIn(AX_DiagramDocument& document, wxShape& shape);
// A shape leaves the diagram (cut Do): the repository is only checked to be
// reachable; the element is never deleted.
void AX_CheckElementOnCut(AX_DiagramDocument& document, wxShape& shape);
// Edited properties (swap of kind 4): the copy's element is saved and every
// open diagram showing it refreshed.
void AX_SaveEditedElement(AX_DiagramDocument& document, wxShape& copy);

// Re-reads shape's element (null: every element) in every open diagram of
// the manager and lays the diagrams out again.
void AX_RefreshDiagrams(wxDocManager* manager, AX_ElementShape* shape);
