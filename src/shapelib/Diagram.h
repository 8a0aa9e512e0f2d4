// The container of a diagram's shapes. For now the list operations, the grid
// and the redraw that the shape core and the canvas use; files, crossings and
// the rest of the container come with the diagram container proper.
#pragma once

#include "shapelib/Shape.h"

#include <wx/object.h>

class wxShapeCanvas;

// Does not own the shapes in its list.
class wxDiagram : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(wxDiagram);

public:
    wxDiagram();
    ~wxDiagram() override;

    // Draws every shape without a parent, in list order.
    virtual void Redraw(wxDC& dc);
    // Nothing when the shape is listed already; otherwise after addAfter when
    // that has a successor, else at the end. Gives the shape the canvas.
    virtual void AddShape(wxShape* shape, wxShape* addAfter = nullptr);
    virtual void InsertShape(wxShape* shape);
    // Does not delete the shape.
    virtual void RemoveShape(wxShape* shape);

    void SetCanvas(wxShapeCanvas* canvas) { m_diagramCanvas = canvas; }
    wxShapeCanvas* GetCanvas() const { return m_diagramCanvas; }
    // Rounds to the nearest grid point when snapping is on (negative
    // coordinates included).
    void Snap(double* x, double* y) const;
    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetGridSpacing(double spacing) { m_gridSpacing = spacing; }
    double GetGridSpacing() const { return m_gridSpacing; }
    void SetQuickEditMode(bool quick) { m_quickEditMode = quick; }
    bool GetQuickEditMode() const { return m_quickEditMode; }
    void SetMouseTolerance(int tolerance) { m_mouseTolerance = tolerance; }
    int GetMouseTolerance() const { return m_mouseTolerance; }
    oglShapeList& GetShapeList() { return m_shapeList; }

protected:
    wxShapeCanvas* m_diagramCanvas;
    bool m_quickEditMode;
    bool m_snapToGrid;
    double m_gridSpacing;
    int m_mouseTolerance;
    oglShapeList m_shapeList;
};
