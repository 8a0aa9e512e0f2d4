// AX_ArrangeInRows: where the shapes of an import go, in rows widened where they would stack far taller than wide.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

// The centres of boxes of the given sizes (width, height) placed in list
// order in rows from (30, 30), 30 apart: a box goes right of the one before,
// and a row ends once its right edge plus the gap passes the row width. The
// row width is 500, unless rows that narrow would stack the boxes more than
// twice as high as they are wide: then rows are widened until the whole is
// about twice as high as wide. The first row's top is at 30, the second's 60
// below the bottom of the first row's tallest box, every later one 30 below
// the previous row's. Linear in the number of boxes (a few passes).
std::vector<wxRealPoint> AX_ArrangeInRows(const std::vector<wxRealPoint>& sizes);
