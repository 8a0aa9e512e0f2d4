// AX_DiagramDetailsPanel: layout, enabling rule and transfers of the diagram's Details page.
#include "dialogs/diagram/DiagramDetailsPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "diagram/document/DiagramRec.h"
#include "model/settings/ConfigHandler.h"

#include <wx/checkbox.h>

// Shows two rows, each a check box beside a path field, for a diagram record. Each path field is
// enabled only while its box is checked. Both boxes share OnCustomCheck, which reruns
// UpdateControls. TransferToControls fills boxes and fields from the record and then applies the
// same rule, and TransferFromControls writes the flags and paths back. A null record makes both
// transfers return at once, and the constructor then leaves both fields enabled.
wxIMPLEMENT_CLASS(AX_DiagramDetailsPanel, AX_Panel);

AX_DiagramDetailsPanel::AX_DiagramDetailsPanel(wxWindow* notebook, AX_DiagramRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    m_customRepository = new wxCheckBox(this, kCustomRepositoryId, "Custom &repository");
    m_repository = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1));
    m_customExport = new wxCheckBox(this, kCustomExportId, "Custom &export file");
    m_export = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(280, -1));
    layout.Grid({{m_customRepository, m_repository}, {m_customExport, m_export}});
    layout.Finish(m_repository);
    Bind(wxEVT_CHECKBOX, &AX_DiagramDetailsPanel::OnCustomCheck, this, kCustomRepositoryId);
    Bind(wxEVT_CHECKBOX, &AX_DiagramDetailsPanel::OnCustomCheck, this, kCustomExportId);
    // Until the first transfer, the enabling comes straight from the record's flags.
    // TransferToControls later sets the boxes and reapplies the rule through UpdateControls.
    if (m_record)
    {
        m_repository->Enable(!m_record->useDefaultRepository);
        m_export->Enable(!m_record->useDefaultExport);
    }
}

void AX_DiagramDetailsPanel::OnCustomCheck(wxCommandEvent&)
{
    UpdateControls();
}

void AX_DiagramDetailsPanel::UpdateControls()
{
    // Unchecking the repository box replaces any typed path with the settings' repository, so the
    // typed text is lost rather than hidden.
    if (!m_customRepository->GetValue())
        m_repository->ChangeValue(AX_TheConfigHandler.repository);
    m_repository->Enable(m_customRepository->GetValue());
    // With a null record an unchecked export box leaves the field's text as it is and only
    // disables it.
    if (!m_customExport->GetValue() && m_record)
        m_export->ChangeValue(m_record->exportPath);
    m_export->Enable(m_customExport->GetValue());
}

void AX_DiagramDetailsPanel::TransferToControls()
{
    if (!m_record)
        return;
    m_customRepository->SetValue(!m_record->useDefaultRepository);
    m_repository->ChangeValue(m_record->repositoryPath);
    m_customExport->SetValue(!m_record->useDefaultExport);
    m_export->ChangeValue(m_record->exportPath);
    // This runs after the fields are filled, so an unchecked repository box shows the settings'
    // repository instead of the stored path.
    UpdateControls();
}

void AX_DiagramDetailsPanel::TransferFromControls()
{
    if (!m_record)
        return;
    const bool customRepository = m_customRepository->GetValue();
    m_record->useDefaultRepository = !customRepository;
    // An unchecked box stores the settings' repository as the path, never the field's text.
    m_record->repositoryPath = customRepository ? m_repository->GetValue() : AX_TheConfigHandler.repository;
    m_record->useDefaultExport = !m_customExport->GetValue();
    // Unchecked, the stored export path stays as it was, which is what UpdateControls showed in
    // the field.
    if (m_customExport->GetValue())
        m_record->exportPath = m_export->GetValue();
}
