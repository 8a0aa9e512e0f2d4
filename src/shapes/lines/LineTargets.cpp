// The owners that line ends stand for, and the icon-class test.
#include "shapes/lines/LineTargets.h"

#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"

wxShape* AX_ConnectionOwner(wxShape* shape)
{
    if (auto* handle = wxDynamicCast(shape, wxControlPoint))
        return handle->m_shape;
    if (auto* label = wxDynamicCast(shape, wxLabelShape))
        return label->GetLineShape();
    return shape;
}

bool AX_IsIconClass(const wxShape* shape)
{
    (void)shape;
    return false;
}
