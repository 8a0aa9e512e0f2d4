// AX_OptionsProjectPanel: the project folders and the element repository, with the button that creates it.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
class wxStaticText;
struct AX_ConfigRec;

class AX_OptionsProjectPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_OptionsProjectPanel);

public:
    static constexpr int kCreateId = 6006;

    AX_OptionsProjectPanel(wxWindow* notebook, AX_ConfigRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;
    // Creates empty repository files at the path in the field now (not
    // undone by Cancel), after a confirmation and, over existing files, a
    // second one. The record is left as it is.
    void OnCreateRepository(wxCommandEvent& event);

private:
    AX_TextCtrl* m_projFolder;
    wxStaticText* m_currentProject;
    AX_TextCtrl* m_projDir;
    AX_TextCtrl* m_sourceDir;
    AX_TextCtrl* m_repository;
    AX_ConfigRec* m_record;
};
