// wxDiagramClipboard: an off-screen diagram that holds copies of shapes and lines for copy, cut and paste.
#pragma once

#include "shapelib/canvas/Diagram.h"

#include <wx/bitmap.h>

#include <unordered_map>

class wxDC;
class wxShape;

// Copying fills the clipboard with clones of the selected shapes of a diagram
// and of the lines between them; pasting clones the clipboard's content into
// another diagram with new identities at an offset. The clipboard owns its
// shapes. Subclasses decide through the three hooks where the clones go.
class wxDiagramClipboard : public wxDiagram
{
    wxDECLARE_DYNAMIC_CLASS(wxDiagramClipboard);

public:
    wxDiagramClipboard() = default;

    // Replaces the content by copies of source's selected shapes. False when
    // a copied line lost one of its ends (the content is then partial).
    bool CopyShapes(wxDiagram& source);
    // Copies the content into target with new identities, moved by (dx, dy).
    bool PasteShapes(wxDiagram* target, wxDC* dc, double dx, double dy);
    // The copy engine. Everything of the clipboard takes part when from is
    // the clipboard; otherwise the selected top-level shapes and the lines
    // whose two ends take part. False without a target, and, after telling
    // the user, when a clone cannot be found; what was added so far stays.
    bool CopyDiagramShapes(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, double dx, double dy);
    // Puts a picture of the content on the system clipboard. False (after
    // telling the user when the bitmap was too big) when nothing got there.
    bool CopyToSystemClipboard(double scale);

    virtual bool OnStartCopy(wxDiagram* /*to*/) { return true; }
    virtual bool OnEndCopy(wxDiagram* /*to*/) { return true; }
    // Adds shape to to and, with a dc and a target other than the clipboard,
    // selects it there.
    virtual bool OnAddShape(wxDiagram* to, wxShape* shape, wxDC* dc);
    // Whether a node of the source copies as a shape of its own; false for
    // handles and line labels, which their owners make again.
    virtual bool IsCopiedNode(const wxShape& shape) const;

    // The content drawn at scale on a white bitmap of (max x + 10) by
    // (max y + 10) pixels; invalid when it is empty or cannot be allocated.
    wxBitmap MakeBitmap(double scale);

private:
    using CopyMap = std::unordered_map<const wxShape*, wxShape*>;

    // Whether shape takes part in a copy from `from`.
    bool TakesPart(const wxDiagram& from, const wxShape& shape) const;
    // The top-level node of shape (itself when it has no parent).
    static const wxShape& TopOf(const wxShape& shape);
    void CopyNodes(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, double dx, double dy, CopyMap& map);
    bool CopyLines(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, CopyMap& map);
    bool OrderLines(wxDiagram& from, const CopyMap& map);
    // Whether a line of from is copied: both ends present and taking part.
    bool CopiesLine(const wxDiagram& from, const wxShape& shape) const;
};
