// Layout constraints that place shapes relative to one constraining shape,
// and the library-wide table of constraint types.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxDC;
class wxShape;
class wxShapeCanvas;

constexpr int gyCONSTRAINT_CENTRED_VERTICALLY = 1;
constexpr int gyCONSTRAINT_CENTRED_HORIZONTALLY = 2;
constexpr int gyCONSTRAINT_CENTRED_BOTH = 3;
constexpr int gyCONSTRAINT_LEFT_OF = 4;
constexpr int gyCONSTRAINT_RIGHT_OF = 5;
constexpr int gyCONSTRAINT_ABOVE = 6;
constexpr int gyCONSTRAINT_BELOW = 7;
constexpr int gyCONSTRAINT_ALIGNED_TOP = 8;
constexpr int gyCONSTRAINT_ALIGNED_BOTTOM = 9;
constexpr int gyCONSTRAINT_ALIGNED_LEFT = 10;
constexpr int gyCONSTRAINT_ALIGNED_RIGHT = 11;
constexpr int gyCONSTRAINT_MIDALIGNED_TOP = 12;
constexpr int gyCONSTRAINT_MIDALIGNED_BOTTOM = 13;
constexpr int gyCONSTRAINT_MIDALIGNED_LEFT = 14;
constexpr int gyCONSTRAINT_MIDALIGNED_RIGHT = 15;

// The display name and phrase of one constraint type.
class wxOGLConstraintType : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxOGLConstraintType);

public:
    explicit wxOGLConstraintType(int type = 0, const wxString& name = wxEmptyString,
                                 const wxString& phrase = wxEmptyString)
        : m_type(type), m_name(name), m_phrase(phrase)
    {}

    int m_type;
    wxString m_name;
    wxString m_phrase;
};

using oglConstraintTypeMap = std::map<int, std::unique_ptr<wxOGLConstraintType>>;

// The fifteen types keyed by number; exists between wxOGLInitialize and
// wxOGLCleanUp, null otherwise.
extern std::unique_ptr<oglConstraintTypeMap> wxOGLConstraintTypes;
// Builds the table unless it exists (called by wxOGLInitialize).
void OGLInitializeConstraintTypes();
// Frees the table and leaves it null (called by wxOGLCleanUp).
void OGLCleanUpConstraintTypes();

using oglConstraintShapeList = std::vector<wxShape*>;

// Places its constrained shapes relative to the constraining shape; never
// resizes anything and never moves the constraining shape. Owned by a
// composite; it owns none of the shapes it names.
class wxOGLConstraint : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxOGLConstraint);

public:
    // The empty constraint: type 0, empty name, no shapes.
    wxOGLConstraint();
    // Keeps the shapes of constrained in order; null entries are dropped.
    wxOGLConstraint(int type, wxShape* constraining, const oglConstraintShapeList& constrained);

    void SetSpacing(double x, double y)
    {
        m_xSpacing = x;
        m_ySpacing = y;
    }
    double GetXSpacing() const { return m_xSpacing; }
    double GetYSpacing() const { return m_ySpacing; }
    void SetConstraintType(int type) { m_constraintType = type; }
    int GetConstraintType() const { return m_constraintType; }
    void SetConstraintName(const wxString& name) { m_constraintName = name; }
    const wxString& GetConstraintName() const { return m_constraintName; }
    void SetConstraintId(long id) { m_constraintId = id; }
    long GetConstraintId() const { return m_constraintId; }
    void SetConstrainingObject(wxShape* shape) { m_constraintingObject = shape; }
    wxShape* GetConstrainingObject() const { return m_constraintingObject; }
    oglConstraintShapeList& GetConstrainedObjects() { return m_constrainedObjects; }
    const oglConstraintShapeList& GetConstrainedObjects() const { return m_constrainedObjects; }

    // Whether b lies within 0.5 of a.
    static bool Equals(double a, double b);
    // Moves the constrained shapes (without redrawing them); true when at
    // least one moved. Nothing moves for an unknown type or without a
    // constraining shape.
    bool Evaluate();

    double m_xSpacing;
    double m_ySpacing;
    int m_constraintType;
    wxString m_constraintName;
    long m_constraintId;
    wxShape* m_constraintingObject;
    oglConstraintShapeList m_constrainedObjects;

private:
    bool EvaluateCentred(wxDC& dc, bool horizontal, bool vertical);
    bool EvaluateSingle(wxDC& dc);
};
