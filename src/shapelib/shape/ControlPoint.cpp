// Selection handles.
#include "shapelib/shape/ControlPoint.h"

#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>

// Registers the class with wxRectangleShape as its base, for creation by class name.
wxIMPLEMENT_DYNAMIC_CLASS(wxControlPoint, wxRectangleShape);

// A square of side size, drawn with a black pen and brush; no cursor is kept yet, and erasing is
// on.
wxControlPoint::wxControlPoint(wxShapeCanvas* canvas, wxShape* object, double size, double the_xoffset,
                               double the_yoffset, int the_type)
    : wxRectangleShape(size, size), m_type(the_type), m_xoffset(the_xoffset), m_yoffset(the_yoffset), m_shape(object),
      m_oldCursor(nullptr), m_eraseObject(true)
{
    m_canvas = canvas;
    m_pen = g_oglBlackForegroundPen;
    m_brush = wxBLACK_BRUSH;
    m_visible = true;
}

void wxControlPoint::OnDraw(wxDC& dc)
{
    if (m_shape)
    {
        // The handle is placed at its owner's centre plus its offsets at every draw, so moving the
        // owner moves its handles too.
        SetPosition(m_shape->GetX() + m_xoffset, m_shape->GetY() + m_yoffset);
    }
    wxRectangleShape::OnDraw(dc);
}

// Left empty: a handle draws only its square.
void wxControlPoint::OnDrawContents(wxDC&) {}

// Calls wxShape's erase directly and skips wxRectangleShape's.
void wxControlPoint::OnErase(wxDC& dc)
{
    wxShape::OnErase(dc);
}

void wxControlPoint::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    // Each drag goes to the owner's handler together with this handle, so the owner decides how to
    // resize; with no owner, drags do nothing.
    if (m_shape)
        m_shape->GetEventHandler()->OnSizingDragLeft(this, draw, x, y, keys, attachment);
}

void wxControlPoint::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    if (m_shape)
        m_shape->GetEventHandler()->OnSizingBeginDragLeft(this, x, y, keys, attachment);
}

void wxControlPoint::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    if (m_shape)
        m_shape->GetEventHandler()->OnSizingEndDragLeft(this, x, y, keys, attachment);
}

// The single attachment is the handle's centre, whatever the arguments.
bool wxControlPoint::GetAttachmentPosition(int, double* x, double* y, int, int, wxLineShape*)
{
    *x = GetX();
    *y = GetY();
    return true;
}
