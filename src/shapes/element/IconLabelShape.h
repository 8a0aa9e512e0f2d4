// AX_IconLabelShape: the name label below an element shape drawn as its stereotype icon.
#pragma once

#include "shapelib/basic/RectangleShape.h"

#include "model/settings/Style.h"

class AX_ElementShape;

// Made, placed and deleted by its owner; passes clicks and drags on to the
// owner, never becomes selected and is never written to a diagram file. A
// movable label can be dragged on its own with the control key.
class AX_IconLabelShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(AX_IconLabelShape);

public:
    // The owner is not owned (it owns the label).
    explicit AX_IconLabelShape(AX_ElementShape* owner = nullptr, double width = 0.0, double height = 0.0);

    // Laid out with its owner, after it.
    bool CanLayOutLazily() const override { return true; }
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    bool OnMovePre(wxDC& dc, double x, double y, double oldX, double oldY, bool display = true) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnSizingDragLeft(wxControlPoint*, bool, double, double, int = 0, int = 0) override {}
    void OnSizingBeginDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    void OnSizingEndDragLeft(wxControlPoint*, double, double, int = 0, int = 0) override {}
    // Only clears the selected flag.
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void Copy(wxShape& copy) override;

    void SetHighlighted(bool on) { m_labelHighlighted = on; }
    bool IsLabelHighlighted() const { return m_labelHighlighted; }
    void SetMovable(bool on) { m_movable = on; }
    bool IsMovable() const { return m_movable; }
    AX_ElementShape* GetOwner() const { return m_owner; }

    // Makes the label 1000 wide so the name is measured on one line.
    void WidenForMeasuring();
    // Sizes the label to its formatted text plus 6 x 2; nothing without a canvas.
    void FitToText();
    void ApplyStyle(const AX_Style& style);

private:
    wxShapeEvtHandler* OwnerHandler() const;

    wxShapeRegion* m_region;
    AX_ElementShape* m_owner;
    bool m_labelHighlighted = false;
    bool m_movable = false;
    bool m_dragging = false;
};
