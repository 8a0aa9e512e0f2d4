// AX_DiagramView: the view's life (create, draw, update, close), its selection and its diagram popup.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/shell/DiagramShell.h"
#include "shapelib/canvas/CanvasDC.h"

#include "shapelib/canvas/ShapeCanvas.h"
#include "shapes/OutputMode.h"
#include "shapes/StatusLine.h"
#include "shapes/shell/ShellServices.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(AX_DiagramView, wxView);

bool AX_IsSelectableShape(const wxShape* shape)
{
    return AX_IsStoredShape(shape);
}

AX_DiagramView::~AX_DiagramView()
{
    m_selection.clear();
    m_selected.clear();
}

AX_DiagramDocument* AX_DiagramView::GetDiagramDocument() const
{
    return dynamic_cast<AX_DiagramDocument*>(GetDocument());
}

AX_Diagram* AX_DiagramView::GetAXDiagram() const
{
    AX_DiagramDocument* document = GetDiagramDocument();
    return document ? document->GetAXDiagram() : nullptr;
}

bool AX_DiagramView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    ApplyZoom();
    return true;
}

void AX_DiagramView::OnDraw(wxDC* dc)
{
    if (dc && m_canvas && dynamic_cast<AX_Diagram*>(m_canvas->GetDiagram()))
        static_cast<AX_Diagram*>(m_canvas->GetDiagram())->Redraw(*dc);
    else if (dc && GetAXDiagram())
        GetAXDiagram()->Redraw(*dc);
}

void AX_DiagramView::OnUpdate(wxView*, wxObject*)
{
    if (!m_canvas)
        return;
    FitScrollRange();
    m_canvas->Refresh();
    AX_GetDiagramShell().RefreshRulers();
}

void AX_DiagramView::OnChangeFilename()
{
    wxView::OnChangeFilename();
}

bool AX_DiagramView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    if (document && !document->Close())
        return false;
    if (AX_Diagram* diagram = GetAXDiagram())
        diagram->SetCanvas(nullptr);
    if (m_canvas)
    {
        m_canvas->SetDiagram(nullptr);
        m_canvas = nullptr;
    }
    auto* frame = dynamic_cast<wxFrame*>(GetFrame());
    if (frame && frame->GetMenuBar() && frame->GetMenuBar()->GetMenuCount() > 0 && document &&
        document->GetDocumentManager())
        document->GetDocumentManager()->FileHistoryRemoveMenu(frame->GetMenuBar()->GetMenu(0));
    Activate(false);
    // The toolkit's child frame closes with its view and the view destroys
    // it; hiding is all that is left to do here.
    if (deleteWindow && frame)
        frame->Hide();
    return true;
}

wxPrintout* AX_DiagramView::OnCreatePrintout()
{
    return AX_GetDiagramShell().CreatePrintout(this);
}

void AX_DiagramView::SelectAll(bool select)
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!diagram)
        return;
    // Each shape tells the status line of its change, which draws every new
    // text at once: only the last is shown.
    const AX_StatusTextHold status;
    // Without a canvas the shapes are (de)selected on a scratch dc, so that
    // their flags and the list stay in step for diagrams not shown.
    oglCanvasDC prepared(m_canvas);
    if (!select)
    {
        oglShapeList selected;
        FindSelectedShapes(selected);
        // The handles leave the list in one batch: taken off one at a time,
        // each would move the rest of the list.
        const bool batch = !diagram->InRemovalBatch();
        if (batch)
            diagram->BeginRemovalBatch();
        for (wxShape* shape : selected)
            shape->Select(false, &prepared.Get());
        if (batch)
            diagram->EndRemovalBatch();
        m_selection.clear();
        m_selected.clear();
        return;
    }
    // Handles sit on the shapes as laid out: all laid out on one dc.
    diagram->LayOutStaleShapes();
    // Collected first: selecting adds handles to the diagram's list.
    oglShapeList changing;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (!shape->GetParent() && AX_IsSelectableShape(shape))
            changing.push_back(shape);
    }
    for (wxShape* shape : changing)
    {
        // Selecting twice would add a second set of handles.
        if (!shape->Selected())
            shape->Select(true, &prepared.Get());
        SelectShape(shape);
    }
}

void AX_DiagramView::SelectShape(wxShape* shape, bool select)
{
    if (!shape)
        return;
    if (select)
    {
        // A shape deselected and selected again goes to the end, once.
        CompactSelection();
        if (m_selected.insert(shape).second)
            m_selection.push_back(shape);
        return;
    }
    m_selected.erase(shape);
}

void AX_DiagramView::CompactSelection() const
{
    if (m_selection.size() == m_selected.size())
        return;
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [this](const wxShape* shape) { return m_selected.count(shape) == 0; }),
                      m_selection.end());
}

wxShape* AX_DiagramView::FindSelectedShape() const
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!diagram)
        return nullptr;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (!shape->GetParent() && AX_IsSelectableShape(shape) && shape->Selected())
            return shape;
    }
    return nullptr;
}

void AX_DiagramView::FindSelectedShapes(oglShapeList& shapes, wxClassInfo* classInfo) const
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!diagram)
        return;
    for (wxShape* shape : diagram->GetShapeList())
    {
        if (!shape->GetParent() && shape->Selected() && AX_IsSelectableShape(shape) &&
            (!classInfo || shape->IsKindOf(classInfo)))
            shapes.push_back(shape);
    }
}

void AX_DiagramView::ShowDiagramPopup(double x, double y)
{
    if (!m_canvas)
        return;
    SelectAll(false);
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    m_canvas->GetViewStart(&startX, &startY);
    const wxPoint at(static_cast<int>(x * m_canvas->GetScaleX()) - startX * unitX,
                     static_cast<int>(y * m_canvas->GetScaleY()) - startY * unitY);
    wxMenu* menu = AX_GetShellServices().GetDiagramPopupMenu();
    if (!menu)
        return;
    menu->SetClientData(GetAXDiagram());
    m_canvas->PopupMenu(menu, at);
}
