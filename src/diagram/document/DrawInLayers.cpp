// The layers in which diagrams and the clipboard's pictures draw their shapes.
#include "diagram/document/DrawInLayers.h"

#include <wx/rtti.h>

namespace
{
// Whether shape is of the registered class info (none when not registered).
bool IsOf(const wxShape& shape, const wxClassInfo* info)
{
    return info && shape.IsKindOf(info);
}
} // namespace

void AX_DrawInLayers(const oglShapeList& shapes, wxDC& dc)
{
    // Looked up by name: the shapes of the higher layers register theirs.
    const wxClassInfo* swimlane = wxClassInfo::FindClass("AX_SwimlaneShape");
    const wxClassInfo* note = wxClassInfo::FindClass("AX_NoteShape");
    auto drawIf = [&](auto&& wanted) {
        for (wxShape* shape : shapes)
        {
            if (!shape->GetParent() && wanted(*shape))
                shape->Draw(dc);
        }
    };
    drawIf([&](const wxShape& shape) { return IsOf(shape, swimlane); });
    drawIf([&](const wxShape& shape) { return !IsOf(shape, swimlane) && !IsOf(shape, note); });
    drawIf([&](const wxShape& shape) { return IsOf(shape, note) && !IsOf(shape, swimlane); });
}
