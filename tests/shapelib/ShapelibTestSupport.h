// Helpers shared by the shape library's tests: shapes, connected lines, a
// scratch drawing context and clause texts.
#pragma once

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/canvas/Diagram.h"
#include "shapelib/line/LineShape.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>
#include <string>
#include <vector>

// A diagram that deletes its shapes with it, as a loaded diagram's are.
struct OwningDiagram : wxDiagram
{
    ~OwningDiagram() override { DeleteAllShapes(); }
};

// A drawing context on a small bitmap, for operations that need one.
struct ScratchDC
{
    ScratchDC() : bitmap(400, 400) { dc.SelectObject(bitmap); }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

inline std::unique_ptr<wxRectangleShape> MakeRect(double x, double y, double w, double h, long id = 0)
{
    auto rect = std::make_unique<wxRectangleShape>(w, h);
    rect->SetX(x);
    rect->SetY(y);
    rect->SetId(id);
    rect->Show(true);
    return rect;
}

// A straight line joined from `from` to `to` at the given attachments and
// placed; owned by the caller.
inline std::unique_ptr<wxLineShape> Connect(wxShape& from, wxShape& to, int attachFrom = 0, int attachTo = 0,
                                            int points = 2)
{
    auto line = std::make_unique<wxLineShape>();
    line->MakeLineControlPoints(points);
    from.AddLine(line.get(), &to, attachFrom, attachTo);
    line->Show(true);
    return line;
}

inline void PlaceLine(wxLineShape& line)
{
    ScratchDC scratch;
    line.OnMoveLink(scratch.dc, true);
}

// The attribute names of a clause in order, as written (entries must be attributes).
inline std::vector<wxString> KeysOf(const wxExpr& clause)
{
    std::vector<wxString> keys;
    for (size_t i = 1; i < clause.Number(); i++)
        keys.push_back(clause.Nth(i)->Nth(1)->WordValue());
    return keys;
}

// The attribute names of a clause in order.
inline std::vector<std::string> AttributeNames(const wxExpr& clause)
{
    std::vector<std::string> names;
    for (size_t i = 1; i < clause.Number(); i++)
    {
        const wxExpr* entry = clause.Nth(i);
        if (entry && entry->Nth(1))
            names.push_back(std::string(entry->Nth(1)->Text().utf8_str()));
    }
    return names;
}

// The first clause of a clause text; null when it does not parse.
struct ParsedClause
{
    explicit ParsedClause(const std::string& text)
    {
        database.ReadFromString(text);
        clause = database.Item(0);
    }
    wxExprDatabase database;
    wxExpr* clause = nullptr;
};
