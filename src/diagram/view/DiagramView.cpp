// AX_DiagramView: the selection list, the zoom fields and the painting of the diagram.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/document/PreparedDC.h"

#include "shapelib/canvas/ShapeCanvas.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DiagramView, wxView);

AX_DiagramDocument* AX_DiagramView::GetDiagramDocument() const
{
    return wxDynamicCast(GetDocument(), AX_DiagramDocument);
}

void AX_DiagramView::OnDraw(wxDC* dc)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    if (dc && document && document->GetAXDiagram())
        document->GetAXDiagram()->Redraw(*dc);
}

void AX_DiagramView::OnUpdate(wxView*, wxObject*)
{
    if (m_canvas)
        m_canvas->Refresh();
}

void AX_DiagramView::OnChangeFilename()
{
    wxView::OnChangeFilename();
}

void AX_DiagramView::SelectAll(bool select)
{
    AX_DiagramDocument* document = GetDiagramDocument();
    AX_Diagram* diagram = document ? document->GetAXDiagram() : nullptr;
    if (!diagram)
        return;
    AX_PreparedDC prepared(m_canvas);
    // Collected first: selecting adds handles to the diagram's list and
    // deselecting deletes them.
    oglShapeList changing;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (!shape->GetParent() && AX_IsStoredShape(shape) && shape->Selected() != select)
            changing.push_back(shape);
    }
    for (wxShape* shape : changing)
        shape->Select(select, &prepared.Get());
    m_selection.clear();
    m_selected.clear();
    if (!select)
        return;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (shape->Selected())
            SelectShape(shape);
    }
}

void AX_DiagramView::SelectShape(wxShape* shape)
{
    if (shape && m_selected.insert(shape).second)
        m_selection.push_back(shape);
}

void AX_DiagramView::DeselectShape(wxShape* shape)
{
    if (!shape || m_selected.erase(shape) == 0)
        return;
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), shape), m_selection.end());
}
