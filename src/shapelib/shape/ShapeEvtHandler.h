// The event handler of a shape: every mouse, drawing and sizing event of a
// shape goes through a chain of these that ends at the shape itself.
#pragma once

#include <wx/object.h>

#include <vector>

class wxDC;
class wxShape;
class wxLineShape;
class wxControlPoint;

using oglLineList = std::vector<wxLineShape*>;

// Each default operation forwards to the previous handler (nothing when there
// is none). Neither the previous handler nor the shape is owned.
class wxShapeEvtHandler : public wxObject
{
    wxDECLARE_CLASS(wxShapeEvtHandler);

public:
    explicit wxShapeEvtHandler(wxShapeEvtHandler* prev = nullptr, wxShape* shape = nullptr);
    ~wxShapeEvtHandler() override;

    void SetShape(wxShape* shape) { m_handlerShape = shape; }
    wxShape* GetShape() const { return m_handlerShape; }
    void SetPreviousHandler(wxShapeEvtHandler* handler) { m_previousHandler = handler; }
    wxShapeEvtHandler* GetPreviousHandler() const { return m_previousHandler; }

    // Deletes this handler unless it is the shape itself.
    virtual void OnDelete();
    virtual void OnDraw(wxDC& dc);
    virtual void OnDrawContents(wxDC& dc);
    virtual void OnDrawBranches(wxDC& dc, bool erase = false);
    virtual void OnMoveLinks(wxDC& dc);
    virtual void OnErase(wxDC& dc);
    virtual void OnEraseContents(wxDC& dc);
    virtual void OnHighlight(wxDC& dc);
    virtual void OnLeftClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnRightClick(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnSize(double x, double y);
    // True when the move may go ahead (also without a previous handler).
    virtual bool OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true);
    virtual void OnMovePost(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true);
    virtual void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnDragRight(bool draw, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnBeginDragRight(double x, double y, int keys = 0, int attachment = 0);
    virtual void OnEndDragRight(double x, double y, int keys = 0, int attachment = 0);
    // Draws the outline of a w x h box centred on (x, y); drag outlines are
    // repainted only within that box (and a 4-unit margin).
    virtual void OnDrawOutline(wxDC& dc, double x, double y, double w, double h);
    virtual void OnDrawControlPoints(wxDC& dc);
    virtual void OnEraseControlPoints(wxDC& dc);
    virtual void OnMoveLink(wxDC& dc, bool moveControlPoints = true);
    virtual void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0);
    virtual void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys = 0, int attachment = 0);
    // Never forwarded.
    virtual void OnBeginSize(double w, double h);
    virtual void OnEndSize(double w, double h);
    virtual void OnChangeAttachment(int attachment, wxLineShape* line, oglLineList& ordering);
    // Copies a derived handler's own data into copy (same class); the base has none.
    virtual void CopyData(wxShapeEvtHandler& copy);

    // A new handler of this object's class with its data copied; unlinked (no
    // previous handler, no shape) until the caller links it. Null when the
    // class cannot be created by name.
    wxShapeEvtHandler* CreateNewCopy();

protected:
    wxShapeEvtHandler* m_previousHandler;
    wxShape* m_handlerShape;
};
