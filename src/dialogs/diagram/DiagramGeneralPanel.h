// AX_DiagramGeneralPanel: the diagram's name, hide-details switch, page size and notes.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
class wxCheckBox;
struct AX_DiagramRec;

// A stored width or height outside 1..10000 shows as 800 wide and 1100 high;
// OK refuses a typed one outside that range (read as its leading integer,
// so "abc" is 0) with a box naming the field, and the dialog stays open. The
// name names the diagram's file in its folder: OK takes no empty name and
// none with a "/".
class AX_DiagramGeneralPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_DiagramGeneralPanel);

public:
    AX_DiagramGeneralPanel(wxWindow* notebook, AX_DiagramRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;
    bool CheckControls() override;

private:
    AX_TextCtrl* m_name;
    wxCheckBox* m_hideDetails;
    AX_TextCtrl* m_width;
    AX_TextCtrl* m_height;
    AX_TextCtrl* m_notes;
    AX_DiagramRec* m_record;
};
