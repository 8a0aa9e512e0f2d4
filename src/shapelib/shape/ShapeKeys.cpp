// List helpers for the clause keys of shapes.
#include "shapelib/shape/ShapeKeys.h"

// The list is made by the parent expression, and the caller owns the returned list of two reals.
std::unique_ptr<wxExpr> oglPointExpr(const wxExpr& parent, double x, double y)
{
    auto point = parent.NewList();
    point->AppendReal(x);
    point->AppendReal(y);
    return point;
}

std::unique_ptr<wxExpr> oglPointListExpr(const wxExpr& parent, const std::vector<wxRealPoint>& points)
{
    auto list = parent.NewList();
    // Each point becomes a nested (x y) list built from the outer list.
    for (const wxRealPoint& p : points)
        list->Append(oglPointExpr(*list, p.x, p.y));
    return list;
}

// Both a missing expression and one of another type give 0, so they cannot be told apart from a
// real zero.
double oglNumberOf(const wxExpr* expr)
{
    if (expr && (expr->Type() == wxExprReal || expr->Type() == wxExprInteger))
        return expr->RealValue();
    return 0.0;
}

long oglIntegerOf(const wxExpr* expr)
{
    if (expr && (expr->Type() == wxExprReal || expr->Type() == wxExprInteger))
        return expr->IntegerValue();
    return 0;
}

const wxString& oglTextOf(const wxExpr* expr)
{
    // The static empty string keeps the returned reference valid after the call.
    static const wxString none;
    if (expr && (expr->Type() == wxExprString || expr->Type() == wxExprWord))
        return expr->Text();
    return none;
}

namespace
{
bool IsNumber(const wxExpr* expr)
{
    return expr && (expr->Type() == wxExprReal || expr->Type() == wxExprInteger);
}
} // namespace

wxShapeTextLine oglReadTextLine(const wxExpr* element, bool* plainString)
{
    // A bare string is a plain line at (0, 0). A list of two numbers and a string is a positioned
    // line. Anything else gives a default line. *plainString is set only in the first case, so the
    // caller must initialise it.
    if (element && element->Type() == wxExprString)
    {
        *plainString = true;
        return wxShapeTextLine(0.0, 0.0, element->StringValue());
    }
    if (element && element->Type() == wxExprList)
    {
        const wxExpr* x = element->Nth(0);
        const wxExpr* y = element->Nth(1);
        const wxExpr* text = element->Nth(2);
        if (IsNumber(x) && IsNumber(y) && text && text->Type() == wxExprString)
            return wxShapeTextLine(x->RealValue(), y->RealValue(), text->StringValue());
    }
    return wxShapeTextLine();
}

// Each line is written as (x y "text"), the list form that oglReadTextLine reads back.
std::unique_ptr<wxExpr> oglTextLinesExpr(const wxExpr& parent, const wxShapeTextLineList& lines)
{
    auto list = parent.NewList();
    for (const wxShapeTextLine& line : lines)
    {
        auto item = oglPointExpr(*list, line.GetX(), line.GetY());
        item->AppendText(wxExprString, line.GetText());
        list->Append(std::move(item));
    }
    return list;
}
