// AX_OptionsProjectPanel: layout, transfers and repository creation of the Project options.
#include "dialogs/options/OptionsProjectPanel.h"

#include "dialogs/base/PageLayout.h"
#include "dialogs/base/TextCtrl.h"

#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigRec.h"
#include "model/support/Prompt.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(AX_OptionsProjectPanel, AX_Panel);

namespace
{
// Every path field on the page is a single-line field 300 wide, named after the record field it
// edits.
AX_TextCtrl* NewPathText(wxWindow* page, const char* name)
{
    return new AX_TextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, name);
}

} // namespace

AX_OptionsProjectPanel::AX_OptionsProjectPanel(wxWindow* notebook, AX_ConfigRec* record)
    : AX_Panel(notebook), m_record(record)
{
    AX_PageLayout layout(this);
    layout.Label("Projects &base directory");
    m_projFolder = NewPathText(this, "projFolder");
    layout.Add(m_projFolder);
    layout.Add(new wxStaticLine(this), true);
    layout.Gap(5);
    // The returned label is kept so TransferToControls can replace its text with "Project : " and
    // the project's name.
    m_currentProject = layout.Label("Current project : ");
    layout.Gap(10);
    layout.Label("&Project root directory");
    m_projDir = NewPathText(this, "projDir");
    layout.Add(m_projDir);
    layout.Label("&Source root directory");
    m_sourceDir = NewPathText(this, "sourceDir");
    layout.Add(m_sourceDir);
    layout.Gap(10);
    layout.Label("Element &repository");
    m_repository = NewPathText(this, "repository");
    auto* create = new wxButton(this, kCreateId, "create");
    layout.Row({m_repository, create});
    layout.Finish(m_projDir);
    // The handler is bound by kCreateId, the id given to the "create" button just above.
    Bind(wxEVT_BUTTON, &AX_OptionsProjectPanel::OnCreateRepository, this, kCreateId);
}

void AX_OptionsProjectPanel::TransferToControls()
{
    if (!m_record)
        return;
    m_projFolder->ChangeValue(m_record->projFolder);
    // GetName drops the directory and the extension, so "/work/demo.prj" shows as "demo". An empty
    // projFile leaves only "Project : ".
    const wxString project = m_record->projFile.empty() ? wxString() : wxFileName(m_record->projFile).GetName();
    m_currentProject->SetLabel("Project : " + project);
    m_projDir->ChangeValue(m_record->projDir);
    m_sourceDir->ChangeValue(m_record->sourceDir);
    m_repository->ChangeValue(m_record->repository);
}

// projFile is only displayed, never written back. The repository field is stored untrimmed, even
// though the create button trims it.
void AX_OptionsProjectPanel::TransferFromControls()
{
    if (!m_record)
        return;
    m_record->projFolder = m_projFolder->GetValue();
    m_record->projDir = m_projDir->GetValue();
    m_record->sourceDir = m_sourceDir->GetValue();
    m_record->repository = m_repository->GetValue();
}

void AX_OptionsProjectPanel::OnCreateRepository(wxCommandEvent&)
{
    AX_Prompt& prompt = AX_GetPrompt();
    // Answering No to the first question returns before anything is read or created.
    if (!prompt.AskYesNo("Ready to create element repository.\nDo not create unless you want to reset it.\nContinue?",
                         "Confirmation"))
        return;
    // Blanks at both ends are stripped for this use only. A blank-only field becomes empty and
    // fails without asking the factory.
    const wxString path = m_repository->GetValue().Strip(wxString::both);
    wxLogNull quiet; // the user gets our messages, not the library's
    // The repository object is owned here and released at each return below. A null result, from
    // the factory or from an empty path, goes to the single failure message.
    std::unique_ptr<AX_ElementRepository> repository = path.empty() ? nullptr : AX_NewElementRepository(path);
    if (!repository)
    {
        AX_TellProblem("Cannot create element repository.");
        return;
    }
    // The second question is asked only when files are already there; No returns without touching
    // them.
    if (repository->Exists() &&
        !prompt.AskYesNo(
            "Element repository exists!.\nAll existing data will disappear.\nAre you sure to overwrite it?", "Warning"))
        return;
    // Whether Create succeeds decides which message appears. The record is not changed either way.
    if (repository->Create())
        prompt.Tell("Element repository created.", "Information", AX_Prompt::Icon::Information);
    else
        AX_TellProblem("Creating repository failed.");
}
