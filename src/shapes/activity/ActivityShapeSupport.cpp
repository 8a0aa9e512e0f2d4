// The region, handles and clause keys shared by the branch, fork and swimlane.
#include "shapes/activity/ActivityShapeSupport.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/ControlPoint.h"
#include "shapelib/shape/Shape.h"
#include "shapelib/shape/ShapeRegion.h"
#include "shapelib/shape/TextFormat.h"

#include "model/clause/Expr.h"

#include <memory>

void AX_ResetActivityRegion(wxShape& shape)
{
    shape.ClearRegions();
    // The region stays in a unique_ptr until AddRegion takes it, so it is freed if the format
    // setup throws first.
    auto region = std::make_unique<wxShapeRegion>();
    region->SetFormatMode(FORMAT_SIZE_TO_CONTENTS);
    shape.AddRegion(region.release());
    shape.NameRegions(wxString());
}

void AX_MakeActivityHandles(wxShape& shape, const std::vector<AX_HandlePlace>& places)
{
    wxShapeCanvas* canvas = shape.GetCanvas();
    // Without a canvas the handle list stays empty, so a later AX_ResetActivityHandles finds a
    // count mismatch and moves nothing.
    if (!canvas)
        return;
    for (const AX_HandlePlace& place : places)
    {
        auto handle =
            std::make_unique<wxControlPoint>(canvas, &shape, AX_ActivityHandleSize, place.dx, place.dy, place.type);
        // Each handle starts at the centre plus its offset: a shape at (100, 50) with place (0,
        // -29) puts it at (100, 21).
        handle->SetPosition(shape.GetX() + place.dx, shape.GetY() + place.dy);
        canvas->AddShape(handle.get());
        // The canvas gets the raw pointer while the shape's list keeps ownership.
        shape.GetControlPoints().push_back(std::move(handle));
    }
}

void AX_ResetActivityHandles(wxShape& shape, const std::vector<AX_HandlePlace>& places)
{
    oglControlPointList& handles = shape.GetControlPoints();
    // Handles are matched to places by index, which only holds when they were made from the same
    // list.
    if (handles.size() != places.size())
        return;
    for (size_t i = 0; i < places.size(); ++i)
    {
        wxControlPoint& handle = *handles[i];
        handle.m_xoffset = places[i].dx;
        handle.m_yoffset = places[i].dy;
        handle.SetPosition(shape.GetX() + places[i].dx, shape.GetY() + places[i].dy);
    }
}

void AX_WriteActivityKeys(wxShape& shape, wxExpr* clause)
{
    if (!clause)
        return;
    // Texts are cleared before the library writes, so none reach the clause.
    AX_ClearShapeTexts(shape);
    // The base writer is named explicitly so the shape's own override is not re-entered.
    shape.wxShape::WriteAttributes(clause);
    clause->AddAttributeValue("x", shape.GetX());
    clause->AddAttributeValue("y", shape.GetY());
}
