// What the shape event handler needs from the diagram layer above it: the
// view's selection, the repository of the diagram, the canvas's pending line
// and the makers of message lines.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxLineShape;
class wxShape;
class wxShapeCanvas;

// Implemented by the diagram layer and installed beside the line-edit sink
// (which takes the commands). Every operation takes the canvas the shape is
// on and reaches the canvas's view through it.
class AX_ShapeEditSink
{
public:
    virtual ~AX_ShapeEditSink() = default;
    // Whether the canvas belongs to a diagram view.
    virtual bool HasView(wxShapeCanvas& canvas) = 0;
    // Deselects every shape of the view's diagram and empties its selection.
    virtual void DeselectAll(wxShapeCanvas& canvas) = 0;
    // Records shape in the view's selection list, or takes it off; the
    // shape's own selected flag is the caller's.
    virtual void RecordSelection(wxShapeCanvas& canvas, wxShape& shape, bool selected) = 0;
    // The repository path of the canvas's program diagram; false when the
    // canvas shows no such diagram.
    virtual bool GetRepositoryPath(wxShapeCanvas& canvas, wxString& path) = 0;
    // The shape whose handler draws a line still pending after a bend point
    // (null: none); the canvas routes moves and presses to it.
    virtual void SetLineDrawingShape(wxShapeCanvas& canvas, wxShape* shape) = 0;
};

// The sink in use. Until the diagram layer installs one, a sink without a
// view is used: no selection list, no repository, no pending line.
AX_ShapeEditSink& AX_GetShapeEditSink();
// Installs a sink (not owned; null restores the default). Returns the previous one.
AX_ShapeEditSink* AX_SetShapeEditSink(AX_ShapeEditSink* sink);

// What a new message line is made of: its relation kind (8 message, 9 to
// self, 10 return), its ends and attachments, its points (placeholders at
// both ends) and the press's y, from which its vertical offsets follow.
struct AX_NewMessage
{
    int kind;
    wxShape* from;
    wxShape* to;
    int attachFrom;
    int attachTo;
    std::vector<wxRealPoint> points;
    double y;
};
// Makes the message line (with its own event handler) on the canvas; null
// when it cannot. The sequence shapes install it.
using AX_MessageMaker = std::function<std::unique_ptr<wxLineShape>(wxShapeCanvas&, AX_NewMessage&)>;
// Installs the maker (empty: none, so messages are not made). Returns the previous one.
AX_MessageMaker AX_SetMessageMaker(AX_MessageMaker maker);
const AX_MessageMaker& AX_GetMessageMaker();
