// The object shape's row: lifelines of one length and objects kept apart.
#include "shapes/sequence/ObjectShape.h"

#include "shapes/sequence/LifeLineShape.h"
#include "shapes/sequence/SequenceContext.h"

#include "shapelib/canvas/CanvasDC.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/canvas/ShapeCanvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{
// Set while the row is arranged: the objects it moves do not arrange it again.
bool s_arranging = false;
// The outermost living batch; null when none.
AX_ObjectRowBatch* s_batch = nullptr;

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

AX_ObjectRowBatch::AX_ObjectRowBatch() : m_outer(!s_batch)
{
    if (m_outer)
        s_batch = this;
}

AX_ObjectRowBatch::~AX_ObjectRowBatch()
{
    if (!m_outer)
        return;
    s_batch = nullptr;
    // Moving objects apart changes no row: each diagram's is found once.
    std::unordered_map<const wxDiagram*, std::vector<AX_ObjectShape*>> rows;
    for (AX_ObjectShape* object : m_objects)
    {
        AX_SequenceContext* context = AX_GetSequenceContext(object->GetCanvas());
        if (!context)
            continue;
        const wxDiagram* diagram = object->GetCanvas()->GetDiagram();
        auto row = rows.find(diagram);
        if (row == rows.end())
            row = rows.emplace(diagram, object->RowObjects()).first;
        object->ArrangeRow(*context, row->second);
    }
}

bool AX_ObjectRowBatch::Note(AX_ObjectShape* object)
{
    if (!s_batch)
        return false;
    if (s_batch->m_noted.insert(object).second)
        s_batch->m_objects.push_back(object);
    return true;
}

void AX_ObjectRowBatch::Forget(const AX_ObjectShape* object)
{
    if (!s_batch || !s_batch->m_noted.erase(object))
        return;
    auto& objects = s_batch->m_objects;
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

void AX_ObjectShape::ArrangeObjects()
{
    AX_SequenceContext* context = AX_GetSequenceContext(GetCanvas());
    if (!context || s_arranging)
        return;
    if (!AX_ObjectRowBatch::Note(this))
        ArrangeRow(*context, RowObjects());
}

void AX_ObjectShape::ArrangeRow(AX_SequenceContext& context, const std::vector<AX_ObjectShape*>& objects)
{
    s_arranging = true;
    double length = kMinLifeLineLength;
    const bool useFocs = context.GetUseFocs();
    for (const AX_ObjectShape* object : objects)
        length = std::max(length, object->LowestPoint(useFocs));
    if (length != kMinLifeLineLength)
        length += kLifeLineMargin;
    SetLifeLineLength(length);
    for (AX_ObjectShape* object : objects)
    {
        if (object != this)
            object->SetLifeLineLength(length);
    }
    PushOverlapping(objects);
    if (static_cast<int32_t>(length) != context.GetObjectRowLevel())
    {
        context.SetObjectRowLevel(static_cast<int32_t>(length));
        for (AX_ObjectShape* object : objects)
        {
            object->PlaceLifeLine();
            object->RefreshOnCanvas();
        }
    }
    s_arranging = false;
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
