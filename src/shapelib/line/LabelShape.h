// The dotted box that stands for a line's label while the line is selected;
// dragging it moves the label's text.
#pragma once

#include "shapelib/basic/RectangleShape.h"

class wxLineShape;
class wxShapeRegion;

class wxLabelShape : public wxRectangleShape
{
    wxDECLARE_DYNAMIC_CLASS(wxLabelShape);

public:
    // Neither the line nor the region is owned.
    explicit wxLabelShape(wxLineShape* parent = nullptr, wxShapeRegion* region = nullptr, double w = 0.0,
                          double h = 0.0);

    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    // Clicks, double clicks included, are the line's: the box only stands
    // for its text.
    void OnLeftClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnLeftDoubleClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    void OnDragLeft(bool draw, double x, double y, int keys = 0, int attachment = 0) override;
    void OnBeginDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;
    bool OnMovePre(wxDC& dc, double x, double y, double old_x, double old_y, bool display = true) override;
    // Only clears the selected flag: a label never shows handles.
    void Select(bool select = true, wxDC* dc = nullptr) override;

    wxShapeRegion* GetShapeRegion() const { return m_shapeRegion; }
    wxLineShape* GetLineShape() const { return m_lineShape; }

    wxLineShape* m_lineShape;
    wxShapeRegion* m_shapeRegion;
};
