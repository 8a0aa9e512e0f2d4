// The fork/join bar: its attachment points, drawing, handles, sizing and clause keys.
#include "shapes/activity/ForkShape.h"

#include "shapes/activity/ActivityShapeSupport.h"
#include "shapes/handler/EvtHandler.h"
#include "shapes/nodes/NodeDrawing.h"

#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglGeometry.h"

#include "model/clause/Expr.h"

#include <wx/brush.h>
#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(AX_ForkShape, wxShape);

namespace
{
constexpr double kThickness = 6.0;
} // namespace

AX_ForkShape::AX_ForkShape(int32_t forkType) : m_forkType(forkType)
{
    AX_ResetActivityRegion(*this);
    SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    SetCentreResize(false);
    PlaceAttachmentPoints();
}

void AX_ForkShape::PlaceAttachmentPoints()
{
    ClearAttachments();
    // Length 140 gives first = 68 and step = 7, so the offsets are 68, 61, 54, 47 and 40.
    const double first = m_length / 2.0 - 2.0, step = m_length / 20.0;
    for (int k = 0; k < 5; ++k)
    {
        const double offset = first - k * step;
        for (const double along : {-offset, offset})
        {
            // Ids run in pairs: k = 0 gives id 1 at -68 and id 2 at +68, continuing up to ids 9
            // and 10 at -40 and +40.
            const int id = static_cast<int>(GetAttachments().size()) + 1;
            // A vertical bar spreads its points along y, a horizontal one along x.
            if (IsVertical())
                GetAttachments().emplace_back(id, 0.0, along);
            else
                GetAttachments().emplace_back(id, along, 0.0);
        }
    }
}

void AX_ForkShape::OnDraw(wxDC& dc)
{
    AX_SetOutlineTools(dc, GetPen(), GetBrush());
    // The shape's brush is replaced by black after the outline tools are set, so the fill is black
    // whatever the style; the pen stays the shape's.
    dc.SetBrush(*wxBLACK_BRUSH);
    double width = 0, height = 0;
    // A horizontal bar of length 140 at (x, y) is drawn as 140 by 6 from (x - 70, y - 3).
    GetBoundingBoxMin(&width, &height);
    dc.DrawRectangle(oglDeviceRound(GetX() - width / 2.0), oglDeviceRound(GetY() - height / 2.0), oglDeviceRound(width),
                     oglDeviceRound(height));
}

void AX_ForkShape::DoGetBoundingBoxMin(double* width, double* height)
{
    *width = IsVertical() ? kThickness : m_length;
    *height = IsVertical() ? m_length : kThickness;
}

bool AX_ForkShape::GetPerimeterPoint(double, double, double x2, double y2, double* x3, double* y3)
{
    double width = 0, height = 0;
    GetBoundingBoxMin(&width, &height);
    // The end is found on the thin bar's box; the first point is not used.
    oglFindEndForBox(width, height, GetX(), GetY(), x2, y2, x3, y3);
    return true;
}

namespace
{
std::vector<AX_HandlePlace> HandlePlaces(const AX_ForkShape& fork)
{
    // Length 140 gives d = 74, so the two handles sit 4 past the bar's ends at 70.
    const double d = (fork.GetLength() + AX_ActivityHandleSize + 2.0) / 2.0;
    if (fork.IsVertical())
        return {{0.0, -d, CONTROL_POINT_VERTICAL}, {0.0, d, CONTROL_POINT_VERTICAL}};
    return {{-d, 0.0, CONTROL_POINT_HORIZONTAL}, {d, 0.0, CONTROL_POINT_HORIZONTAL}};
}
} // namespace

void AX_ForkShape::MakeControlPoints()
{
    AX_MakeActivityHandles(*this, HandlePlaces(*this));
}

void AX_ForkShape::ResetControlPoints()
{
    AX_ResetActivityHandles(*this, HandlePlaces(*this));
}

void AX_ForkShape::SetSize(double width, double height, bool)
{
    // Only the request's extent along the bar counts; the other extent is dropped.
    const double length = IsVertical() ? height : width;
    if (length != m_length)
    {
        NoteGeometryChange();
        m_length = length;
    }
    // The points are re-placed on every call, so they follow a changed length.
    PlaceAttachmentPoints();
    // width and height are overwritten with the bar's box, so horizontal SetSize(200, 50) sets an
    // attachment size of 200 by 6.
    GetBoundingBoxMin(&width, &height);
    SetAttachmentSize(width, height);
    SetDefaultRegionSize();
}

void AX_ForkShape::WriteAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    AX_WriteActivityKeys(*this, clause);
    clause->AddAttributeValue("length", m_length);
    // The type is stored as a long, the integer type the clause holds.
    clause->AddAttributeValue("forktype", static_cast<long>(m_forkType));
}

void AX_ForkShape::ReadAttributes(wxExpr* clause)
{
    if (!clause)
        return;
    wxShape::ReadAttributes(clause);
    NoteGeometryChange();
    clause->GetAttributeValue("length", m_length);
    // A clause without "forktype" keeps the current type.
    long forkType = m_forkType;
    if (clause->GetAttributeValue("forktype", forkType))
        m_forkType = static_cast<int32_t>(forkType);
    // The library appended the file's points to the constructor's ten: the
    // bar's own places count, also for a file written with the other type.
    PlaceAttachmentPoints();
    // A loaded bar gets the same event handler that palette prototypes get.
    AX_AttachEvtHandler(*this);
}

void AX_ForkShape::Copy(wxShape& copy)
{
    wxShape::Copy(copy);
    if (auto* target = dynamic_cast<AX_ForkShape*>(&copy))
    {
        // Both length and type are copied, so the copy's orientation matches the original's.
        target->m_length = m_length;
        target->m_forkType = m_forkType;
    }
}
