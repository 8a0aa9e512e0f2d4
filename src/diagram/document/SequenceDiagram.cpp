// AX_SequenceDiagram: the header key of the focus-of-control bars.
#include "diagram/document/SequenceDiagram.h"

#include "model/clause/Expr.h"
#include "model/settings/ConfigHandler.h"

// Registers the class's runtime type under AX_Diagram, so that IsKindOf tests on it work.
wxIMPLEMENT_ABSTRACT_CLASS(AX_SequenceDiagram, AX_Diagram);

// The bars start as the configuration's useFocs says, until a loaded header overrides it.
AX_SequenceDiagram::AX_SequenceDiagram(AX_DiagramDocument* owner, const wxString& kindTitle)
    : AX_Diagram(owner, kindTitle), useFocs(AX_TheConfigHandler.useFocs)
{}

bool AX_SequenceDiagram::OnHeaderSave(wxExprDatabase& database, wxExpr& header)
{
    // The base's result is ignored, so saving always reports success.
    AX_Diagram::OnHeaderSave(database, header);
    if (useFocs)
        header.AddAttributeValue("usefocs", 1L);
    return true;
}

bool AX_SequenceDiagram::OnHeaderLoad(wxExprDatabase& database, wxExpr& header)
{
    AX_Diagram::OnHeaderLoad(database, header);
    long focs = 0;
    // A header without the key, or with 0, turns the bars off, whatever the configuration says.
    useFocs = header.GetAttributeValue("usefocs", focs) && focs != 0;
    return true;
}
