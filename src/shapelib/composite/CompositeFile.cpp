// The clause keys of composites: constraints, children and divisions, and
// the reading of container geometry and constraints after a diagram loads.
#include "shapelib/composite/CompositeShape.h"

#include "shapelib/composite/DivisionShape.h"
#include "shapelib/shape/ShapeKeys.h"

#include "model/clause/Expr.h"
#include "model/clause/ExprDatabase.h"

#include <wx/log.h>

#include <algorithm>

namespace
{
// Builds a list expression from parent's NewList holding each shape's id in list order. An empty
// shapes list gives an empty list.
std::unique_ptr<wxExpr> IdListExpr(const wxExpr& parent, const oglShapeList& shapes)
{
    auto list = parent.NewList();
    for (wxShape* shape : shapes)
        list->AppendInteger(shape->GetId());
    return list;
}

// The seven elements go in a fixed order: type, name, id, x spacing, y spacing, constraining id
// (-1 when there is none) and the list of constrained ids. ReadConstraints reads them back by
// these positions, Nth(0) to Nth(6), so the two must change together.
std::unique_ptr<wxExpr> ConstraintExpr(const wxExpr& parent, const wxOGLConstraint& constraint)
{
    auto item = parent.NewList();
    item->AppendInteger(constraint.GetConstraintType());
    item->AppendText(wxExprString, constraint.GetConstraintName());
    item->AppendInteger(constraint.GetConstraintId());
    item->AppendReal(constraint.GetXSpacing());
    item->AppendReal(constraint.GetYSpacing());
    const wxShape* constraining = constraint.GetConstrainingObject();
    item->AppendInteger(constraining ? constraining->GetId() : -1L);
    item->Append(IdListExpr(*item, constraint.GetConstrainedObjects()));
    return item;
}

// The shape read for the clause with that id; null when there is none.
wxShape* ShapeWithId(const wxExprDatabase& database, long id)
{
    // Both functors are tried in this order, and the first clause with client data wins. The
    // client data is taken to be the shape made for that clause.
    for (const char* functor : {"shape", "node_image"})
    {
        const wxExpr* clause = database.HashFind(functor, id);
        if (clause && clause->GetClientData())
            return static_cast<wxShape*>(clause->GetClientData());
    }
    return nullptr;
}
} // namespace

void wxCompositeShape::WriteAttributes(wxExpr* clause)
{
    wxRectangleShape::WriteAttributes(clause);
    if (!clause)
        return;
    // Keys are numbered from 1 with no gaps; three constraints give constraint1, constraint2 and
    // constraint3. ReadConstraints stops at the first number it cannot find.
    int n = 1;
    for (const auto& constraint : m_constraints)
        clause->AddAttributeValue(wxString::Format("constraint%d", n++), ConstraintExpr(*clause, *constraint));
    clause->AddAttributeValue("children", IdListExpr(*clause, m_children));
    // The key is written only when there are divisions. ReadDivisions is reached only when the key
    // is a list, so a composite without divisions keeps its list as it is.
    if (!m_divisions.empty())
        clause->AddAttributeValue("divisions",
                                  IdListExpr(*clause, oglShapeList(m_divisions.begin(), m_divisions.end())));
}

void wxCompositeShape::ReadAttributes(wxExpr* clause)
{
    // Only base attributes are read here. The other keys name shapes by id, so they wait until
    // oglReadContainerGeometry runs after loading.
    wxRectangleShape::ReadAttributes(clause);
}

void wxCompositeShape::ReadConstraints(wxExpr* clause, wxExprDatabase* database)
{
    if (!clause || !database)
        return;
    // The loop has no fixed bound and ends at the first absent "constraint%d" key.
    for (int n = 1;; n++)
    {
        const wxString key = wxString::Format("constraint%d", n);
        const wxExpr* value = clause->AttributeValue(key);
        if (!value)
            break;
        // Only shapes of this composite: a constraint must not outlive a shape it names.
        auto find = [this, database](long id) {
            wxShape* shape = ShapeWithId(*database, id);
            return shape && HasDescendant(shape) ? shape : nullptr;
        };
        // Element 5 is the constraining id. When it finds no shape inside this composite, the
        // whole constraint is skipped.
        wxShape* constraining = find(oglIntegerOf(value->Nth(5)));
        oglConstraintShapeList constrained;
        bool missing = !constraining;
        const wxExpr* ids = value->Nth(6);
        // A missing or empty id list leaves constrained empty without marking the constraint as
        // missing.
        for (size_t i = 0; ids && i < ids->Number(); i++)
        {
            wxShape* shape = find(oglIntegerOf(ids->Nth(i)));
            missing = missing || !shape;
            constrained.push_back(shape);
        }
        // All or nothing: a single unknown id drops the whole constraint, so it never refers to a
        // null shape.
        if (missing)
        {
            wxLogError("A layout constraint of shape %ld (%s) names a shape that is missing; it was left out.", m_id,
                       key);
            continue;
        }
        // AddConstraint would give id 0 a new id. SetConstraintId below then replaces it with the
        // stored id, whatever that is.
        wxOGLConstraint* constraint =
            AddConstraint(static_cast<int>(oglIntegerOf(value->Nth(0))), constraining, constrained);
        constraint->SetSpacing(oglNumberOf(value->Nth(3)), oglNumberOf(value->Nth(4)));
        constraint->SetConstraintId(oglIntegerOf(value->Nth(2)));
        constraint->SetConstraintName(oglTextOf(value->Nth(1)));
    }
}

namespace
{
wxDivisionShape* DivisionWithId(const wxExprDatabase& database, long id)
{
    // A negative id names nothing. The dynamic_cast rejects a shape that is not a division.
    return id < 0 ? nullptr : dynamic_cast<wxDivisionShape*>(ShapeWithId(database, id));
}

void ReadSide(const wxExprDatabase& database, const wxExpr& clause, const char* key, wxDivisionShape*& side)
{
    // When the key is absent, id stays -1 and side is left untouched. The same happens for an id
    // that names no division.
    long id = -1;
    clause.GetAttributeValue(key, id);
    if (wxDivisionShape* division = DivisionWithId(database, id))
        side = division;
}

void ReadDivisions(const wxExprDatabase& database, wxCompositeShape& composite, const wxExpr& list)
{
    oglDivisionList& divisions = composite.GetDivisions();
    const oglShapeList& children = composite.GetChildren();
    for (const auto& element : list.Elements())
    {
        const long id = oglIntegerOf(element.get());
        wxDivisionShape* division = DivisionWithId(database, id);
        // Only the composite's own children, each once: the list names, it does not own.
        if (!division || std::find(children.begin(), children.end(), division) == children.end() ||
            std::find(divisions.begin(), divisions.end(), division) != divisions.end())
            continue;
        divisions.push_back(division);
        // Sides are read only from the division's "shape" clause. A division found only through
        // "node_image" is listed but gets no sides.
        const wxExpr* clause = database.HashFind("shape", id);
        if (!clause)
            continue;
        ReadSide(database, *clause, "left_side", division->m_leftSide);
        ReadSide(database, *clause, "top_side", division->m_topSide);
        ReadSide(database, *clause, "right_side", division->m_rightSide);
        ReadSide(database, *clause, "bottom_side", division->m_bottomSide);
    }
}
} // namespace

void oglReadContainerGeometry(wxExprDatabase& database)
{
    // Two passes: first the division lists and sides of every composite, then the constraints of
    // every shape.
    for (const auto& clause : database)
    {
        if (!clause->HasFunctor(L"shape") || !clause->GetClientData())
            continue;
        // Only a composite's clause is looked into (the others may be compacted).
        auto* composite = dynamic_cast<wxCompositeShape*>(static_cast<wxShape*>(clause->GetClientData()));
        const wxExpr* divisions = composite ? clause->AttributeValue("divisions") : nullptr;
        if (divisions && divisions->Type() == wxExprList)
            ReadDivisions(database, *composite, *divisions);
    }
    for (const auto& clause : database)
    {
        // ReadConstraints is virtual. Every shape clause with a shape gets the call, not only
        // composites.
        if (clause->HasFunctor(L"shape") && clause->GetClientData())
            static_cast<wxShape*>(clause->GetClientData())->ReadConstraints(clause.get(), &database);
    }
}
