// A rectangle that owns child shapes, keeps them in place with layout
// constraints and can be partitioned into divisions.
#pragma once

#include "shapelib/basic/RectangleShape.h"
#include "shapelib/composite/Constraint.h"

#include <memory>
#include <vector>

class wxDivisionShape;

using oglConstraintList = std::vector<std::unique_ptr<wxOGLConstraint>>;
using oglDivisionList = std::vector<wxDivisionShape*>;

// Owns its children (the children list of wxShape; destroying the composite
// destroys them) and its constraints. The divisions are children too; the
// division list only names them.
class wxCompositeShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxCompositeShape);

public:
    wxCompositeShape();
    ~wxCompositeShape() override;

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnErase(wxDC& dc) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY, bool display = true) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

    // Repeats Constrain until nothing moves, at most 500 times; false when
    // the layout did not settle.
    bool Recompute() override;
    // Fits the composite around its children; without children it keeps its
    // size and position.
    void CalculateSize() override;
    // Scales the children with the composite when recursive; an old size
    // below 1 counts as 1.
    void SetSize(double w, double h, bool recursive = true) override;
    bool Constrain() override;
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    // Turns the "constraint%d" keys back into constraints once every shape of
    // the file exists; a constraint whose shapes are missing is skipped and
    // logged.
    void ReadConstraints(wxExpr* clause, wxExprDatabase* database) override;
    void Copy(wxShape& copy) override;

    // A new division (owned by the caller until added as a child). Derived
    // composites supply their own division class here.
    virtual wxDivisionShape* OnCreateDivision();

    // Takes ownership of child. With a canvas, the child goes on it after
    // addAfter (at the end when null).
    void AddChild(wxShape* child, wxShape* addAfter = nullptr);
    // Gives ownership of child back to the caller and drops it from the
    // divisions and constraints.
    void RemoveChild(wxShape* child);
    // The first child that is not a division (the shape drawing the
    // container itself); null when none.
    wxShape* FindContainerImage();
    bool ContainsDivision(wxDivisionShape* division);
    // Adds one division covering the whole composite.
    void MakeContainer();

    // Takes ownership; a constraint with id 0 gets a new id. Returns it.
    wxOGLConstraint* AddConstraint(wxOGLConstraint* constraint);
    wxOGLConstraint* AddConstraint(int type, wxShape* constraining, const oglConstraintShapeList& constrained);
    wxOGLConstraint* AddConstraint(int type, wxShape* constraining, wxShape* constrained);
    // Searches this composite, then the composite children recursively; the
    // holder goes to *actualComposite when given. Null when not found.
    wxOGLConstraint* FindConstraint(long id, wxCompositeShape** actualComposite = nullptr);
    // Destroys constraint when this composite holds it.
    void DeleteConstraint(wxOGLConstraint* constraint);
    void DeleteConstraintsInvolvingChild(wxShape* child);
    void RemoveChildFromConstraints(wxShape* child);

    oglConstraintList& GetConstraints() { return m_constraints; }
    oglDivisionList& GetDivisions() { return m_divisions; }

    double m_oldX;
    double m_oldY;
    oglConstraintList m_constraints;
    oglDivisionList m_divisions;

protected:
    // Draws the drag outline of the composite moved by the mouse from the
    // drag start to (x, y).
    void ShowDragOutline(double x, double y);
    // Copies this composite's children, constraints and division sides into
    // target, recording each copy in the copy mapping.
    void CopyChildren(wxCompositeShape& target);
};

// The copy made of original during the current shape copy; null when none.
wxObject* oglFindCopy(const wxObject* original);
// Records copy as the copy of original in the copy mapping.
void oglRecordCopy(const wxObject* original, wxObject* copy);

// After the shapes of a diagram file exist: gives each composite its
// divisions and each division its neighbours, then reads the constraints.
// Ids that name no shape, or a shape of the wrong kind, are skipped.
void oglReadContainerGeometry(wxExprDatabase& database);
