// The arrowheads that the model's lines draw themselves: open arrow, hollow
// and filled diamond, hollow triangle.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class wxBrush;
class wxDC;
class wxPen;

// Arrowhead type codes of the model lines; the library draws none of them.
enum AX_LineArrowType
{
    AX_ArrowOpen = 21,
    AX_ArrowHollowDiamond = 22,
    AX_ArrowFilledDiamond = 23,
    AX_ArrowHollowTriangle = 24
};

// The corner points of an arrowhead, truncated to integers: for the open
// arrow the polyline side, tip, side; for the others the closed polygon from
// the tip. base and tip are the placing on the line (not yet shifted), shift
// the sideways offset, second the line's second point (where a diamond's far
// vertex points). Empty for any other type.
std::vector<wxPoint> AX_ArrowHeadPoints(int type, double size, const wxRealPoint& base, const wxRealPoint& second,
                                        const wxRealPoint& tip, const wxRealPoint& shift);

// Draws the arrowhead with a solid pen of width 1 in the line pen's colour
// (black without one); the open arrow and the filled diamond take the line's
// brush, the hollow figures the white brush. Nothing for other types.
void AX_DrawLineArrowHead(wxDC& dc, int type, double size, const wxRealPoint& base, const wxRealPoint& second,
                          const wxRealPoint& tip, const wxRealPoint& shift, const wxPen* linePen,
                          const wxBrush* lineBrush);
