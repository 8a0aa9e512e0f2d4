// wxDiagramClipboard: an off-screen diagram that holds copies of shapes and lines for copy, cut and paste.
#pragma once

#include "shapelib/canvas/Diagram.h"

#include <wx/bitmap.h>

#include <functional>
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
    // Deletes the shapes it holds.
    ~wxDiagramClipboard() override;

    // Runs a drawing with the state that pictures of the content need, as it
    // is now; a picture drawn later for another program goes through it.
    using DrawingScope = std::function<void(const std::function<void()>& draw)>;

    // Replaces the content by copies of source's selected shapes. False when
    // a copied line lost one of its ends (the content is then partial).
    bool CopyShapes(wxDiagram& source);
    // Copies the content into target with new identities, moved by (dx, dy).
    bool PasteShapes(wxDiagram* target, wxDC* dc, double dx, double dy);
    // The copy engine. Everything takes part when from is a clipboard (this
    // one, or another whose content a picture copies); otherwise the selected top-level shapes and the lines
    // whose two ends take part. False without a target, and, after telling
    // the user, when a clone cannot be found; what was added so far stays.
    bool CopyDiagramShapes(wxDiagram& from, wxDiagram* to, bool newIds, wxDC* dc, double dx, double dy);
    // Puts a picture of the content on the system clipboard. False (after
    // telling the user when the bitmap would be too big) when nothing got
    // there. The picture is drawn from a copy of the content, and only when
    // another program asks for it.
    bool CopyToSystemClipboard(double scale);

    virtual bool OnStartCopy(wxDiagram* /*to*/) { return true; }
    virtual bool OnEndCopy(wxDiagram* /*to*/) { return true; }
    // Adds shape to to and, with a dc and a target other than the clipboard,
    // selects it there.
    virtual bool OnAddShape(wxDiagram* to, wxShape* shape, wxDC* dc);
    // Whether a node of the source copies as a shape of its own; false for
    // handles and line labels, which their owners make again.
    virtual bool IsCopiedNode(const wxShape& shape) const;

    // The state a later drawing of the content needs, captured now (by
    // default none): see DrawingScope.
    virtual DrawingScope CaptureDrawingState() const;

    // The right and bottom edges of what a node of the content draws in a
    // picture; by default those of its bounding box.
    virtual void GetPictureExtent(wxShape& shape, double* right, double* bottom) const;

    // The size of the content's picture at scale, (max x + 10) by (max y +
    // 10) pixels, from the lines' points and the nodes' picture extents
    // (with a little room for pen widths). False when there is nothing to
    // draw, and, after telling the user, when a bitmap of that size is not
    // allowed.
    bool GetPictureSize(double scale, int* width, int* height) const;
    // The content drawn at scale on a white bitmap of width by height
    // pixels; invalid when it cannot be allocated (nobody is told).
    wxBitmap DrawPicture(double scale, int width, int height);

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
