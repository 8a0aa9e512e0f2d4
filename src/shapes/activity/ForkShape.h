// AX_ForkShape: the black fork/join bar of activity diagrams, horizontal or vertical.
#pragma once

#include "shapelib/shape/Shape.h"

#include <cstdint>

// A bar 6 thick and `length` long (140 at first) that carries no model
// element and shows no text. Lines end at its ten attachment points (ids 1
// to 10, in pairs spread symmetrically along the bar), which follow its
// length; it is stretched only along its length. Its clause adds "x", "y",
// "length" and "forktype" to the library's keys.
class AX_ForkShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_ForkShape);

public:
    enum ForkType
    {
        Horizontal = 1,
        Vertical = 2
    };

    // forkType 1 horizontal, 2 vertical; any other value is kept and drawn
    // horizontally.
    explicit AX_ForkShape(int32_t forkType = Horizontal);

    double GetLength() const { return m_length; }
    int32_t GetForkType() const { return m_forkType; }
    bool IsVertical() const { return m_forkType == Vertical; }

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC&) override {}
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void MakeControlPoints() override;
    void ResetControlPoints() override;
    // Takes the length from the width (horizontal) or the height (vertical);
    // the thickness stays 6.
    void SetSize(double width, double height, bool recursive = true) override;
    void WriteAttributes(wxExpr* clause) override;
    // The attachment points are placed from "length" and "forktype", not
    // taken from the file's list.
    void ReadAttributes(wxExpr* clause) override;
    void Copy(wxShape& copy) override;

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;

private:
    void PlaceAttachmentPoints();

    double m_length = 140.0;
    int32_t m_forkType = Horizontal;
};
