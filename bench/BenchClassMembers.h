// The member texts of the benchmarks' classes that have members of their own.
#pragma once

#include "shapes/element/ElementShape.h"

#include <wx/string.h>

// Ten attributes and ten operations of class i's own, as a real class
// diagram has.
inline void BenchSetOwnMembers(AX_ElementShape& node, int i)
{
    wxString attributes, operations;
    for (int m = 0; m < 10; m++)
    {
        attributes += wxString::Format("- field%d_%d : Type%d\n", i, m, (i + m) % 97);
        operations += wxString::Format("+ method%d_%d(arg : int) : bool\n", i, m);
    }
    node.Element().attributesText = attributes.BeforeLast('\n');
    node.Element().operationsText = operations.BeforeLast('\n');
}
