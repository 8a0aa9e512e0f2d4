// A shape written to a clause as text, and a shape read back from clause text by its class name.
#pragma once

#include "shapelib/shape/OglCreation.h"
#include "shapelib/shape/Shape.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"

#include <memory>
#include <string>

// The "shape" clause the shape writes, as the diagram file holds it.
inline std::string ClauseText(wxShape& shape)
{
    wxExpr clause(wxString("shape"));
    shape.WriteAttributes(&clause);
    std::string text;
    AX_AppendClauseText(text, clause);
    return text;
}

// The shape that the first clause of text names, made by class name as the
// diagram reader makes it, with the clause read into it; null when the text
// holds no clause or names no shape class.
inline std::unique_ptr<wxShape> ReadShape(const std::string& text)
{
    wxExprDatabase database;
    database.ReadFromString(text);
    wxExpr* clause = database.Item(0);
    if (!clause)
        return nullptr;
    wxString type;
    clause->GetAttributeValue("type", type);
    std::unique_ptr<wxShape> shape(oglCreateByClassName<wxShape>(type, wxCLASSINFO(wxShape)));
    if (shape)
        shape->ReadAttributes(clause);
    return shape;
}
