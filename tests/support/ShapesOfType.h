// The shapes of a diagram that are of one type, for tests that look for them.
#pragma once

#include "shapelib/canvas/Diagram.h"
#include "shapelib/shape/Shape.h"

#include <vector>

// Every shape of the diagram's list that is a T, in list order.
template <typename T>
std::vector<T*> ShapesOfType(const wxDiagram& diagram)
{
    std::vector<T*> found;
    for (wxShape* shape : diagram.GetShapeList())
        if (auto* wanted = dynamic_cast<T*>(shape))
            found.push_back(wanted);
    return found;
}
