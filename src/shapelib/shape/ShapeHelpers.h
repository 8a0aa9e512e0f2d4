// Segment geometry and dashed-line drawing shared by the line and shape classes.
#pragma once

#include <wx/gdicmn.h>

class wxDC;

// The point at distance from (x2, y2) towards (x1, y1); a segment shorter than
// 0.01 counts as 0.01 long.
void AX_GetPointOnLine(double x1, double y1, double x2, double y2, double distance, double* x, double* y);

// Whether (x, y) lies on the segment a-b within tolerance; false when an end
// point is missing.
bool AX_HitTestSegment(const wxRealPoint* a, const wxRealPoint* b, double x, double y, double tolerance);

// Draws the segment as dashes of 4 units with gaps of 8, starting 4 units from
// (x2, y2), in the colour of the dc's pen (which is left replaced by a solid
// pen of width 1). Only the part inside the dc's clipping box is drawn.
void AX_DrawDashedLine(wxDC& dc, int x1, int y1, int x2, int y2);
// Dashes along each pair of consecutive points; returns the segment count.
int AX_DrawDashedPolyline(wxDC& dc, int n, const wxPoint* points);
