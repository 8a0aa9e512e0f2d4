// Small helpers for the lists that shapes write to and read from clauses.
#pragma once

#include "model/clause/Expr.h"
#include "shapelib/shape/TextFormat.h"

#include <wx/gdicmn.h>

#include <memory>
#include <vector>

// The lists below are made for a value of parent (wxExpr::NewList): for a
// clause being written they are written as they are filled.
// A list of reals (x, y).
std::unique_ptr<wxExpr> oglPointExpr(const wxExpr& parent, double x, double y);
// A list of (x, y) lists.
std::unique_ptr<wxExpr> oglPointListExpr(const wxExpr& parent, const std::vector<wxRealPoint>& points);

// A number element as a double: a real, or an integer converted; 0 for
// anything else (also a missing element).
double oglNumberOf(const wxExpr* expr);
// An integer element: an integer, or a real truncated; 0 for anything else.
long oglIntegerOf(const wxExpr* expr);
// The text of a string or word element; empty for anything else.
const wxString& oglTextOf(const wxExpr* expr);

// A text line read from an element: a string gives (0, 0, text) and sets
// *plainString; a list (x, y, text) with numbers and a string gives that line;
// anything else gives (0, 0, "").
wxShapeTextLine oglReadTextLine(const wxExpr* element, bool* plainString);
// Lines as a list of (x, y, text) lists.
std::unique_ptr<wxExpr> oglTextLinesExpr(const wxExpr& parent, const wxShapeTextLineList& lines);
