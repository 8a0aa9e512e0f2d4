// The composite shape: children, constraints, layout, drawing, dragging and
// copying.
#include "shapelib/composite/CompositeShape.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/OutlineOverlay.h"
#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/composite/DivisionShape.h"
#include "shapelib/shape/DeviceCoordinates.h"
#include "shapelib/shape/OglIds.h"
#include "shapelib/shape/OglStock.h"
#include "shapelib/shape/Shape.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxCompositeShape, wxRectangleShape);

namespace
{
// Where the current left drag of a composite started; one drag at a time.
double objectStartX = 0.0;
double objectStartY = 0.0;

// Without a canvas, x and y are left unsnapped.
void SnapOn(wxShapeCanvas* canvas, double* x, double* y)
{
    if (canvas)
        canvas->Snap(x, y);
}

// The upper bound of Recompute's passes.
constexpr int MaxConstrainPasses = 500;
} // namespace

wxObject* oglFindCopy(const wxObject* original)
{
    // The mapping is keyed by the original's address stored as a long. Recording a second copy of
    // the same original replaces the first.
    auto it = oglObjectCopyMapping.find(reinterpret_cast<long>(original));
    return it == oglObjectCopyMapping.end() ? nullptr : it->second;
}

void oglRecordCopy(const wxObject* original, wxObject* copy)
{
    oglObjectCopyMapping[reinterpret_cast<long>(original)] = copy;
}

// The composite starts as a 10 by 10 rectangle, and m_oldX and m_oldY take its initial position.
wxCompositeShape::wxCompositeShape() : wxRectangleShape(10.0, 10.0), m_oldX(GetX()), m_oldY(GetY()) {}

wxCompositeShape::~wxCompositeShape()
{
    // Constraints are destroyed first. The division list only names children, so clearing it
    // deletes nothing.
    m_constraints.clear();
    m_divisions.clear();
    // Each child would take itself out of the list being walked.
    oglShapeList children;
    children.swap(m_children);
    for (wxShape* child : children)
    {
        // Each child loses its links and its parent pointer before it is deleted.
        child->Unlink();
        child->SetParent(nullptr);
        delete child;
    }
}

void wxCompositeShape::OnDraw(wxDC& dc)
{
    // Only the shadow is drawn here; children are drawn by OnDrawContents. With shadow mode 0 the
    // composite itself draws nothing.
    if (m_shadowMode == 0)
        return;
    if (m_shadowBrush)
        dc.SetBrush(*m_shadowBrush);
    dc.SetPen(*g_oglTransparentPen);
    // The shadow is the bounding box moved by the shadow offset. Centre (100, 50), size 40 by 20
    // and offset (4, 4) give left 84 and top 44.
    const int left = oglDeviceRound(GetX() - GetWidth() / 2.0 + m_shadowOffsetX);
    const int top = oglDeviceRound(GetY() - GetHeight() / 2.0 + m_shadowOffsetY);
    if (m_cornerRadius != 0.0)
        dc.DrawRoundedRectangle(left, top, oglDeviceRound(GetWidth()), oglDeviceRound(GetHeight()), m_cornerRadius);
    else
        dc.DrawRectangle(left, top, oglDeviceRound(GetWidth()), oglDeviceRound(GetHeight()));
}

void wxCompositeShape::OnDrawContents(wxDC& dc)
{
    // Each child is drawn and then its links. The base contents come last, on top of the children.
    for (wxShape* child : m_children)
    {
        child->Draw(dc);
        child->DrawLinks(dc, -1, false);
    }
    wxShape::OnDrawContents(dc);
}

void wxCompositeShape::OnErase(wxDC& dc)
{
    wxRectangleShape::OnErase(dc);
    for (wxShape* child : m_children)
        child->Erase(dc);
}

void wxCompositeShape::OnRightClick(double x, double y, int keys, int)
{
    // Right clicks act only with Ctrl held. They go to the first division in list order that the
    // point hits.
    if (!(keys & KEY_CTRL))
        return;
    for (wxDivisionShape* division : m_divisions)
    {
        int attachment = 0;
        double distance = 0.0;
        if (division->HitTest(x, y, &attachment, &distance))
        {
            division->GetEventHandler()->OnRightClick(x, y, keys, attachment);
            return;
        }
    }
}

bool wxCompositeShape::OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY, bool display)
{
    // Every child moves by the composite's own delta, so relative positions are kept. Moving from
    // (10, 10) to (30, 5) moves each child by (20, -5).
    const double dx = x - oldX, dy = y - oldY;
    for (wxShape* child : m_children)
    {
        child->Erase(dc);
        child->Move(dc, child->GetX() + dx, child->GetY() + dy, display);
    }
    return true;
}

void wxCompositeShape::ShowDragOutline(double x, double y)
{
    double xx = x, yy = y;
    SnapOn(m_canvas, &xx, &yy);
    // The outline is drawn at the current position plus the snapped mouse travel since the drag
    // start; the size stays the same.
    ShowOutline(GetX() + xx - objectStartX, GetY() + yy - objectStartY, GetWidth(), GetHeight());
}

void wxCompositeShape::OnBeginDragLeft(double x, double y, int, int)
{
    // The start is recorded even without a canvas, because OnEndDragLeft measures against it.
    objectStartX = x;
    objectStartY = y;
    if (!m_canvas)
        return;
    oglWithCanvasDC(m_canvas, [this](wxDC& dc) { Erase(dc); });
    m_canvas->CaptureMouseIfFree();
    ShowDragOutline(x, y);
}

void wxCompositeShape::OnDragLeft(bool draw, double x, double y, int, int)
{
    if (!m_canvas)
        return;
    // The canvas erases the old outline (draw false) before drawing the new one.
    if (!draw)
    {
        m_canvas->GetOutlineOverlay().Clear();
        return;
    }
    ShowDragOutline(x, y);
}

void wxCompositeShape::OnEndDragLeft(double x, double y, int keys, int)
{
    if (m_canvas)
    {
        m_canvas->ReleaseMouseIfHeld();
        m_canvas->GetOutlineOverlay().Clear();
    }
    // When the drag belongs to the parent, the parent ends it with the same point, and this
    // composite is not moved.
    if (PassToParent(OP_DRAG_LEFT))
    {
        if (m_parent)
            m_parent->GetEventHandler()->OnEndDragLeft(x, y, keys, 0);
        return;
    }
    double xx = x, yy = y;
    SnapOn(m_canvas, &xx, &yy);
    // A drag started at (50, 50) and released at a snapped (70, 65) moves a composite at (100,
    // 100) to (120, 115).
    const double newX = GetX() + xx - objectStartX, newY = GetY() + yy - objectStartY;
    oglWithCanvasDC(m_canvas, [this, newX, newY](wxDC& dc) {
        Erase(dc);
        Move(dc, newX, newY, true);
    });
    if (m_canvas && !m_canvas->GetQuickEditMode())
        m_canvas->Refresh(false);
}

bool wxCompositeShape::Recompute()
{
    // Returns true at the first pass that changes nothing. For example, if the third pass reports
    // no change, exactly three passes ran.
    for (int pass = 0; pass < MaxConstrainPasses; pass++)
    {
        if (!Constrain())
            return true;
    }
    return false;
}

bool wxCompositeShape::Constrain()
{
    // The size is fitted first, then children are constrained, then this composite's constraints
    // run. A pass counts as a change when any of them reports one.
    CalculateSize();
    bool changed = false;
    for (wxShape* child : m_children)
    {
        if (child->Constrain())
            changed = true;
    }
    for (auto& constraint : m_constraints)
    {
        if (constraint->Evaluate())
            changed = true;
    }
    return changed;
}

void wxCompositeShape::CalculateSize()
{
    // Folding no children would give a huge negative size.
    if (m_children.empty())
        return;
    // Sentinel bounds are folded around each child's box. Children at x 10 (width 20) and x 50
    // (width 10) give left 0, right 55, width 55 and centre x 27.5.
    double right = -999999.9, left = 999999.9, bottom = -999999.9, top = 999999.9;
    for (wxShape* child : m_children)
    {
        // Children are sized first, so nested composites fit their own children before being
        // measured.
        child->CalculateSize();
        double w = 0, h = 0;
        child->GetBoundingBoxMax(&w, &h);
        right = std::max(right, child->GetX() + w / 2.0);
        left = std::min(left, child->GetX() - w / 2.0);
        bottom = std::max(bottom, child->GetY() + h / 2.0);
        top = std::min(top, child->GetY() - h / 2.0);
    }
    SetBoxSize(right - left, bottom - top);
    SetPosition((left + right) / 2.0, (top + bottom) / 2.0);
}

void wxCompositeShape::SetSize(double w, double h, bool recursive)
{
    SetAttachmentSize(w, h);
    // Scales come from the old size, before SetBoxSize replaces it. Going from width 100 to 150
    // gives xScale 1.5, so a child 20 right of centre moves to 30 right of centre.
    const double xScale = w / std::max(1.0, GetWidth());
    const double yScale = h / std::max(1.0, GetHeight());
    SetBoxSize(w, h);
    if (!recursive)
        return;
    oglWithCanvasDC(m_canvas, [this, xScale, yScale](wxDC& dc) {
        for (wxShape* child : m_children)
        {
            const double newX = GetX() + (child->GetX() - GetX()) * xScale;
            const double newY = GetY() + (child->GetY() - GetY()) * yScale;
            child->Show(false);
            child->Move(dc, newX, newY, true);
            child->Show(true);
            double bw = 0, bh = 0;
            child->GetBoundingBoxMin(&bw, &bh);
            // A fixed dimension keeps the child's minimum bounding size; the others are scaled.
            // Passing recursive true makes nested composites scale their own children.
            child->SetSize(child->GetFixedWidth() ? bw : xScale * bw, child->GetFixedHeight() ? bh : yScale * bh, true);
        }
    });
    SetDefaultRegionSize();
}

void wxCompositeShape::Copy(wxShape& copy)
{
    wxRectangleShape::Copy(copy);
    // When the copy is not a composite, only the rectangle attributes are copied.
    auto* target = dynamic_cast<wxCompositeShape*>(&copy);
    if (!target)
        return;
    // This composite is recorded first, so constraints or sides that name it map to target.
    oglRecordCopy(this, target);
    CopyChildren(*target);
}

namespace
{
template <class T>
T* MappedCopy(const wxObject* original)
{
    return original ? dynamic_cast<T*>(oglFindCopy(original)) : nullptr;
}

void RelinkSide(wxDivisionShape* source, wxDivisionShape*& side)
{
    if (wxDivisionShape* copy = MappedCopy<wxDivisionShape>(source))
        side = copy;
}
} // namespace

void wxCompositeShape::CopyChildren(wxCompositeShape& target)
{
    for (wxShape* child : m_children)
    {
        wxShape* newChild = child->CreateNewCopy(false, false);
        // A child without a copy is skipped. Constraints naming it then get null in its place.
        if (!newChild)
            continue;
        // Copies with id 0 get a fresh id; other ids are kept.
        if (newChild->GetId() == 0)
            newChild->SetId(oglNewId());
        newChild->SetParent(&target);
        target.m_children.push_back(newChild);
        auto* division = dynamic_cast<wxDivisionShape*>(newChild);
        // Only children that were in the source's division list join the target's list, whatever
        // their type.
        if (division && std::find(m_divisions.begin(), m_divisions.end(), child) != m_divisions.end())
            target.m_divisions.push_back(division);
        // Recording each copy lets the constraints and division sides below be mapped to copies.
        oglRecordCopy(child, newChild);
    }
    // Constraints are copied after every child is recorded. A shape that has no copy maps to null.
    for (const auto& constraint : m_constraints)
    {
        oglConstraintShapeList constrained;
        for (wxShape* shape : constraint->GetConstrainedObjects())
            constrained.push_back(MappedCopy<wxShape>(shape));
        auto newConstraint = std::make_unique<wxOGLConstraint>(
            constraint->GetConstraintType(), MappedCopy<wxShape>(constraint->GetConstrainingObject()), constrained);
        newConstraint->SetConstraintId(constraint->GetConstraintId());
        newConstraint->SetConstraintName(constraint->GetConstraintName());
        newConstraint->SetSpacing(constraint->GetXSpacing(), constraint->GetYSpacing());
        target.m_constraints.push_back(std::move(newConstraint));
    }
    // A side is replaced only when its neighbour has a copy. Otherwise the copy keeps whatever
    // side it already had.
    for (wxDivisionShape* division : m_divisions)
    {
        auto* copy = MappedCopy<wxDivisionShape>(division);
        if (!copy)
            continue;
        RelinkSide(division->GetLeftSide(), copy->m_leftSide);
        RelinkSide(division->GetTopSide(), copy->m_topSide);
        RelinkSide(division->GetRightSide(), copy->m_rightSide);
        RelinkSide(division->GetBottomSide(), copy->m_bottomSide);
    }
}

wxDivisionShape* wxCompositeShape::OnCreateDivision()
{
    return new wxDivisionShape();
}

void wxCompositeShape::AddChild(wxShape* child, wxShape* addAfter)
{
    if (!child)
        return;
    // The child is appended with no duplicate check.
    m_children.push_back(child);
    child->SetParent(this);
    if (!m_canvas)
        return;
    // With addAfter, the child is first taken off the canvas and then put back after addAfter.
    if (addAfter)
        child->RemoveFromCanvas(m_canvas);
    child->AddToCanvas(m_canvas, addAfter);
}

void wxCompositeShape::RemoveChild(wxShape* child)
{
    // Every occurrence is removed. A child that is not held still gets cleared from constraints,
    // and its parent is reset.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    m_divisions.erase(std::remove(m_divisions.begin(), m_divisions.end(), child), m_divisions.end());
    // The remaining divisions must not point at one that may be deleted now.
    for (wxDivisionShape* division : m_divisions)
        division->ForgetNeighbour(child);
    RemoveChildFromConstraints(child);
    if (child)
        child->SetParent(nullptr);
}

// Membership in the division list decides, not the child's type.
wxShape* wxCompositeShape::FindContainerImage()
{
    for (wxShape* child : m_children)
    {
        if (std::find(m_divisions.begin(), m_divisions.end(), child) == m_divisions.end())
            return child;
    }
    return nullptr;
}

bool wxCompositeShape::ContainsDivision(wxDivisionShape* division)
{
    // Searches this list first, then composite children recursively.
    if (std::find(m_divisions.begin(), m_divisions.end(), division) != m_divisions.end())
        return true;
    for (wxShape* child : m_children)
    {
        auto* composite = dynamic_cast<wxCompositeShape*>(child);
        if (composite && composite->ContainsDivision(division))
            return true;
    }
    return false;
}

void wxCompositeShape::MakeContainer()
{
    // The new division is listed and added as a child, sized to the whole composite and centred on
    // it. Recompute then lays everything out before the division is shown.
    wxDivisionShape* division = OnCreateDivision();
    m_divisions.push_back(division);
    AddChild(division);
    division->SetSize(GetWidth(), GetHeight(), true);
    oglWithCanvasDC(m_canvas, [this, division](wxDC& dc) { division->Move(dc, GetX(), GetY(), true); });
    Recompute();
    division->Show(true);
}

wxOGLConstraint* wxCompositeShape::AddConstraint(wxOGLConstraint* constraint)
{
    if (!constraint)
        return nullptr;
    m_constraints.emplace_back(constraint);
    // Only id 0 is replaced; duplicate ids are not checked.
    if (constraint->GetConstraintId() == 0)
        constraint->SetConstraintId(oglNewId());
    return constraint;
}

wxOGLConstraint* wxCompositeShape::AddConstraint(int type, wxShape* constraining,
                                                 const oglConstraintShapeList& constrained)
{
    return AddConstraint(new wxOGLConstraint(type, constraining, constrained));
}

wxOGLConstraint* wxCompositeShape::AddConstraint(int type, wxShape* constraining, wxShape* constrained)
{
    // The single constrained shape becomes a one-element list.
    return AddConstraint(type, constraining, oglConstraintShapeList{constrained});
}

wxOGLConstraint* wxCompositeShape::FindConstraint(long id, wxCompositeShape** actualComposite)
{
    // Search is depth-first: own constraints, then each composite child in order, and the first
    // match wins. *actualComposite is untouched when nothing is found.
    for (auto& constraint : m_constraints)
    {
        if (constraint->GetConstraintId() != id)
            continue;
        if (actualComposite)
            *actualComposite = this;
        return constraint.get();
    }
    for (wxShape* child : m_children)
    {
        auto* composite = dynamic_cast<wxCompositeShape*>(child);
        if (!composite)
            continue;
        if (wxOGLConstraint* found = composite->FindConstraint(id, actualComposite))
            return found;
    }
    return nullptr;
}

void wxCompositeShape::DeleteConstraint(wxOGLConstraint* constraint)
{
    // Removing the pointer destroys the constraint through its unique_ptr. A constraint held
    // elsewhere is left alone.
    m_constraints.erase(std::remove_if(m_constraints.begin(), m_constraints.end(),
                                       [constraint](const auto& c) { return c.get() == constraint; }),
                        m_constraints.end());
}

void wxCompositeShape::DeleteConstraintsInvolvingChild(wxShape* child)
{
    // Any constraint whose constraining or constrained shapes include child is destroyed.
    m_constraints.erase(std::remove_if(m_constraints.begin(), m_constraints.end(),
                                       [child](const auto& c) {
                                           const oglConstraintShapeList& shapes = c->GetConstrainedObjects();
                                           return c->GetConstrainingObject() == child ||
                                                  std::find(shapes.begin(), shapes.end(), child) != shapes.end();
                                       }),
                        m_constraints.end());
}

void wxCompositeShape::RemoveChildFromConstraints(wxShape* child)
{
    // Unlike DeleteConstraintsInvolvingChild, constraints keep running without child. One is
    // destroyed only when it ends up with no constraining shape, including constraints that had
    // none before.
    for (auto& constraint : m_constraints)
    {
        oglConstraintShapeList& shapes = constraint->GetConstrainedObjects();
        shapes.erase(std::remove(shapes.begin(), shapes.end(), child), shapes.end());
        if (constraint->GetConstrainingObject() == child)
            constraint->SetConstrainingObject(nullptr);
    }
    m_constraints.erase(std::remove_if(m_constraints.begin(), m_constraints.end(),
                                       [](const auto& c) { return !c->GetConstrainingObject(); }),
                        m_constraints.end());
}
