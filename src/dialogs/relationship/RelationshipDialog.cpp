// AX_RelationshipDialog: the pages a relationship's kind gets, on one notebook.
#include "dialogs/relationship/RelationshipDialog.h"

#include "dialogs/relationship/RelatDetailsPanel.h"
#include "dialogs/relationship/RelatEndsPanel.h"
#include "dialogs/relationship/RelatGeneralPanel.h"

#include "model/kinds/ElementKinds.h"
#include "shapes/lines/RelationshipShape.h"

#include <wx/notebook.h>

// Registers the class with the wxWidgets run-time type system as derived from AX_Dialog; this lets
// wxDynamicCast and IsKindOf recognise the dialog.
wxIMPLEMENT_CLASS(AX_RelationshipDialog, AX_Dialog);

AX_RelationshipDialog::AX_RelationshipDialog(wxWindow* parent, AX_RelationshipShape* line)
    : AX_Dialog(parent, wxID_ANY, "Relationship")
{
    // The notebook must exist before any page is made, because each page is created with
    // GetNotebook() as its parent.
    CreateNotebook(1005, wxSize(340, 340));
    // "General" is added even when line is null, and that panel then receives the null pointer.
    AddPage(new AX_RelatGeneralPanel(GetNotebook(), line), "General");
    // The null check comes first, so a null line gets only "General" and the relation kind is
    // never read from it.
    if (line && HasEnds(line->GetRelationKind()))
    {
        AddPage(new AX_RelatEndsPanel(GetNotebook(), line), "Ends");
        AddPage(new AX_RelatDetailsPanel(GetNotebook(), line), "Details");
    }
    FinishLayout(wxSize(400, 400));
}

bool AX_RelationshipDialog::HasEnds(int kind)
{
    // Only these three kinds return true; every other value, including one not listed here, gets
    // "General" alone.
    return kind == AX_RelationAssociation || kind == AX_RelationAggregation || kind == AX_RelationComposition;
}
