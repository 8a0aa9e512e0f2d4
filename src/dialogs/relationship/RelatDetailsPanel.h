// AX_RelatDetailsPanel: an association's navigability and whether it is an aggregation or a composition.
#pragma once

#include "dialogs/base/Panel.h"

class AX_RelationshipShape;
class wxCheckBox;
class wxRadioBox;

// Only associations, aggregations and compositions have this page. OK
// changes the arrowheads only where the user changed the choice: the
// navigability arrow at the 'to' end, the diamond at the 'from' end.
class AX_RelatDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_RelatDetailsPanel);

public:
    AX_RelatDetailsPanel(wxWindow* notebook, AX_RelationshipShape* line);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    wxCheckBox* m_navigable;
    wxRadioBox* m_kind;
    AX_RelationshipShape* m_line;
};
