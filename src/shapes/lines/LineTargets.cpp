// The owners that line ends stand for, and the icon-class test.
#include "shapes/lines/LineTargets.h"

#include "shapes/element/ElementShape.h"
#include "shapes/element/IconLabelShape.h"
#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/ObjectShape.h"

#include "shapelib/line/LabelShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/ControlPoint.h"

wxShape* AX_ConnectionOwner(wxShape* shape)
{
    if (auto* handle = dynamic_cast<wxControlPoint*>(shape))
        return handle->m_shape;
    if (auto* label = dynamic_cast<wxLabelShape*>(shape))
        return label->GetLineShape();
    if (auto* label = dynamic_cast<AX_IconLabelShape*>(shape))
        return label->GetOwner();
    if (auto* lifeline = dynamic_cast<AX_LifeLineShape*>(shape))
        return lifeline->GetOwner();
    return shape;
}

bool AX_IsIconClass(const wxShape* shape)
{
    const auto* element = dynamic_cast<const AX_ElementShape*>(shape);
    if (!element || !element->IsIconMode())
        return false;
    // The class shape is looked up by name: it lives beside this library's
    // other node shapes, which lines need not know.
    const wxClassInfo* classShape = wxClassInfo::FindClass("AX_ClassShape");
    return classShape && shape->GetClassInfo()->IsKindOf(classShape);
}
