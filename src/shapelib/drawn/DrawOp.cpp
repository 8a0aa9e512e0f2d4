// Shared helpers of the recorded drawing operations.
#include "shapelib/drawn/DrawOp.h"

#include "model/clause/Expr.h"

#include <algorithm>
#include <cmath>

// Rotates about (x, y). The point (2, 1) about (1, 1) with sin 1 and cos 0, a quarter turn,
// becomes (1, 2).
void oglRotatePoint(double x, double y, double sinTheta, double cosTheta, double& px, double& py)
{
    const double dx = px - x;
    const double dy = py - y;
    px = x + dx * cosTheta - dy * sinTheta;
    py = y + dx * sinTheta + dy * cosTheta;
}

// The kind is always element 0, so an operation's own numbers start at index 1.
std::unique_ptr<wxExpr> oglNewOpExpr(int kind)
{
    auto list = std::make_unique<wxExpr>(wxExprList, wxString());
    oglAppendInteger(*list, kind);
    return list;
}

void oglAppendReal(wxExpr& list, double value)
{
    list.Append(std::make_unique<wxExpr>(value));
}

void oglAppendInteger(wxExpr& list, long value)
{
    list.Append(std::make_unique<wxExpr>(value));
}

// An index past the end gives null from Nth, which yields 0.0.
double oglRealAt(const wxExpr& list, size_t i)
{
    const wxExpr* e = list.Nth(i);
    return e ? e->RealValue() : 0.0;
}

long oglIntegerAt(const wxExpr& list, size_t i)
{
    const wxExpr* e = list.Nth(i);
    return e ? e->IntegerValue() : 0;
}
