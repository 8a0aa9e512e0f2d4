// AX_DiagramDetailsPanel: whether the diagram has a repository and an export file of its own.
#pragma once

#include "dialogs/base/Panel.h"

class AX_TextCtrl;
class wxCheckBox;
struct AX_DiagramRec;

// A path field is editable exactly while its "Custom" box is checked; an
// unchecked box shows the default instead: the settings' repository, and
// the record's export path as it was filled.
class AX_DiagramDetailsPanel : public AX_Panel
{
    wxDECLARE_CLASS(AX_DiagramDetailsPanel);

public:
    static constexpr int kCustomRepositoryId = 6012;
    static constexpr int kCustomExportId = 6013;

    AX_DiagramDetailsPanel(wxWindow* notebook, AX_DiagramRec* record);

    void TransferToControls() override;
    void TransferFromControls() override;
    void OnCustomCheck(wxCommandEvent& event);
    // Applies the rule above to both fields.
    void UpdateControls();

private:
    wxCheckBox* m_customRepository;
    AX_TextCtrl* m_repository;
    wxCheckBox* m_customExport;
    AX_TextCtrl* m_export;
    AX_DiagramRec* m_record;
};
