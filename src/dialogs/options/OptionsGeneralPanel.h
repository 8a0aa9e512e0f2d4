// AX_OptionsGeneralPanel: the user's name and company.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
struct AX_ConfigRec;

// Copies the user name and company between the record and two fields. It has no CheckControls, so
// OK accepts any text.
class AX_OptionsGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_OptionsGeneralPanel);

public:
    AX_OptionsGeneralPanel(wxWindow* notebook, AX_ConfigRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_userName;
    AX_TextCtrl* m_company;
    // Shared with the other option pages and not owned. It may be null.
    AX_ConfigRec* m_record;
};
