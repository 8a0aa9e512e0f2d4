// AX_MessageGeneralPanel: a message's label and documentation.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
struct AX_MessageRec;

// Edits a record's name and documentation through the pointer it is given; with a null record both
// transfers do nothing.
class AX_MessageGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_MessageGeneralPanel);

public:
    AX_MessageGeneralPanel(wxWindow* notebook, AX_MessageRec* message);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    AX_TextCtrl* m_label;
    AX_TextCtrl* m_documentation;
    AX_MessageRec* m_message;
};
