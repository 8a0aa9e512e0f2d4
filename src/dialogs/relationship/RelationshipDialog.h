// AX_RelationshipDialog: the "Relationship" dialog of dependency, association, aggregation, composition and
// generalization lines.
#pragma once

#include "dialogs/base/Dialog.h"

class AX_RelationshipShape;

// Edits the line it is given (the caller's working copy) on OK. Associations,
// aggregations and compositions get the "Ends" and "Details" pages beside
// "General"; every other kind only "General", so OK leaves its arrowheads
// alone.
class AX_RelationshipDialog : public AX_Dialog
{
    wxDECLARE_CLASS(AX_RelationshipDialog);

public:
    AX_RelationshipDialog(wxWindow* parent, AX_RelationshipShape* line);

    // Whether lines of the relation kind have the "Ends" and "Details" pages.
    static bool HasEnds(int kind);
};
