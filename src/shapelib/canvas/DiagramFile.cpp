// Writing a diagram to a clause file and reading it back: shapes first, then
// container geometry, then lines, with identifiers registered.
#include "shapelib/canvas/Diagram.h"

#include "shapelib/composite/CompositeShape.h"
#include "shapelib/line/LineShape.h"
#include "shapelib/shape/OglCreation.h"
#include "shapelib/shape/OglIds.h"

#include "model/clause/ClauseTextWriter.h"
#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"
#include "model/clause/ExprWriter.h"
#include "model/support/AtomicFile.h"
#include "model/support/Memory.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
const wxString kShapeFunctor(L"shape");
const wxString kLineFunctor(L"line");

// The shape made for the clause of that functor and id; null when there is
// no such clause or nothing was made for it.
wxShape* ShapeOfClause(const wxExprDatabase& database, const wxString& functor, long id)
{
    if (id < 0)
        return nullptr;
    const wxExpr* clause = database.HashFind(functor, id);
    return clause ? static_cast<wxShape*>(clause->GetClientData()) : nullptr;
}

// The clause as the file holds it; a compacted clause stays compacted.
std::string ClauseText(wxExpr& clause)
{
    const bool compacted = clause.IsCompacted();
    std::string text;
    AX_AppendClauseText(text, clause);
    if (compacted)
        clause.Compact();
    return text;
}

// Compacts a clause read compactly once its shape is made, so that the
// elements of only one clause are in memory at a time.
class CompactOnExit
{
public:
    explicit CompactOnExit(wxExpr& clause) : m_clause(clause) {}
    ~CompactOnExit() { m_clause.Compact(); }
    CompactOnExit(const CompactOnExit&) = delete;
    CompactOnExit& operator=(const CompactOnExit&) = delete;

private:
    wxExpr& m_clause;
};

// A clause repeating word for word an earlier one with its id is skipped:
// files where composite children were written twice hold such pairs. Other
// clauses that share an id are shapes of their own (and get fresh ids).
bool IsRepeatedClause(const wxExprDatabase& database, const wxString& functor, wxExpr& clause)
{
    long id = -1;
    if (!clause.GetAttributeValue("id", id))
        return false;
    wxExpr* first = database.HashFind(functor, id);
    return first && first != &clause && ClauseText(*first) == ClauseText(clause);
}
} // namespace

bool wxDiagram::SaveFile(const wxString& filename)
{
    wxBusyCursor busy;
    return AX_ReplaceFile(filename, [this](FILE* file) { return WriteClauses(file); });
}

bool wxDiagram::IsSavedShape(const wxShape& shape) const
{
    return !IsOwnedByShape(shape);
}

bool wxDiagram::WriteClauses(FILE* file)
{
    // What is written is every shape as laid out, except the shapes not laid
    // out since they were read, which write what they read; the layouts are
    // made before the first byte, in list order, as laying out in turn makes
    // them.
    CompactRemovals();
    const oglShapeList shapes = m_shapeList;
    for (wxShape* shape : shapes)
        shape->LayOutForWriting();
    // Each shape's clauses are written and freed before the next are made;
    // they are clauses for writing, which turn their entries into text as
    // they are added.
    AX_ClauseTextWriter writer(file);
    wxExprDatabase database;
    OnHeaderSave(database, *database.Append(wxExpr::ClauseForWriting(wxString("diagram"))));
    writer.Take(database);
    for (wxShape* shape : m_shapeList)
    {
        // Children are written with their composite.
        if (!IsSavedShape(*shape) || shape->GetParent())
            continue;
        const bool isLine = shape->IsKindOf(CLASSINFO(wxLineShape));
        wxExpr* clause = database.Append(wxExpr::ClauseForWriting(isLine ? kLineFunctor : kShapeFunctor));
        OnShapeSave(database, *shape, *clause);
        writer.Take(database);
    }
    OnDatabaseSave(database);
    writer.Take(database);
    return writer.Finish();
}

bool wxDiagram::OnShapeSave(wxExprDatabase& database, wxShape& shape, wxExpr& clause)
{
    shape.WriteAttributes(&clause);
    if (!dynamic_cast<wxCompositeShape*>(&shape))
        return true;
    for (wxShape* child : shape.GetChildren())
    {
        wxExpr* childClause = database.Append(wxExpr::ClauseForWriting(kShapeFunctor));
        OnShapeSave(database, *child, *childClause);
    }
    return true;
}

bool wxDiagram::OnShapeLoad(wxExprDatabase&, wxShape& shape, wxExpr& clause)
{
    shape.ReadAttributes(&clause);
    return true;
}

bool wxDiagram::LoadFile(const wxString& filename)
{
    wxBusyCursor busy;
    // The clauses are freed before this gives their memory back.
    const AX_GiveBackOnExit giveBack;
    wxExprDatabase database(wxExprInteger, "id", 500);
    if (!database.ReadCompactly(filename, {}))
        return false;
    ReadDatabase(database);
    return true;
}

void wxDiagram::ReadDatabase(wxExprDatabase& database)
{
    DeleteAllShapes();
    database.BeginFind();
    if (wxExpr* header = database.FindClauseByFunctor("diagram"))
        OnHeaderLoad(database, *header);
    for (const auto& clause : database)
    {
        long id = -1;
        clause->GetAttributeValue("id", id);
        oglRegisterId(id);
    }
    ReadNodes(database);
    ReadContainerGeometry(database);
    ReadLines(database);
    ListInClauseOrder(database);
    m_loadedIds.clear();
    OnDatabaseLoad(database);
    for (wxShape* shape : GetShapeList())
        MarkReadShape(*shape);
}

void wxDiagram::ListInClauseOrder(wxExprDatabase& database)
{
    std::unordered_map<const wxShape*, size_t> clauseRank;
    size_t rank = 0;
    for (const auto& clause : database)
    {
        if (clause->GetClientData() && (IsShapeClause(*clause) || IsLineClause(*clause)))
            clauseRank.emplace(static_cast<const wxShape*>(clause->GetClientData()), rank);
        ++rank;
    }
    CompactRemovals();
    std::vector<std::pair<size_t, wxShape*>> ranked;
    ranked.reserve(m_shapeList.size());
    size_t followed = 0;
    for (wxShape* shape : m_shapeList)
    {
        const auto found = clauseRank.find(shape);
        if (found != clauseRank.end())
            followed = found->second;
        ranked.emplace_back(followed, shape);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    oglShapeList order;
    order.reserve(ranked.size());
    for (const auto& entry : ranked)
        order.push_back(entry.second);
    ReorderShapes(order);
}

void wxDiagram::MarkReadShape(wxShape& shape)
{
    shape.MarkAsRead();
    for (wxShape* child : shape.GetChildren())
        MarkReadShape(*child);
}

void wxDiagram::ClaimLoadedId(wxShape& shape, const wxExpr& clause)
{
    long id = 0;
    if (clause.GetAttributeValue("id", id) && m_loadedIds.insert(id).second)
        return;
    shape.SetId(oglNewId());
    m_loadedIds.insert(shape.GetId());
}

void wxDiagram::ReadNodes(wxExprDatabase& database)
{
    m_loadedIds.clear();
    for (const auto& clause : database)
    {
        if (IsShapeClause(*clause))
            ReadShapeClause(database, *clause);
    }
}

bool wxDiagram::IsShapeClause(const wxExpr& clause)
{
    return clause.HasFunctor(kShapeFunctor);
}

bool wxDiagram::IsLineClause(const wxExpr& clause)
{
    return clause.HasFunctor(kLineFunctor);
}

wxShape* wxDiagram::ReadShapeClause(wxExprDatabase& database, wxExpr& clause)
{
    const CompactOnExit compact(clause);
    if (IsRepeatedClause(database, kShapeFunctor, clause))
        return nullptr;
    wxString type;
    long parentId = -1;
    clause.GetAttributeValue("type", type);
    clause.GetAttributeValue("parent", parentId);
    // Only plain shapes: lines, handles and label boxes named here are skipped.
    wxShape* shape = oglCreateByClassName<wxShape>(type, CLASSINFO(wxShape));
    if (!shape)
        return nullptr;
    if (shape->IsKindOf(CLASSINFO(wxLineShape)) || IsOwnedByShape(*shape))
    {
        delete shape;
        return nullptr;
    }
    OnShapeLoad(database, *shape, clause);
    ClaimLoadedId(*shape, clause);
    shape->SetCanvas(m_diagramCanvas);
    shape->Show(true);
    AppendShape(shape);
    // Only composites write their children, so only a composite may own
    // one; a child named under any other shape stays on its own and is kept.
    if (auto* parent = dynamic_cast<wxCompositeShape*>(ShapeOfClause(database, kShapeFunctor, parentId)))
    {
        shape->SetParent(parent);
        parent->GetChildren().push_back(shape);
    }
    clause.SetClientData(shape);
    return shape;
}

void wxDiagram::ReadContainerGeometry(wxExprDatabase& database)
{
    oglReadContainerGeometry(database);
}

void wxDiagram::ReadLines(wxExprDatabase& database)
{
    for (const auto& clause : database)
    {
        if (IsLineClause(*clause))
            ReadLineClause(database, *clause);
    }
}

wxShape* wxDiagram::FindLineEnd(const wxExprDatabase& database, long id) const
{
    return ShapeOfClause(database, kShapeFunctor, id);
}

wxLineShape* wxDiagram::ReadLineClause(wxExprDatabase& database, wxExpr& clause)
{
    const CompactOnExit compact(clause);
    if (IsRepeatedClause(database, kLineFunctor, clause))
        return nullptr;
    wxString type;
    clause.GetAttributeValue("type", type);
    auto* line = oglCreateByClassName<wxLineShape>(type, CLASSINFO(wxLineShape));
    if (!line)
        return nullptr;
    line->Show(true);
    OnShapeLoad(database, *line, clause);
    ClaimLoadedId(*line, clause);
    line->SetCanvas(m_diagramCanvas);
    long fromId = -1, toId = -1;
    clause.GetAttributeValue("from", fromId);
    clause.GetAttributeValue("to", toId);
    wxShape* from = FindLineEnd(database, fromId);
    wxShape* to = FindLineEnd(database, toId);
    if (from && to)
        from->AddLine(line, to, line->GetAttachmentFrom(), line->GetAttachmentTo(), -1, -1);
    clause.SetClientData(line);
    AppendShape(line);
    return line;
}
