// What the branch, fork and swimlane share: their one text region, their handles and the keys around the library's.
#pragma once

#include <vector>

class wxExpr;
class wxShape;

// Where a handle sits: its offset from the shape's centre and its type
// (CONTROL_POINT_VERTICAL or CONTROL_POINT_HORIZONTAL).
struct AX_HandlePlace
{
    double dx;
    double dy;
    int type;
};

// Size of the handles of the activity shapes.
constexpr double AX_ActivityHandleSize = 6.0;

// Replaces the shape's regions by one empty region that sizes to its
// contents, named as a top-level shape names its regions.
void AX_ResetActivityRegion(wxShape& shape);

// Adds one handle per place to the shape's canvas and handle list; nothing
// without a canvas.
void AX_MakeActivityHandles(wxShape& shape, const std::vector<AX_HandlePlace>& places);
// Moves the shape's handles to the places; nothing unless it has one handle
// per place.
void AX_ResetActivityHandles(wxShape& shape, const std::vector<AX_HandlePlace>& places);

// Writes the library's keys with every region text cleared, then "x" and
// "y" (the library writes neither for these shapes). Null clauses are ignored.
void AX_WriteActivityKeys(wxShape& shape, wxExpr* clause);
