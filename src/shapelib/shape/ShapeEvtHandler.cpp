// Default forwarding of shape events along the handler chain.
#include "shapelib/shape/ShapeEvtHandler.h"

#include "shapelib/shape/Shape.h"

// wxIMPLEMENT_CLASS records class info without a creation function, so CreateObject in
// CreateNewCopy yields null for an object whose dynamic class is exactly this one; only subclasses
// registered as dynamic classes can be copied.
wxIMPLEMENT_CLASS(wxShapeEvtHandler, wxObject);

// Both links are stored as given; the handler neither owns nor checks them, so they must outlive
// it or be reset through the setters.
wxShapeEvtHandler::wxShapeEvtHandler(wxShapeEvtHandler* prev, wxShape* shape)
    : m_previousHandler(prev), m_handlerShape(shape)
{}

wxShapeEvtHandler::~wxShapeEvtHandler() = default;

void wxShapeEvtHandler::OnDelete()
{
    // A shape is itself the handler at the end of its chain, so the pointer comparison keeps a
    // shape from deleting itself here. Any other handler must have been created with new, because
    // it is destroyed with delete this.
    if (this != static_cast<wxShapeEvtHandler*>(m_handlerShape))
        delete this;
}

// Passes the same call one step back along the chain. The expansion is a complete if statement, so
// uses take no trailing semicolon. An override that calls the base version keeps the event moving;
// one that does not ends the chain there.
#define FORWARD(call)                                                                                                  \
    if (m_previousHandler)                                                                                             \
        m_previousHandler->call;

void wxShapeEvtHandler::OnDraw(wxDC& dc)
{
    FORWARD(OnDraw(dc))
}
void wxShapeEvtHandler::OnDrawContents(wxDC& dc)
{
    FORWARD(OnDrawContents(dc))
}
void wxShapeEvtHandler::OnDrawBranches(wxDC& dc, bool erase)
{
    FORWARD(OnDrawBranches(dc, erase))
}
void wxShapeEvtHandler::OnMoveLinks(wxDC& dc)
{
    FORWARD(OnMoveLinks(dc))
}
void wxShapeEvtHandler::OnErase(wxDC& dc)
{
    FORWARD(OnErase(dc))
}
void wxShapeEvtHandler::OnEraseContents(wxDC& dc)
{
    FORWARD(OnEraseContents(dc))
}
void wxShapeEvtHandler::OnHighlight(wxDC& dc)
{
    FORWARD(OnHighlight(dc))
}
void wxShapeEvtHandler::OnLeftClick(double x, double y, int keys, int attachment)
{
    FORWARD(OnLeftClick(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    FORWARD(OnLeftDoubleClick(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnRightClick(double x, double y, int keys, int attachment)
{
    FORWARD(OnRightClick(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnSize(double x, double y)
{
    FORWARD(OnSize(x, y))
}

// Without a previous handler nothing objects, so the answer is true. Otherwise the chain's answer
// is returned unchanged, so a false from any handler further back vetoes the move.
bool wxShapeEvtHandler::OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display)
{
    if (!m_previousHandler)
        return true;
    return m_previousHandler->OnMovePre(dc, x, y, old_x, old_y, display);
}

void wxShapeEvtHandler::OnMovePost(wxDC& dc, double x, double y, double old_x, double old_y, bool display)
{
    FORWARD(OnMovePost(dc, x, y, old_x, old_y, display))
}
void wxShapeEvtHandler::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    FORWARD(OnDragLeft(draw, x, y, keys, attachment))
}
void wxShapeEvtHandler::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    FORWARD(OnBeginDragLeft(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    FORWARD(OnEndDragLeft(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnDragRight(bool draw, double x, double y, int keys, int attachment)
{
    FORWARD(OnDragRight(draw, x, y, keys, attachment))
}
void wxShapeEvtHandler::OnBeginDragRight(double x, double y, int keys, int attachment)
{
    FORWARD(OnBeginDragRight(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnEndDragRight(double x, double y, int keys, int attachment)
{
    FORWARD(OnEndDragRight(x, y, keys, attachment))
}
void wxShapeEvtHandler::OnDrawOutline(wxDC& dc, double x, double y, double w, double h)
{
    FORWARD(OnDrawOutline(dc, x, y, w, h))
}
void wxShapeEvtHandler::OnDrawControlPoints(wxDC& dc)
{
    FORWARD(OnDrawControlPoints(dc))
}
void wxShapeEvtHandler::OnEraseControlPoints(wxDC& dc)
{
    FORWARD(OnEraseControlPoints(dc))
}
void wxShapeEvtHandler::OnMoveLink(wxDC& dc, bool moveControlPoints)
{
    FORWARD(OnMoveLink(dc, moveControlPoints))
}
void wxShapeEvtHandler::OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys, int attachment)
{
    FORWARD(OnSizingDragLeft(pt, draw, x, y, keys, attachment))
}
void wxShapeEvtHandler::OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    FORWARD(OnSizingBeginDragLeft(pt, x, y, keys, attachment))
}
void wxShapeEvtHandler::OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int attachment)
{
    FORWARD(OnSizingEndDragLeft(pt, x, y, keys, attachment))
}
// These do not forward. EndSizingMove calls OnEndSize only on the shape's first handler, so a
// handler that wants later handlers to see it must call its previous handler itself.
void wxShapeEvtHandler::OnBeginSize(double, double) {}
void wxShapeEvtHandler::OnEndSize(double, double) {}
void wxShapeEvtHandler::OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering)
{
    FORWARD(OnChangeAttachment(attachment, line, ordering))
}
void wxShapeEvtHandler::CopyData(wxShapeEvtHandler&) {}

#undef FORWARD

wxShapeEvtHandler* wxShapeEvtHandler::CreateNewCopy()
{
    wxObject* object = GetClassInfo()->CreateObject();
    // The class info may describe a class that is not a handler. That object is deleted rather
    // than leaked, and null is returned.
    auto* copy = dynamic_cast<wxShapeEvtHandler*>(object);
    if (!copy)
    {
        delete object;
        return nullptr;
    }
    // Left unlinked: a handler that were its own previous handler would
    // recurse without end on the first event before the caller re-links it.
    copy->m_previousHandler = nullptr;
    copy->m_handlerShape = nullptr;
    // The virtual CopyData runs on the original with the copy as its argument, so a derived
    // override fills in its own fields. The caller owns the returned handler.
    CopyData(*copy);
    return copy;
}
