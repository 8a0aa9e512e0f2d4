// AX_LifeLineShape: the dashed line below a sequence-diagram object, on which its activation bars are drawn.
#pragma once

#include "shapelib/shape/Shape.h"

#include "model/settings/Style.h"

#include <cstdint>

class AX_ObjectShape;

// A companion of its object: made, placed, sized and deleted by it, on the
// object's canvas with the object as its parent, never selected itself and
// never written to a file. Its centre x is the object's; the line runs
// length units down from the bottom of the object's box.
class AX_LifeLineShape : public wxShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_LifeLineShape);

public:
    static constexpr double kTolerance = 10.0;

    // The class factory's lifeline: no owner, length 1.
    AX_LifeLineShape();
    AX_LifeLineShape(AX_ObjectShape* owner, int32_t length);

    // Keeps the top where it is.
    void SetLength(int32_t length);
    int32_t GetLength() const { return length; }
    AX_ObjectShape* GetOwner() const { return owner; }
    void ApplyStyle(const AX_Style& style);
    // Where a line drawn from the lifeline began.
    void SetStartPoint(double x, double y)
    {
        startX = x;
        startY = y;
    }
    wxRealPoint GetStartPoint() const { return {startX, startY}; }
    // Called by the owner as it lays itself out, before it moves the lifeline.
    virtual void OnOwnerLayout() {}

    void OnDraw(wxDC& dc) override;
    // The owner's bars, innermost on top, then the messages over them.
    void OnDrawContents(wxDC& dc) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    // Selecting the lifeline selects its owner.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void UpdateTexts(wxDC&) override {}
    void Copy(wxShape& copy) override;

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;
    bool DoHitTest(double x, double y, int* attachment, double* distance) override;

private:
    AX_ObjectShape* owner;
    int32_t length;
    double tolerance = kTolerance;
    double startX = 0.0;
    double startY = 0.0;
};
