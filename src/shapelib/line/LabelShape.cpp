// Label boxes of selected lines.
#include "shapelib/line/LabelShape.h"

#include "shapelib/line/LineShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxLabelShape, wxRectangleShape);

wxLabelShape::wxLabelShape(wxLineShape* parent, wxShapeRegion* region, double w, double h)
    : wxRectangleShape(w, h), m_lineShape(parent), m_shapeRegion(region)
{
    // The box is outlined with a one-unit dotted black pen taken from the shared pen list.
    SetPen(wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_DOT));
}

void wxLabelShape::OnDraw(wxDC& dc)
{
    // While the owning line hides its handles the box draws nothing; a label with no line always
    // draws.
    if (m_lineShape && !m_lineShape->GetDrawHandles())
        return;
    // Top-left corner from the centre: a 40 by 20 box centred at (50, 30) starts at (30, 20).
    const double x1 = GetX() - GetWidth() / 2.0, y1 = GetY() - GetHeight() / 2.0;
    // A pen that is not ok or has zero width becomes the transparent pen; with no pen at all the
    // dc keeps whatever pen it had.
    if (m_pen)
        dc.SetPen(m_pen->IsOk() && m_pen->GetWidth() != 0 ? *m_pen : *g_oglTransparentPen);
    // Only the outline is drawn; the transparent brush leaves what lies under the box visible.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (m_cornerRadius > 0.0)
        dc.DrawRoundedRectangle(oglDeviceRound(x1), oglDeviceRound(y1), oglDeviceRound(GetWidth()),
                                oglDeviceRound(GetHeight()), m_cornerRadius);
    else
        dc.DrawRectangle(oglDeviceRound(x1), oglDeviceRound(y1), oglDeviceRound(GetWidth()),
                         oglDeviceRound(GetHeight()));
}

// Draws no text of its own.
void wxLabelShape::OnDrawContents(wxDC&) {}

void wxLabelShape::OnLeftClick(double x, double y, int keys, int attachment)
{
    // Forwarded with the same coordinates to the line's event handler, so a click on the box acts
    // as a click on the line.
    if (m_lineShape)
        m_lineShape->GetEventHandler()->OnLeftClick(x, y, keys, attachment);
}

void wxLabelShape::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    if (m_lineShape)
        m_lineShape->GetEventHandler()->OnLeftDoubleClick(x, y, keys, attachment);
}

void wxLabelShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (m_lineShape)
        m_lineShape->GetEventHandler()->OnRightClick(x, y, keys, attachment);
}

void wxLabelShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    // Goes straight to wxShape's handler rather than through wxRectangleShape.
    wxShape::OnDragLeft(draw, x, y, keys, attachment);
}

void wxLabelShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    wxShape::OnBeginDragLeft(x, y, keys, attachment);
}

void wxLabelShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    wxShape::OnEndDragLeft(x, y, keys, attachment);
}

bool wxLabelShape::OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display)
{
    // With no line the move always goes ahead; otherwise the line's OnLabelMovePre decides, and
    // its answer is returned unchanged.
    if (!m_lineShape)
        return true;
    return m_lineShape->OnLabelMovePre(dc, this, x, y, old_x, old_y, display);
}

void wxLabelShape::Select(bool, wxDC*)
{
    // Both arguments are ignored; the flag is cleared even when selection is asked for.
    m_selected = false;
}
