// AX_RelatGeneralPanel: a relationship's label, stereotype and documentation.
#pragma once

#include "dialogs/relationship/LineGeneralPanel.h"

class AX_RelationshipShape;

// The stereotype list is the one the line's kind registers under when it is
// read ("Dependency", "Association" or "Relationship"), so that a stereotype
// made with "new" is offered again to lines of the same kind.
class AX_RelatGeneralPanel : public AX_LineGeneralPanel
{
    wxDECLARE_CLASS(AX_RelatGeneralPanel);

public:
    AX_RelatGeneralPanel(wxWindow* notebook, AX_RelationshipShape* line);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_label;
    AX_RelationshipShape* m_relationship;
};
