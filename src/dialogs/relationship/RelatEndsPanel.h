// AX_RelatEndsPanel: the multiplicity, role and visibility of both ends of a relationship.
#pragma once

#include "dialogs/base/Panel.h"
#include "dialogs/relationship/RelatEndGroup.h"

class AX_RelationshipShape;

// "From-end" is the line's source end, "To-end" its target end; texts are
// stored as typed.
class AX_RelatEndsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_RelatEndsPanel);

public:
    AX_RelatEndsPanel(wxWindow* notebook, AX_RelationshipShape* line);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_RelationshipShape* m_line;
    AX_RelatEndGroup m_from;
    AX_RelatEndGroup m_to;
};
