// Division shapes: construction, drawing of the left and top edges, mouse
// handling, the handle, the clause keys, copying and the popup menu.
#include "shapelib/composite/DivisionShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include "model/clause/Expr.h"
#include "model/support/Prompt.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDivisionShape, wxCompositeShape);

namespace
{
// Offset of the grab point from the division's centre during its own left drag.
double s_grabOffsetX = 0.0;
// All divisions share these offsets. OnBeginDragLeft writes them and OnEndDragLeft reads them, so
// the two calls must pair on the same division.
double s_grabOffsetY = 0.0;

// Command ids of the division menu. The menu binds the whole range from
// DIVISION_MENU_SPLIT_HORIZONTALLY to DIVISION_MENU_LAST, so any id in it reaches OnMenu, and ids
// without a case fall to its default.
enum MenuId
{
    DIVISION_MENU_SPLIT_HORIZONTALLY = 1,
    DIVISION_MENU_SPLIT_VERTICALLY = 2,
    DIVISION_MENU_EDIT_LEFT_EDGE = 3,
    DIVISION_MENU_EDIT_TOP_EDGE = 4,
    DIVISION_MENU_LAST = 6
};
} // namespace

// Neighbours start null, so OnDraw draws no edge and the popup menu disables both edge items until
// sides are linked. Both edge pens start as the stock black pen, which the division does not own.
wxDivisionShape::wxDivisionShape()
    : m_leftSide(nullptr), m_rightSide(nullptr), m_topSide(nullptr), m_bottomSide(nullptr),
      m_handleSide(DIVISION_SIDE_NONE), m_leftSidePen(wxBLACK_PEN), m_topSidePen(wxBLACK_PEN),
      m_leftSideColour("BLACK"), m_topSideColour("BLACK"), m_leftSideStyle("Solid"), m_topSideStyle("Solid")
{
    SetSensitivityFilter(OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_RIGHT, false);
    SetCentreResize(false);
    SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    ClearRegions();
}

wxCompositeShape* wxDivisionShape::GetParentComposite() const
{
    // dynamic_cast yields null both with no parent and with a parent that is not a composite, so
    // callers must check the result.
    return dynamic_cast<wxCompositeShape*>(m_parent);
}

void wxDivisionShape::ForgetNeighbour(const wxShape* division)
{
    // Checks all four sides instead of stopping at the first match, so a division named on several
    // sides is cleared from each of them.
    for (wxDivisionShape** side : {&m_leftSide, &m_rightSide, &m_topSide, &m_bottomSide})
    {
        if (*side == division)
            *side = nullptr;
    }
}

// Draws only the left and top edges, and each only when that neighbour exists. The right and
// bottom edges are never drawn here.
void wxDivisionShape::OnDraw(wxDC& dc)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxTRANSPARENT);
    // The corners come from the centre and size. A centre of (50, 30) and a size of 40 by 20 give
    // x1 = 30, y1 = 20, x2 = 70 and y2 = 39, with the bottom kept one unit inside.
    const double x1 = GetX() - GetWidth() / 2.0, y1 = GetY() - GetHeight() / 2.0;
    const double x2 = GetX() + GetWidth() / 2.0, y2 = GetY() + GetHeight() / 2.0 - 1.0;
    if (m_leftSide)
    {
        // A null pen keeps whatever pen the dc already has.
        if (m_leftSidePen)
            dc.SetPen(*m_leftSidePen);
        dc.DrawLine(oglDeviceRound(x1), oglDeviceRound(y2), oglDeviceRound(x1), oglDeviceRound(y1));
    }
    if (m_topSide)
    {
        if (m_topSidePen)
            dc.SetPen(*m_topSidePen);
        dc.DrawLine(oglDeviceRound(x1), oglDeviceRound(y1), oglDeviceRound(x2), oglDeviceRound(y1));
    }
}

// A control-key right click opens the division menu. Any other right click goes to the parent's
// event handler, with ParentAttachment(x, y) as the attachment.
void wxDivisionShape::OnRightClick(double x, double y, int keys, int)
{
    if (keys & KEY_CTRL)
    {
        PopupMenu(x, y);
        return;
    }
    if (m_parent)
        m_parent->GetEventHandler()->OnRightClick(x, y, keys, ParentAttachment(x, y));
}

// Calls wxShape's handler directly, which skips any wxCompositeShape override.
void wxDivisionShape::OnDragLeft(bool draw, double x, double y, int keys, int attachment)
{
    wxShape::OnDragLeft(draw, x, y, keys, attachment);
}

void wxDivisionShape::OnBeginDragLeft(double x, double y, int keys, int attachment)
{
    // Only a drag that the division handles itself records the start position and the grab offset.
    // A centre of (100, 80) grabbed at (90, 70) stores an offset of (10, 10), so a drop at (150,
    // 120) later places the centre at (160, 130).
    if (!PassToParent(OP_DRAG_LEFT))
    {
        m_oldX = GetX();
        m_oldY = GetY();
        s_grabOffsetX = GetX() - x;
        s_grabOffsetY = GetY() - y;
    }
    wxShape::OnBeginDragLeft(x, y, keys, attachment);
}

void wxDivisionShape::OnEndDragLeft(double x, double y, int keys, int attachment)
{
    // A drag passed to the parent ends through wxShape's handler. Only the division's own drag
    // performs the move below.
    if (PassToParent(OP_DRAG_LEFT))
    {
        wxShape::OnEndDragLeft(x, y, keys, attachment);
        return;
    }
    if (m_canvas)
    {
        // Releases the mouse and clears the drag outline before drawing at the new place.
        m_canvas->ReleaseMouseIfHeld();
        m_canvas->GetOutlineOverlay().Clear();
    }
    // The division goes where it was dropped; its children follow it.
    double newX = x + s_grabOffsetX, newY = y + s_grabOffsetY;
    if (m_canvas)
        m_canvas->Snap(&newX, &newY);
    // Erase runs before Move so that the old image is cleared at the old coordinates. Then the
    // handle is redrawn at the new ones.
    oglWithCanvasDC(m_canvas, [this, newX, newY](wxDC& dc) {
        Erase(dc);
        Move(dc, newX, newY, true);
        GetEventHandler()->OnDrawControlPoints(dc);
    });
    // In quick-edit mode the canvas is not refreshed, so only what was drawn above is updated.
    if (m_canvas && !m_canvas->GetQuickEditMode())
        m_canvas->Refresh(false);
}

// The handle sits at the middle of the handle side, given as an offset from the centre. With a 40
// by 20 bounding box and the top side, the offset is (0, -10) with a vertical control point. No
// side, or an unknown one, returns false with x and y at 0 and type left untouched.
bool wxDivisionShape::HandlePlacement(double* x, double* y, int* type)
{
    double maxX = 0, maxY = 0;
    GetBoundingBoxMax(&maxX, &maxY);
    *x = 0.0;
    *y = 0.0;
    switch (m_handleSide)
    {
    case DIVISION_SIDE_LEFT:
        *x = -maxX * 0.5;
        *type = CONTROL_POINT_HORIZONTAL;
        return true;
    case DIVISION_SIDE_TOP:
        *y = -maxY * 0.5;
        *type = CONTROL_POINT_VERTICAL;
        return true;
    case DIVISION_SIDE_RIGHT:
        *x = maxX * 0.5;
        *type = CONTROL_POINT_HORIZONTAL;
        return true;
    case DIVISION_SIDE_BOTTOM:
        *y = maxY * 0.5;
        *type = CONTROL_POINT_VERTICAL;
        return true;
    default: return false;
    }
}

// A division gets only its handle and no other control points.
void wxDivisionShape::MakeControlPoints()
{
    MakeMandatoryControlPoints();
}

void wxDivisionShape::MakeMandatoryControlPoints()
{
    double x = 0, y = 0;
    int type = 0;
    if (!HandlePlacement(&x, &y, &type))
        return;
    // The point is created with the handle offset and then placed at the centre plus that offset.
    // The canvas gets a raw pointer, while m_controlPoints keeps ownership through the unique_ptr.
    auto point = std::make_unique<wxDivisionControlPoint>(m_canvas, this, CONTROL_POINT_SIZE, x, y, type);
    point->SetX(GetX() + x);
    point->SetY(GetY() + y);
    if (m_canvas)
        m_canvas->AddShape(point.get());
    m_controlPoints.push_back(std::move(point));
}

void wxDivisionShape::ResetControlPoints()
{
    ResetMandatoryControlPoints();
}

void wxDivisionShape::ResetMandatoryControlPoints()
{
    double x = 0, y = 0;
    int type = 0;
    // Updates only the first control point, which is the handle added by
    // MakeMandatoryControlPoints. It does nothing before any point exists or when there is no
    // handle side.
    if (m_controlPoints.empty() || !HandlePlacement(&x, &y, &type))
        return;
    wxControlPoint& point = *m_controlPoints.front();
    point.m_xoffset = x;
    point.m_yoffset = y;
    point.SetX(GetX() + x);
    point.SetY(GetY() + y);
}

// Calls wxRectangleShape::SetSize directly, so wxCompositeShape's version is skipped.
void wxDivisionShape::SetSize(double w, double h, bool recursive)
{
    SetBoxSize(w, h);
    wxRectangleShape::SetSize(w, h, recursive);
}

// Neighbours are saved as their ids, and only for sides that are set. The pens are not saved, only
// their colour and style names.
void wxDivisionShape::WriteAttributes(wxExpr* clause)
{
    wxCompositeShape::WriteAttributes(clause);
    if (!clause)
        return;
    const std::pair<const char*, wxDivisionShape*> sides[] = {
        {"left_side", m_leftSide}, {"top_side", m_topSide}, {"right_side", m_rightSide}, {"bottom_side", m_bottomSide}};
    for (const auto& side : sides)
    {
        if (side.second)
            clause->AddAttributeValue(side.first, side.second->GetId());
    }
    clause->AddAttributeValue("handle_side", m_handleSide);
    clause->AddAttributeValueString("left_colour", m_leftSideColour);
    clause->AddAttributeValueString("top_colour", m_topSideColour);
    clause->AddAttributeValueString("left_style", m_leftSideStyle);
    clause->AddAttributeValueString("top_style", m_topSideStyle);
}

// Reads back the handle side, colours and styles only. The side ids that WriteAttributes writes
// are not read here, so the neighbour pointers stay as they were.
void wxDivisionShape::ReadAttributes(wxExpr* clause)
{
    wxCompositeShape::ReadAttributes(clause);
    if (!clause)
        return;
    clause->GetAttributeValue("handle_side", m_handleSide);
    clause->GetAttributeValue("left_colour", m_leftSideColour);
    clause->GetAttributeValue("top_colour", m_topSideColour);
    clause->GetAttributeValue("left_style", m_leftSideStyle);
    clause->GetAttributeValue("top_style", m_topSideStyle);
}

// Copies the pen pointers, which stay shared, along with the names and the handle side. The
// neighbour pointers are not copied.
void wxDivisionShape::Copy(wxShape& copy)
{
    wxCompositeShape::Copy(copy);
    auto* target = dynamic_cast<wxDivisionShape*>(&copy);
    if (!target)
        return;
    target->m_leftSideColour = m_leftSideColour;
    target->m_topSideColour = m_topSideColour;
    target->m_leftSideStyle = m_leftSideStyle;
    target->m_topSideStyle = m_topSideStyle;
    target->m_leftSidePen = m_leftSidePen;
    target->m_topSidePen = m_topSidePen;
    target->m_handleSide = m_handleSide;
}

// Returns a new division as a raw pointer, which the caller then owns.
wxDivisionShape* wxDivisionShape::OnCreateDivision()
{
    return new wxDivisionShape();
}

void wxDivisionShape::EditEdge(int)
{
    AX_GetPrompt().Tell("EditEdge() not implemented", "OGL", AX_Prompt::Icon::Information);
}

// The menu lives on the stack. The canvas shows it at the click point converted to window pixels.
void wxDivisionShape::PopupMenu(double x, double y)
{
    if (!m_canvas)
        return;
    OGLPopupDivisionMenu menu;
    menu.SetClientData(this);
    menu.Enable(DIVISION_MENU_EDIT_LEFT_EDGE, m_leftSide != nullptr);
    menu.Enable(DIVISION_MENU_EDIT_TOP_EDGE, m_topSide != nullptr);
    // Diagram units to window pixels: zoom, then the scroll position.
    int mx = 0, my = 0;
    // For example, x = 100 at a scale of 1.5 gives 150, and a horizontal scroll of 40 pixels then
    // gives 110.
    m_canvas->CalcScrolledPosition(oglDeviceTruncate(x * m_canvas->GetScaleX()),
                                   oglDeviceTruncate(y * m_canvas->GetScaleY()), &mx, &my);
    m_canvas->PopupMenu(&menu, mx, my);
}

OGLPopupDivisionMenu::OGLPopupDivisionMenu()
{
    Append(DIVISION_MENU_SPLIT_HORIZONTALLY, "Split horizontally");
    Append(DIVISION_MENU_SPLIT_VERTICALLY, "Split vertically");
    AppendSeparator();
    Append(DIVISION_MENU_EDIT_LEFT_EDGE, "Edit left edge");
    Append(DIVISION_MENU_EDIT_TOP_EDGE, "Edit top edge");
    // One handler serves the whole id range, and OnMenu switches on the id.
    Bind(wxEVT_MENU, &OGLPopupDivisionMenu::OnMenu, this, DIVISION_MENU_SPLIT_HORIZONTALLY, DIVISION_MENU_LAST);
}

void OGLPopupDivisionMenu::OnMenu(wxCommandEvent& event)
{
    // The client data is the division that PopupMenu stored. Null returns without doing anything.
    auto* division = static_cast<wxDivisionShape*>(GetClientData());
    if (!division)
        return;
    switch (event.GetId())
    {
    case DIVISION_MENU_SPLIT_HORIZONTALLY: division->Divide(wxHORIZONTAL); break;
    case DIVISION_MENU_SPLIT_VERTICALLY: division->Divide(wxVERTICAL); break;
    case DIVISION_MENU_EDIT_LEFT_EDGE: division->EditEdge(DIVISION_SIDE_LEFT); break;
    case DIVISION_MENU_EDIT_TOP_EDGE: division->EditEdge(DIVISION_SIDE_TOP); break;
    default: break;
    }
}
