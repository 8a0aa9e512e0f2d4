// Base of the recorded drawing operations of a pseudo-metafile, their kinds and shared helpers.
#pragma once

#include <wx/object.h>

#include <memory>

class wxDC;
class wxExpr;
class wxPseudoMetaFile;

// Operation kinds; the value is also the first element of an operation's saved list.
enum
{
    DRAWOP_SET_PEN = 1,
    DRAWOP_SET_BRUSH = 2,
    DRAWOP_SET_FONT = 3,
    DRAWOP_SET_TEXT_COLOUR = 4,
    DRAWOP_SET_BK_COLOUR = 5,
    DRAWOP_SET_BK_MODE = 6,
    DRAWOP_SET_CLIPPING_RECT = 7,
    DRAWOP_DESTROY_CLIPPING_RECT = 8,

    DRAWOP_DRAW_LINE = 20,
    DRAWOP_DRAW_POLYLINE = 21,
    DRAWOP_DRAW_POLYGON = 22,
    DRAWOP_DRAW_RECT = 23,
    DRAWOP_DRAW_ROUNDED_RECT = 24,
    DRAWOP_DRAW_ELLIPSE = 25,
    DRAWOP_DRAW_POINT = 26,
    DRAWOP_DRAW_ARC = 27,
    DRAWOP_DRAW_TEXT = 28,
    DRAWOP_DRAW_SPLINE = 29,
    DRAWOP_DRAW_ELLIPTIC_ARC = 30
};

// One recorded operation. Coordinates are doubles relative to the drawing's centre;
// the offsets given to Do are where that centre lies on the device context.
class wxDrawOp : public wxObject
{
public:
    explicit wxDrawOp(int op) : m_op(op) {}
    ~wxDrawOp() override = default;

    virtual void Scale(double /*sx*/, double /*sy*/) {}
    virtual void Translate(double /*dx*/, double /*dy*/) {}
    // Rotation about (x, y); sinTheta and cosTheta are those of the change of angle,
    // theta the new absolute angle (radians).
    virtual void Rotate(double /*x*/, double /*y*/, double /*theta*/, double /*sinTheta*/, double /*cosTheta*/) {}
    virtual void Do(wxDC& dc, double xoffset, double yoffset) = 0;
    // A copy of this operation belonging to newImage.
    virtual std::unique_ptr<wxDrawOp> Copy(wxPseudoMetaFile* newImage) const = 0;
    // The saved list of this operation (first element the kind), or null when it has none.
    virtual std::unique_ptr<wxExpr> WriteExpr(const wxPseudoMetaFile* image) const = 0;
    // Reads the elements after the kind; missing or ill-typed numbers read as 0.
    virtual void ReadExpr(wxPseudoMetaFile* image, const wxExpr& expr) = 0;
    virtual bool OnDrawOutline(wxDC& /*dc*/, double /*x*/, double /*y*/, double /*w*/, double /*h*/, double /*oldW*/,
                               double /*oldH*/)
    {
        return false;
    }
    virtual bool GetPerimeterPoint(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, double* /*x3*/,
                                   double* /*y3*/, double /*xOffset*/, double /*yOffset*/, int /*attachmentMode*/)
    {
        return false;
    }

    int GetOp() const { return m_op; }

protected:
    int m_op;
};

// Rotates (px, py) about (x, y) by the angle whose sine and cosine are given.
void oglRotatePoint(double x, double y, double sinTheta, double cosTheta, double& px, double& py);

// Saved lists of operations: a new list holding the kind, then appended numbers.
std::unique_ptr<wxExpr> oglNewOpExpr(int kind);
void oglAppendReal(wxExpr& list, double value);
void oglAppendInteger(wxExpr& list, long value);
// Element i of a saved list as a number; 0 when it is missing or not a number.
double oglRealAt(const wxExpr& list, size_t i);
long oglIntegerAt(const wxExpr& list, size_t i);
