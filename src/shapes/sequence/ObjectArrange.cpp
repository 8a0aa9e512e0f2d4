// The object shape's row: lifelines of one length and objects kept apart.
#include "shapes/sequence/ObjectShape.h"

#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/DeviceCoordinates.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kNoLimit = 999999999.0;
constexpr double kLifeLineMargin = 40.0;

double Left(const AX_ObjectShape& object)
{
    return object.GetX() - object.GetWidth() / 2.0;
}

double Right(const AX_ObjectShape& object)
{
    return object.GetX() + object.GetWidth() / 2.0;
}
} // namespace

std::vector<AX_ObjectShape*> AX_ObjectShape::RowObjects() const
{
    std::vector<AX_ObjectShape*> objects;
    wxDiagram* diagram = GetCanvas() ? GetCanvas()->GetDiagram() : nullptr;
    if (!diagram)
        return objects;
    // This runs over every shape at each move of an object: a dynamic_cast
    // across the libraries compares names, and even the class information's
    // walk up the class chain costs more than the rest of the arrangement.
    // So the chain is walked only when the class differs from the last one
    // found not to be an object (the list holds long runs of messages).
    const wxClassInfo* const objectClass = CLASSINFO(AX_ObjectShape);
    const wxClassInfo* lastOther = nullptr;
    for (wxShape* shape : diagram->GetShapeList())
    {
        const wxClassInfo* shapeClass = shape->GetClassInfo();
        if (shapeClass == lastOther)
            continue;
        if (shapeClass == objectClass || shape->IsKindOf(objectClass))
            objects.push_back(static_cast<AX_ObjectShape*>(shape));
        else
            lastOther = shapeClass;
    }
    return objects;
}

AX_ObjectRowBatch::AX_ObjectRowBatch(AX_SequenceContext* context)
{
    if (context && !context->m_rowBatch)
    {
        m_lentTo = context;
        context->m_rowBatch = this;
    }
}

AX_ObjectRowBatch::~AX_ObjectRowBatch()
{
    if (!m_lentTo)
        return;
    m_lentTo->m_rowBatch = nullptr;
    // Moving objects apart changes neither the row nor the lowest points
    // of its objects: both are found once.
    std::vector<AX_ObjectShape*> row;
    double length = 0.0;
    bool found = false;
    for (AX_ObjectShape* object : m_objects)
        object->m_rowBatch = nullptr;
    for (AX_ObjectShape* object : m_objects)
    {
        // One taken off the diagram meanwhile is left alone.
        if (AX_GetSequenceContext(object->GetCanvas()) != m_lentTo)
            continue;
        if (!std::exchange(found, true))
        {
            row = object->RowObjects();
            length = AX_ObjectShape::RowLength(*m_lentTo, row);
        }
        object->ArrangeRow(*m_lentTo, row, length);
    }
}

bool AX_ObjectRowBatch::Note(AX_ObjectShape* object)
{
    AX_SequenceContext* context = AX_GetSequenceContext(object->GetCanvas());
    AX_ObjectRowBatch* batch = context ? context->GetRowBatch() : nullptr;
    if (!batch)
        return false;
    if (batch->m_noted.insert(object).second)
    {
        batch->m_objects.push_back(object);
        object->m_rowBatch = batch;
    }
    return true;
}

void AX_ObjectRowBatch::Forget(AX_ObjectShape* object)
{
    // Asked of the object itself: it may have left its canvas since.
    AX_ObjectRowBatch* batch = std::exchange(object->m_rowBatch, nullptr);
    if (!batch || !batch->m_noted.erase(object))
        return;
    auto& objects = batch->m_objects;
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

void AX_ObjectShape::ArrangeObjects()
{
    AX_SequenceContext* context = AX_GetSequenceContext(GetCanvas());
    if (!context || context->IsArranging())
        return;
    if (!AX_ObjectRowBatch::Note(this))
    {
        const std::vector<AX_ObjectShape*> row = RowObjects();
        ArrangeRow(*context, row, RowLength(*context, row));
    }
}

double AX_ObjectShape::RowLength(const AX_SequenceContext& context, const std::vector<AX_ObjectShape*>& objects)
{
    double length = kMinLifeLineLength;
    const bool useFocs = context.GetUseFocs();
    for (const AX_ObjectShape* object : objects)
        length = std::max(length, object->LowestPoint(useFocs));
    if (length != kMinLifeLineLength)
        length += kLifeLineMargin;
    return length;
}

void AX_ObjectShape::ArrangeRow(AX_SequenceContext& context, const std::vector<AX_ObjectShape*>& objects, double length)
{
    context.SetArranging(true);
    SetLifeLineLength(length);
    for (AX_ObjectShape* object : objects)
    {
        if (object != this)
            object->SetLifeLineLength(length);
    }
    PushOverlapping(objects);
    const int32_t level = oglDeviceTruncate(length);
    if (level != context.GetObjectRowLevel())
    {
        context.SetObjectRowLevel(level);
        for (AX_ObjectShape* object : objects)
        {
            object->PlaceLifeLine();
            object->RefreshOnCanvas();
        }
    }
    context.SetArranging(false);
}

void AX_ObjectShape::PushOverlapping(const std::vector<AX_ObjectShape*>& objects)
{
    for (AX_ObjectShape* other : objects)
    {
        // Any overlap of the two boxes counts, also one inside the other.
        if (other == this || !(Left(*this) < Right(*other) && Left(*other) < Right(*this)))
            continue;
        const bool thisLeft = GetX() <= other->GetX();
        const AX_ObjectShape& left = thisLeft ? *this : *other;
        const AX_ObjectShape& right = thisLeft ? *other : *this;
        const double overlap = Right(left) + kObjectGap + right.GetWidth() / 2.0 - right.GetX();
        if (overlap <= 0.0)
            continue;
        const double leftX = left.GetX();
        std::vector<AX_ObjectShape*> byX = objects;
        // Stable: of equal x the first in the diagram's order comes first.
        std::stable_sort(byX.begin(), byX.end(), [](const auto* a, const auto* b) { return a->GetX() < b->GetX(); });
        double limit = kNoLimit;
        for (AX_ObjectShape* pushed : byX)
        {
            // The right one of a pair at one x moves too: were it left
            // where it is, the pair would overlap again at every arrangement
            // and push the objects beyond it further each time.
            const bool partner = pushed == &right;
            if ((!partner && pushed->GetX() <= leftX) || Left(*pushed) - kObjectGap >= limit)
                continue;
            pushed->SetX(pushed->GetX() + overlap);
            limit = Right(*pushed);
            if (wxShapeCanvas* canvas = pushed->GetCanvas())
            {
                oglCanvasDC canvasDC(canvas);
                wxDC& dc = canvasDC.Get();
                pushed->Move(dc, pushed->GetX(), pushed->GetY(), false);
                pushed->RefreshOnCanvas();
            }
        }
    }
}
