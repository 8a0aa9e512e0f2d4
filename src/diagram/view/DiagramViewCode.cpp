// AX_DiagramView: the selection that the code commands work on.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/element/ElementShape.h"

AX_Diagram* AX_DiagramView::GetCanvasDiagram() const
{
    return m_canvas ? dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()) : nullptr;
}

AX_Diagram* AX_DiagramView::PrepareCodeSelection()
{
    AX_Diagram* diagram = GetCanvasDiagram();
    if (!diagram)
        return nullptr;
    bool anySelected = false;
    for (const wxShape* shape : diagram->GetShapeList())
        anySelected = anySelected || shape->Selected();
    if (!anySelected)
        SelectAll(true);
    // Shown deselected, but left in the view's selection list. A line that
    // is deselected takes its handles off the diagram's list: collect first.
    oglShapeList others;
    for (wxShape* shape : diagram->GetShapeList())
        if (shape->Selected() && !dynamic_cast<AX_ElementShape*>(shape))
            others.push_back(shape);
    for (wxShape* shape : others)
        shape->Select(false);
    m_canvas->Refresh();
    return diagram;
}
