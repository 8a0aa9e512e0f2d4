// The repository work of the command steps for shared element shapes, and the refresh of every open diagram.
#include "diagram/command/ElementSync.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"


void AX_BringElementIn(AX_DiagramDocument&, wxShape&)
{
}

void AX_CheckElementOnCut(AX_DiagramDocument&, wxShape&)
{
}

void AX_SaveEditedElement(AX_DiagramDocument&, wxShape&)
{
}

void AX_RefreshDiagrams(wxDocManager* manager, AX_ElementShape* shape)
{
    if (!manager)
        return;
    for (wxDocument* document : manager->GetDocumentsVector())
    {
        auto* diagramDocument = wxDynamicCast(document, AX_DiagramDocument);
        AX_Diagram* diagram = diagramDocument ? diagramDocument->GetAXDiagram() : nullptr;
        if (!diagram)
            continue;
        diagram->UpdateFromRepository(shape);
        diagram->RefreshAllShapes();
    }
}
