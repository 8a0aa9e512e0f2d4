// Geometry helpers of the shape library: where a line meets a box, a circle,
// an ellipse or a polygon, arrowhead points and rough comparison of doubles.
// All coordinates are doubles in canvas coordinates.
#pragma once

#include "model/support/Geometry.h"

#include <wx/gdicmn.h>

#include <vector>

// Strict: val1 and val2 differ by less than tol.
bool oglRoughlyEqual(double val1, double val2, double tol = 0.00001);

// Crossing of segment A (x1, y1)-(x2, y2) with segment B (x3, y3)-(x4, y4):
// ratio1 along A, ratio2 along B; both 1.0 when they do not cross (parallel
// segments and touching end points included).
void oglCheckLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                              double* ratio1, double* ratio2);

// The first point from (x1, y1) towards (x2, y2) on the closed polygon of the n
// vertices xs/ys; (x2, y2) when the segment crosses nothing.
void oglFindEndForPolyline(double n, const double* xs, const double* ys, double x1, double y1, double x2, double y2,
                           double* x, double* y);
// The same with the vertices as points.
void oglFindEndForPolyline(const std::vector<wxRealPoint>& points, double x1, double y1, double x2, double y2,
                           double* x, double* y);

// Where the line from (x2, y2) to the centre (x1, y1) of a width x height box
// first meets its outline.
void oglFindEndForBox(double width, double height, double x1, double y1, double x2, double y2, double* x3, double* y3);

// The point at radius from (x1, y1) towards (x2, y2); the centre when they coincide.
void oglFindEndForCircle(double radius, double x1, double y1, double x2, double y2, double* x3, double* y3);

// Arrowhead at the end (x2, y2) of the line from (x1, y1); width is the distance
// of each side point from the line.
void oglGetArrowPoints(double x1, double y1, double x2, double y2, double length, double width, double* tip_x,
                       double* tip_y, double* side1_x, double* side1_y, double* side2_x, double* side2_y);

// Mean of the points; (0, 0) for none.
void oglFindPolylineCentroid(const std::vector<wxRealPoint>& points, double* x, double* y);

// The extent of the points (seeded from the first one) and, when mid is
// given, the middle of it; 0 x 0 at (0, 0) for no points.
void oglPointsExtent(const std::vector<wxRealPoint>& points, double* width, double* height, wxRealPoint* mid = nullptr);
