// Layout constraints: the type table and the evaluation that moves the
// constrained shapes.
#include "shapelib/composite/Constraint.h"

#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapelib/shape/Shape.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

// Keeps a library-wide table of the fifteen constraint types and moves constrained shapes relative
// to one constraining shape. OGLInitializeConstraintTypes fills the table from a static list of
// rows and OGLCleanUpConstraintTypes frees it. Evaluate gets a DC for the constraining shape's
// canvas and picks an evaluator by type: the three centred types spread the shapes as a run along
// one or both axes, and the rest place each shape against one edge or the centre. Both evaluators
// compare the constraining shape's minimum bounding box with each constrained shape's maximum
// bounding box, and move a shape only when Equals says its place changed.
wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraintType, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxOGLConstraint, wxObject);

// Null until OGLInitializeConstraintTypes runs and again after OGLCleanUpConstraintTypes.
std::unique_ptr<oglConstraintTypeMap> wxOGLConstraintTypes;

void OGLInitializeConstraintTypes()
{
    // A second call keeps the existing table and its entries, so pointers taken from it stay
    // valid.
    if (wxOGLConstraintTypes)
        return;
    struct Row
    {
        int type;
        const char* name;
        const char* phrase;
    };
    // The map is keyed by type, so if a type appeared twice, the later row would replace the
    // earlier one.
    static const Row rows[] = {
        {gyCONSTRAINT_CENTRED_VERTICALLY, "Centre vertically", "centred vertically w.r.t."},
        {gyCONSTRAINT_CENTRED_HORIZONTALLY, "Centre horizontally", "centred horizontally w.r.t."},
        {gyCONSTRAINT_CENTRED_BOTH, "Centre", "centred w.r.t."},
        {gyCONSTRAINT_LEFT_OF, "Left of", "left of"},
        {gyCONSTRAINT_RIGHT_OF, "Right of", "right of"},
        {gyCONSTRAINT_ABOVE, "Above", "above"},
        {gyCONSTRAINT_BELOW, "Below", "below"},
        {gyCONSTRAINT_ALIGNED_TOP, "Top-aligned", "aligned to the top of"},
        {gyCONSTRAINT_ALIGNED_BOTTOM, "Bottom-aligned", "aligned to the bottom of"},
        {gyCONSTRAINT_ALIGNED_LEFT, "Left-aligned", "aligned to the left of"},
        {gyCONSTRAINT_ALIGNED_RIGHT, "Right-aligned", "aligned to the right of"},
        {gyCONSTRAINT_MIDALIGNED_TOP, "Top-midaligned", "centred on the top of"},
        {gyCONSTRAINT_MIDALIGNED_BOTTOM, "Bottom-midaligned", "centred on the bottom of"},
        {gyCONSTRAINT_MIDALIGNED_LEFT, "Left-midaligned", "centred on the left of"},
        {gyCONSTRAINT_MIDALIGNED_RIGHT, "Right-midaligned", "centred on the right of"},
    };
    wxOGLConstraintTypes = std::make_unique<oglConstraintTypeMap>();
    for (const Row& row : rows)
        (*wxOGLConstraintTypes)[row.type] = std::make_unique<wxOGLConstraintType>(row.type, row.name, row.phrase);
}

void OGLCleanUpConstraintTypes()
{
    // Destroys every wxOGLConstraintType in the table, so any pointer taken from it dangles
    // afterwards.
    wxOGLConstraintTypes.reset();
}

// Unlike the three-argument constructor, this one leaves the name empty rather than "noname".
wxOGLConstraint::wxOGLConstraint()
    : m_xSpacing(0.0), m_ySpacing(0.0), m_constraintType(0), m_constraintId(0), m_constraintingObject(nullptr)
{}

wxOGLConstraint::wxOGLConstraint(int type, wxShape* constraining, const oglConstraintShapeList& constrained)
    : m_xSpacing(0.0), m_ySpacing(0.0), m_constraintType(type), m_constraintName("noname"), m_constraintId(0),
      m_constraintingObject(constraining)
{
    // The evaluators dereference every entry without checking it, so nulls are dropped here.
    for (wxShape* shape : constrained)
    {
        if (shape)
            m_constrainedObjects.push_back(shape);
    }
}

bool wxOGLConstraint::Equals(double a, double b)
{
    // The tolerance is inclusive and symmetric: Equals(10, 10.5) is true, while Equals(10, 10.6)
    // is false.
    return b <= a + 0.5 && b >= a - 0.5;
}

bool wxOGLConstraint::Evaluate()
{
    // Without a constraining shape, no DC is made and nothing moves.
    if (!m_constraintingObject)
        return false;
    bool changed = false;
    // changed stays false unless the callback runs and an evaluator reports a move.
    oglWithCanvasDC(m_constraintingObject->GetCanvas(), [this, &changed](wxDC& dc) {
        switch (m_constraintType)
        {
        // Centred vertically changes only y, so horizontal is false here; the horizontal case
        // below is the mirror.
        case gyCONSTRAINT_CENTRED_VERTICALLY: changed = EvaluateCentred(dc, false, true); break;
        case gyCONSTRAINT_CENTRED_HORIZONTALLY: changed = EvaluateCentred(dc, true, false); break;
        case gyCONSTRAINT_CENTRED_BOTH: changed = EvaluateCentred(dc, true, true); break;
        // Unknown types also land here, and EvaluateSingle returns false for them.
        default: changed = EvaluateSingle(dc); break;
        }
    });
    return changed;
}

namespace
{
// Where the run of shapes along one axis starts and how far apart they are:
// spread evenly when they fit in the constraining size, else packed with the
// given spacing and centred.
struct Run
{
    double start;
    double spacing;
};

// The n shapes leave n + 1 gaps: one before the first, one between each pair and one after the
// last. For example, centre 100, size 80, total 40, n 2 and spacing 5 fit (40 + 15 <= 80), giving
// start 60 and gaps of 40 / 3. If size were 40 instead, they would not fit (55 > 40), giving start
// 72.5 with gaps of 5.
Run PlanRun(double centre, double size, double total, size_t n, double spacing)
{
    const double gaps = static_cast<double>(n + 1);
    if (total + gaps * spacing <= size)
        return {centre - size / 2.0, (size - total) / gaps};
    return {centre - (total + gaps * spacing) / 2.0, spacing};
}
} // namespace

bool wxOGLConstraint::EvaluateCentred(wxDC& dc, bool horizontal, bool vertical)
{
    double width = 0, height = 0;
    m_constraintingObject->GetBoundingBoxMin(&width, &height);
    double totalW = 0, totalH = 0;
    for (wxShape* shape : m_constrainedObjects)
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMax(&w, &h);
        totalW += w;
        totalH += h;
    }
    const size_t n = m_constrainedObjects.size();
    // Both axes are planned even when only one is used; the unused run is never read.
    Run runX = PlanRun(m_constraintingObject->GetX(), width, totalW, n, m_xSpacing);
    Run runY = PlanRun(m_constraintingObject->GetY(), height, totalH, n, m_ySpacing);
    bool changed = false;
    for (wxShape* shape : m_constrainedObjects)
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMax(&w, &h);
        double x = shape->GetX(), y = shape->GetY();
        if (horizontal)
        {
            // Steps over the gap and half the shape's width to reach its centre, then over the
            // other half to its right edge. With start 60, gap 13.33 and widths of 20, the centres
            // are 83.33 and 116.67, and the last gap ends at 140, the right edge.
            runX.start += runX.spacing + w / 2.0;
            x = runX.start;
            runX.start += w / 2.0;
        }
        if (vertical)
        {
            runY.start += runY.spacing + h / 2.0;
            y = runY.start;
            runY.start += h / 2.0;
        }
        // Shapes within 0.5 of their target are left alone, which keeps repeated evaluation from
        // reporting changes forever.
        if (!Equals(x, shape->GetX()) || !Equals(y, shape->GetY()))
        {
            shape->Move(dc, x, y, false);
            changed = true;
        }
    }
    return changed;
}

bool wxOGLConstraint::EvaluateSingle(wxDC& dc)
{
    double width = 0, height = 0;
    m_constraintingObject->GetBoundingBoxMin(&width, &height);
    const double cx = m_constraintingObject->GetX(), cy = m_constraintingObject->GetY();
    const double xs = m_xSpacing, ys = m_ySpacing;
    bool changed = false;
    for (wxShape* shape : m_constrainedObjects)
    {
        double w = 0, h = 0;
        shape->GetBoundingBoxMax(&w, &h);
        double x = shape->GetX(), y = shape->GetY();
        switch (m_constraintType)
        {
        // The shape's right edge sits xs left of the constraining left edge: with cx 100, width
        // 80, w 20 and xs 5, x = 100 - 40 - 10 - 5 = 45, so the shape's right edge is at 55, five
        // short of 60.
        case gyCONSTRAINT_LEFT_OF: x = cx - width / 2.0 - w / 2.0 - xs; break;
        case gyCONSTRAINT_RIGHT_OF: x = cx + width / 2.0 + w / 2.0 + xs; break;
        case gyCONSTRAINT_ABOVE: y = cy - height / 2.0 - h / 2.0 - ys; break;
        case gyCONSTRAINT_BELOW: y = cy + height / 2.0 + h / 2.0 + ys; break;
        // The aligned cases put the two edges together, moved inwards by the spacing, rather than
        // outside as in the four cases above.
        case gyCONSTRAINT_ALIGNED_TOP: y = cy - height / 2.0 + h / 2.0 + ys; break;
        case gyCONSTRAINT_ALIGNED_BOTTOM: y = cy + height / 2.0 - h / 2.0 - ys; break;
        case gyCONSTRAINT_ALIGNED_LEFT: x = cx - width / 2.0 + w / 2.0 + xs; break;
        case gyCONSTRAINT_ALIGNED_RIGHT: x = cx + width / 2.0 - w / 2.0 - xs; break;
        // The midaligned cases put the shape's centre on the edge and ignore the spacing.
        case gyCONSTRAINT_MIDALIGNED_TOP: y = cy - height / 2.0; break;
        case gyCONSTRAINT_MIDALIGNED_BOTTOM: y = cy + height / 2.0; break;
        case gyCONSTRAINT_MIDALIGNED_LEFT: x = cx - width / 2.0; break;
        case gyCONSTRAINT_MIDALIGNED_RIGHT: x = cx + width / 2.0; break;
        // The type is the same for every shape, so an unknown type returns on the first shape
        // before any move.
        default: return false;
        }
        if (!Equals(x, shape->GetX()) || !Equals(y, shape->GetY()))
        {
            shape->Move(dc, x, y, false);
            changed = true;
        }
    }
    return changed;
}
