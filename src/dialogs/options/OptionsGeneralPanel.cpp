// AX_OptionsGeneralPanel: layout and transfers of the General options.
#include "dialogs/options/OptionsGeneralPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/settings/ConfigRec.h"

wxIMPLEMENT_CLASS(AX_OptionsGeneralPanel, AX_Panel);

// The record is not owned and may be null. In that case both transfers do nothing and the fields
// stay empty.
AX_OptionsGeneralPanel::AX_OptionsGeneralPanel(wxWindow* notebook, AX_ConfigRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    wxWindow* userLabel = layout.MakeLabel("&User name");
    m_userName = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                                 "userName");
    wxWindow* companyLabel = layout.MakeLabel("&Company");
    m_company = new AX_TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator,
                                "company");
    // The two labels and fields form a two-row grid, so both 300-wide fields start at the same
    // column.
    layout.Grid({{userLabel, m_userName}, {companyLabel, m_company}});
    layout.Finish(m_userName);
}

void AX_OptionsGeneralPanel::TransferToControls()
{
    if (!m_record)
        return;
    // The user name and company are shown exactly as stored.
    m_userName->ChangeValue(m_record->userName);
    m_company->ChangeValue(m_record->company);
}

void AX_OptionsGeneralPanel::TransferFromControls()
{
    if (!m_record)
        return;
    // Text is stored as typed, with no trimming or check, so an empty name is accepted.
    m_record->userName = m_userName->GetValue();
    m_record->company = m_company->GetValue();
}
