// AX_OptionsDiagramsPanel: focus use, the grid and the export settings of diagrams.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
class wxCheckBox;
struct AX_ConfigRec;

// The spacing field shows a stored spacing from 0 to 50 and 10 otherwise;
// OK takes an empty field as 10 and otherwise only a spacing from 1 to 50.
class AX_OptionsDiagramsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_OptionsDiagramsPanel);

public:
    static constexpr int kSnapId = 6007;

    AX_OptionsDiagramsPanel(wxWindow* notebook, AX_ConfigRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;
    bool CheckControls() override;
    // The spacing field is enabled exactly while snapping is checked.
    void OnSnapToGrid(wxCommandEvent& event);

private:
    wxCheckBox* m_useFocus;
    wxCheckBox* m_snap;
    AX_TextCtrl* m_spacing;
    AX_TextCtrl* m_exportExt;
    AX_TextCtrl* m_exportDir;
    AX_ConfigRec* m_record;
};
