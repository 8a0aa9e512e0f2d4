// Shared helpers of the recorded drawing operations.
#include "shapelib/drawn/DrawOp.h"

#include "model/clause/Expr.h"

#include <algorithm>
#include <cmath>

namespace
{

// Far beyond any canvas, yet safe to add offsets to without overflowing an int.
constexpr double kDeviceLimit = 1.0e9;

int ClampToDevice(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kDeviceLimit, kDeviceLimit));
}

} // namespace

int oglDeviceRound(double value)
{
    return ClampToDevice(value + 0.5);
}

int oglDeviceTruncate(double value)
{
    return ClampToDevice(value);
}

void oglRotatePoint(double x, double y, double sinTheta, double cosTheta, double& px, double& py)
{
    const double dx = px - x;
    const double dy = py - y;
    px = x + dx * cosTheta - dy * sinTheta;
    py = y + dx * sinTheta + dy * cosTheta;
}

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
