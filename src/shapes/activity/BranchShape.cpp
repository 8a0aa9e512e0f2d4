// The branch: its diamond, its handles, its sizing rule and its clause keys.
#include "shapes/activity/BranchShape.h"

#include "shapes/ClassStyles.h"
#include "shapes/activity/ActivityShapeSupport.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"
#include "shapelib/shape/OglStock.h"

#include "model/clause/Expr.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(AX_BranchShape, wxShape);

namespace
{
constexpr double kMinSize = 40.0;

std::vector<AX_HandlePlace> BranchHandlePlaces(double size)
{
    // Size 50 gives d = (50 + 6 + 2) / 2 = 29, so each handle's centre sits 4 past its diamond
    // corner at 25.
    const double d = (size + AX_ActivityHandleSize + 2.0) / 2.0;
    return {{0.0, -d, CONTROL_POINT_VERTICAL},
            {0.0, d, CONTROL_POINT_VERTICAL},
            {d, 0.0, CONTROL_POINT_HORIZONTAL},
            {-d, 0.0, CONTROL_POINT_HORIZONTAL}};
}
} // namespace

AX_BranchShape::AX_BranchShape()
{
    AX_ResetActivityRegion(*this);
    // Lines do not use attachment points; they end where GetPerimeterPoint meets the diamond.
    SetAttachmentMode(ATTACHMENT_MODE_NONE);
    SetCentreResize(true);
    // Centre resize and a kept aspect ratio keep the diamond square about its centre while it is
    // dragged.
    SetMaintainAspectRatio(true);
    const AX_Style& style = AX_GetClassStyle(AX_StyleClass::Branch);
    SetPen(style.GetPen());
    SetBrush(style.GetBrush());
    // A style without a font falls back to the library's normal font.
    SetFont(style.font ? style.font : g_oglNormalFont, 0);
}

void AX_BranchShape::SetStyle(const AX_Style& style)
{
    AX_SetClassStyle(AX_StyleClass::Branch, style);
}

std::vector<wxRealPoint> AX_BranchShape::Corners() const
{
    // Size 50 at (100, 100) gives the corners (100, 75), (75, 100), (100, 125) and (125, 100).
    const double s = m_size / 2.0, x = GetX(), y = GetY();
    return {{x, y - s}, {x - s, y}, {x, y + s}, {x + s, y}};
}

void AX_BranchShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, GetPen(), GetBrush());
    std::vector<wxPoint> points;
    for (const wxRealPoint& corner : Corners())
        points.emplace_back(oglDeviceRound(corner.x), oglDeviceRound(corner.y));
    // The points are already absolute, so the offsets are 0.
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
}

void AX_BranchShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = m_size;
    *height = m_size;
}

bool AX_BranchShape::GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3)
{
    // The end is computed on the diamond's own corners rather than on its bounding box, and the
    // call always reports a point found.
    oglFindEndForPolyline(Corners(), x2, y2, x1, y1, x3, y3);
    return true;
}

void AX_BranchShape::MakeControlPoints()
{
    AX_MakeActivityHandles(*this, BranchHandlePlaces(m_size));
}

void AX_BranchShape::ResetControlPoints()
{
    AX_ResetActivityHandles(*this, BranchHandlePlaces(m_size));
}

void AX_BranchShape::SetSize(double width, double height, bool)
{
    // SetSize(73.6, 90) gives trunc(73.6) = 73; SetSize(30, 90) gives max(30, 40) = 40.
    const double side = std::max(std::trunc(std::min(width, height)), kMinSize);
    // NaN compares false both ways: such a request keeps the minimum.
    const double size = std::isnan(side) ? kMinSize : side;
    // The attachment size is set on every call, even when the diamond keeps its size.
    SetAttachmentSize(size, size);
    // The geometry is noted only when the side really changes.
    if (size != m_size)
    {
        m_size = size;
        NoteGeometryChange();
    }
    SetDefaultRegionSize();
}

void AX_BranchShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_WriteActivityKeys(*this, clause);
    // "size" comes after the library's keys, "x" and "y".
    clause->AddAttributeValue("size", m_size);
}

void AX_BranchShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxShape::ReadAttributes(clause);
    NoteGeometryChange();
    // "size" is read after the library's keys, so the library's own reading cannot overwrite it.
    clause->GetAttributeValue("size", m_size);
    // A loaded branch gets the same event handler that palette prototypes get.
    AX_AttachEvtHandler(*this);
}

void AX_BranchShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    // A target of another class receives only the library's state.
    if (auto* target = dynamic_cast<AX_BranchShape*>(&copy))
        target->m_size = m_size;
}
