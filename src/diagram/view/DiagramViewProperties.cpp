// AX_DiagramView: the diagram's property dialog.
#include "diagram/view/DiagramView.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "shapes/PropertyEditor.h"

namespace
{
bool SameRecord(const AX_DiagramRec& a, const AX_DiagramRec& b)
{
    return a.name == b.name && a.useDefaultRepository == b.useDefaultRepository &&
           a.useDefaultExport == b.useDefaultExport && a.useDefaultImport == b.useDefaultImport &&
           a.repositoryPath == b.repositoryPath && a.exportPath == b.exportPath && a.importPath == b.importPath &&
           a.hideDetails == b.hideDetails && a.inZoom == b.inZoom && a.outZoom == b.outZoom && a.width == b.width &&
           a.height == b.height && a.documentation == b.documentation;
}
} // namespace

// The dialog edits a copy of the record; before holds the old values, so only a confirmed and
// changed record marks the document modified and updates its views. Shapes are refreshed in every
// case, after a cancel too.
void AX_DiagramView::EditDiagramProperties()
{
    AX_Diagram* diagram = GetAXDiagram();
    if (!diagram)
        return;
    AX_DiagramRec record;
    diagram->GetDiagramRec(record);
    const AX_DiagramRec before = record;
    if (AX_PropertyEditor().ShowDiagramDialog(diagram, record))
    {
        // Written back on every confirmed dialog, changed or not.
        diagram->SetDiagramRec(record);
        if (!SameRecord(record, before) && GetDiagramDocument())
        {
            GetDiagramDocument()->Modify(true);
            GetDiagramDocument()->UpdateAllViews();
        }
    }
    diagram->RefreshAllShapes();
}
