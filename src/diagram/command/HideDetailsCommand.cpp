// AX_HideDetailsCommand: the diagram's hide-details flag set and set back, with the popup item's check.
#include "diagram/command/HideDetailsCommand.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DiagramDocument.h"
#include "diagram/view/ViewCommandIds.h"

#include "shapes/shell/ShellServices.h"

#include <wx/menu.h>

AX_HideDetailsCommand::AX_HideDetailsCommand(AX_DiagramDocument* document, bool hide)
    : wxCommand(true, "Hide details"), m_document(document), m_hide(hide)
{}

bool AX_HideDetailsCommand::Do()
{
    SetHidden(m_hide);
    return true;
}

bool AX_HideDetailsCommand::Undo()
{
    SetHidden(!m_hide);
    return true;
}

void AX_HideDetailsCommand::SetHidden(bool hide)
{
    // Without a diagram nothing changes, not even the popup item's check.
    AX_Diagram* diagram = m_document ? m_document->GetAXDiagram() : nullptr;
    if (!diagram)
        return;
    // The item is checked only when the popup and its item exist; a missing one does not stop the
    // flag being set.
    if (wxMenu* popup = AX_GetShellServices().GetDiagramPopupMenu())
        if (wxMenuItem* item = popup->FindItem(AX_ID_HIDE_DETAILS))
            item->Check(hide);
    diagram->SetHideDetails(hide);
    // Every shape is refreshed, then the document is marked modified and its views updated, as the
    // flag is saved with the file.
    diagram->RefreshAllShapes();
    m_document->MarkCommandChange();
    m_document->UpdateAllViews();
}
