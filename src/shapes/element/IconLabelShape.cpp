// The icon label: its drawing, sizing and the mouse events it hands to its owner.
#include "shapes/element/IconLabelShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapes/element/BoxDrawing.h"
#include "shapes/element/ElementShape.h"
#include "shapes/element/RegionText.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DrawTools.h"
#include "shapelib/shape/OglStock.h"

#include <wx/brush.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_IconLabelShape, wxRectangleShape);

// The label's text region is the first region the rectangle base made; without one, m_region stays
// null and every region step below is skipped.
AX_IconLabelShape::AX_IconLabelShape(AX_ElementShape* owner, double width, double height)
    : wxRectangleShape(width, height), m_region(m_regions.empty() ? nullptr : m_regions.front().get()), m_owner(owner)
{
    SetCornerRadius(0.8);
    if (owner)
        ApplyStyle(owner->GetStyle());
}

wxShapeEvtHandler* AX_IconLabelShape::OwnerHandler() const
{
    return m_owner ? m_owner->GetEventHandler() : nullptr;
}

void AX_IconLabelShape::ApplyStyle(const AX_Style& style)
{
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // Without a style font, the library's normal font is used.
    wxFont* font = style.font ? style.font : g_oglNormalFont;
    SetFont(font, 0);
    if (!m_region)
        return;
    m_region->SetFont(font);
    m_region->SetColourObject(style.textColour);
    m_region->SetPenObject(style.GetPen());
}

void AX_IconLabelShape::WidenForMeasuring()
{
    SetWidth(1000.0);
    if (m_region)
        m_region->SetSize(1000.0, m_region->GetHeight());
}

void AX_IconLabelShape::FitToText()
{
    if (!m_canvas || !m_region)
        return;
    // Measures with a dc of its own canvas, not the one its owner may be lending.
    oglCanvasDC canvasDC(m_canvas);
    wxDC& dc = canvasDC.Get();
    if (m_region->GetFont())
        oglSetFont(dc, *m_region->GetFont());
    double w = 0.0, h = 0.0;
    oglGetCentredTextExtent(dc, m_region->GetFormattedText(), GetX(), GetY(), GetWidth(), GetHeight(), &w, &h);
    w += 6.0;
    h += 2.0;
    SetAttachmentSize(w, h);
    SetBoxSize(w, h);
    m_region->SetSize(w, h);
    AX_RecentreRegionText(dc, *m_region);
}

void AX_IconLabelShape::OnDraw(wxDC& dc)
{
    // Normally draws no frame: a dotted box appears only while the owner draws handles and the
    // label is highlighted.
    if (!m_owner || !m_owner->GetDrawHandles() || !m_labelHighlighted)
        return;
    const wxColour colour = m_pen ? m_pen->GetColour() : *wxBLACK;
    dc.SetPen(*wxThePenList->FindOrCreatePen(colour, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A negative corner radius is drawn as square corners.
    AX_DrawBox(dc, GetX() - GetWidth() / 2.0, GetY() - GetHeight() / 2.0, GetWidth(), GetHeight(),
               m_cornerRadius > 0.0 ? m_cornerRadius : 0.0);
}

void AX_IconLabelShape::OnDrawContents(wxDC& dc)
{
    if (m_pen)
        oglSetPen(dc, *m_pen);
    dc.SetTextForeground(m_textColour);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Text is drawn over a transparent background; the region's colour then replaces the
    // foreground colour set above.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!m_region)
        return;
    if (m_region->GetFont())
        oglSetFont(dc, *m_region->GetFont());
    dc.SetTextForeground(m_region->GetActualColourObject());
    // The text fits a box 2 smaller each way than the label.
    oglDrawFormattedText(dc, m_region->GetFormattedText(), GetX(), GetY(), GetWidth() - 2.0, GetHeight() - 2.0,
                         m_region->GetFormatMode());
}

// Clicks go to the owner's handler, so the label acts as part of its element; with no owner they
// are dropped.
void AX_IconLabelShape::OnLeftClick(double x, double y, int keys, int attachment)
{
    if (wxShapeEvtHandler* handler = OwnerHandler())
        handler->OnLeftClick(x, y, keys, attachment);
}

void AX_IconLabelShape::OnLeftDoubleClick(double x, double y, int keys, int attachment)
{
    if (wxShapeEvtHandler* handler = OwnerHandler())
        handler->OnLeftDoubleClick(x, y, keys, attachment);
}

void AX_IconLabelShape::OnRightClick(double x, double y, int keys, int attachment)
{
    if (wxShapeEvtHandler* handler = OwnerHandler())
        handler->OnRightClick(x, y, keys, attachment);
}

bool AX_IconLabelShape::OnMovePre(wxDC&, double, double, double, double, bool)
{
    // Every move of the label is allowed.
    return true;
}

void AX_IconLabelShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    // A label that is not movable, or is dragged without that key bit, drags its owner instead.
    // The choice is kept in m_dragging, so the drag and its end go the same way even if the keys
    // change along the way.
    if (m_movable && (keys & 2))
    {
        m_dragging = true;
        wxRectangleShape::OnBeginDragLeft(x, y, keys, attachment);
    }
    else if (wxShapeEvtHandler* handler = OwnerHandler())
    {
        handler->OnBeginDragLeft(x, y, keys, attachment);
    }
}

void AX_IconLabelShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    if (m_dragging)
        wxRectangleShape::OnDragLeft(draw, x, y, keys, attachment);
    else if (wxShapeEvtHandler* handler = OwnerHandler())
        handler->OnDragLeft(draw, x, y, keys, attachment);
}

void AX_IconLabelShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    if (m_dragging)
    {
        wxRectangleShape::OnEndDragLeft(x, y, keys, attachment);
        m_dragging = false;
        // The owner is redrawn once the label has moved on its own.
        if (m_owner)
            m_owner->RefreshOnCanvas();
    }
    else if (wxShapeEvtHandler* handler = OwnerHandler())
    {
        handler->OnEndDragLeft(x, y, keys, attachment);
    }
}

void AX_IconLabelShape::Select(bool, wxDC*)
{
    // Ignores select requests: the label always ends up unselected.
    m_selected = false;
}

void AX_IconLabelShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    auto* target = dynamic_cast<AX_IconLabelShape*>(&copy);
    if (!target)
        return;
    // The copy shares the owner pointer without owning it and starts with no drag in progress.
    target->m_owner = m_owner;
    target->m_labelHighlighted = m_labelHighlighted;
    target->m_movable = m_movable;
    target->m_dragging = false;
}
