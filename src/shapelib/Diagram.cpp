// List operations, grid and redraw of the diagram container.
#include "shapelib/Diagram.h"

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxDiagram, wxObject);

// Starts with snapping on, a grid spacing of 5 and a mouse tolerance of 3.
wxDiagram::wxDiagram()
    : m_diagramCanvas(nullptr), m_quickEditMode(false), m_snapToGrid(true), m_gridSpacing(5.0),
      m_mouseTolerance(3)
{
}

wxDiagram::~wxDiagram() = default;

void wxDiagram::Redraw(wxDC& dc)
{
    for (wxShape* shape : m_shapeList)
    {
        // Shapes with a parent are skipped here.
        if (!shape->GetParent())
            shape->Draw(dc);
    }
}

void wxDiagram::AddShape(wxShape* shape, wxShape* addAfter)
{
    // A null shape, or one already listed, changes nothing.
    if (!shape || std::find(m_shapeList.begin(), m_shapeList.end(), shape) != m_shapeList.end())
        return;
    auto after = std::find(m_shapeList.begin(), m_shapeList.end(), addAfter);
    // When addAfter is last, not listed or null, the shape goes to the end.
    if (addAfter && after != m_shapeList.end() && after + 1 != m_shapeList.end())
        m_shapeList.insert(after + 1, shape);
    else
        m_shapeList.push_back(shape);
    shape->SetCanvas(m_diagramCanvas);
}

void wxDiagram::InsertShape(wxShape* shape)
{
    if (!shape)
        return;
    // The shape is put first, so Redraw draws it before all the others.
    m_shapeList.insert(m_shapeList.begin(), shape);
    shape->SetCanvas(m_diagramCanvas);
}

void wxDiagram::RemoveShape(wxShape* shape)
{
    // Every occurrence is removed.
    m_shapeList.erase(std::remove(m_shapeList.begin(), m_shapeList.end(), shape), m_shapeList.end());
}

void wxDiagram::Snap(double* x, double* y) const
{
    if (!m_snapToGrid || m_gridSpacing <= 0.0)
        return;
    // floor, not truncation: -7 with spacing 5 goes to -5, not 0.
    *x = m_gridSpacing * std::floor(*x / m_gridSpacing + 0.5);
    *y = m_gridSpacing * std::floor(*y / m_gridSpacing + 0.5);
}
