// AX_MessageDetailsPanel: whether a message is a call or a send.
#pragma once

#include "dialogs/base/Panel.h"

class wxRadioBox;
struct AX_MessageRec;

// A stored type other than call or send selects neither and is kept unless
// the user picks one.
class AX_MessageDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_MessageDetailsPanel);

public:
    AX_MessageDetailsPanel(wxWindow* notebook, AX_MessageRec* message);

    void TransferToControls() override;
    void TransferFromControls() override;

private:
    wxRadioBox* m_type;
    AX_MessageRec* m_message;
    // Whether the shown choice stands for the stored type.
    bool m_typeShown = false;
};
