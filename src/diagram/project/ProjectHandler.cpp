// New Project, Open Project and Save Project on the settings' paths.
#include "diagram/project/ProjectHandler.h"

#include "diagram/document/Diagram.h"
#include "diagram/document/DocumentPrompt.h"
#include "diagram/manager/DocManager.h"

#include "model/repository/ElementRepository.h"
#include "model/settings/ConfigHandler.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "model/support/RenameRecord.h"
#include "shapes/StatusLine.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

AX_ProjectHandler AX_TheProjectHandler;

namespace
{
void Tell(const wxString& message, const wxString& caption, AX_Prompt::Icon icon = AX_Prompt::Icon::Warning)
{
    AX_GetPrompt().Tell(message, caption, icon);
}

const wxString kProblem = "Problem";
const wxString kInformation = "Information";
} // namespace

AX_DocManager* AX_ProjectHandler::Manager()
{
    return dynamic_cast<AX_DocManager*>(wxDocManager::GetDocumentManager());
}

wxString AX_ProjectHandler::ProjectFolder()
{
    wxString folder = AX_TheConfigHandler.projFolder;
    AX_StripTrailingBackslash(folder);
    return folder;
}

wxString AX_ProjectHandler::ProjectFileFilter()
{
    // GTK filters are case-sensitive: projects copied from Windows may be .TPF.
    return "Tessaron Projects (*.tpf)|*.tpf;*.TPF";
}

void AX_ProjectHandler::NewProject()
{
    if (AX_DocManager* manager = Manager())
        manager->CloseAll();
    AX_SaveFileRequest request;
    request.title = "Create New Project";
    request.folder = ProjectFolder();
    request.extension = "tpf";
    request.filter = ProjectFileFilter();
    const wxString chosen = AX_AskSaveFileName(request);
    if (chosen.empty())
        return;
    const AX_ProjectLayout layout(chosen);
    if (!layout.CreateFolders())
    {
        Tell("Creating project folders failed!", kProblem);
        return;
    }
    if (!CreateRepository(layout.repository))
        Tell("You should manually create the repository.\nChoose Options from Tools-menu and tab Repository.",
             kInformation);
    AX_TheConfigHandler.projFile = layout.projectFile;
    AX_TheConfigHandler.projDir = layout.projectDir;
    AX_TheConfigHandler.sourceDir = layout.projectDir;
    AX_TheConfigHandler.repository = layout.repository;
    if (SaveProject())
        OpenProject(layout.projectFile);
    else
        Tell("Saving project file failed!", kProblem);
}

bool AX_ProjectHandler::CreateRepository(const wxString& basePath)
{
    std::unique_ptr<AX_ElementRepository> repository = AX_NewElementRepository(basePath);
    if (!repository)
    {
        Tell("Cannot create element repository.", kProblem);
        return false;
    }
    if (repository->Exists() &&
        !AX_GetPrompt().AskYesNo(
            "Element repository exists!.\nAll existing data will disappear.\nAre you sure to overwrite it?", "Warning"))
        return false;
    // Never empty a repository that another running program has open.
    const bool inUse = !AX_IsFileLockFree(basePath + ".inx") || !AX_IsFileLockFree(basePath + ".rep");
    if (inUse || !repository->Create())
    {
        Tell("Creating repository failed.", kProblem);
        return false;
    }
    Tell("Element repository created.", kInformation, AX_Prompt::Icon::Information);
    return true;
}

bool AX_ProjectHandler::OpenProject(const wxString& path)
{
    AX_DocManager* manager = Manager();
    if (manager)
        manager->CloseAll();
    wxString chosen = path;
    if (chosen.empty())
    {
        AX_SaveFileRequest request;
        request.title = "Select project";
        request.folder = ProjectFolder();
        request.extension = "tpf";
        request.filter = ProjectFileFilter();
        chosen = AX_AskOpenFileName(request);
        if (chosen.empty())
            return false;
    }
    // The working folder changes below: keep the file's path absolute.
    wxFileName file(chosen);
    file.MakeAbsolute();
    chosen = file.GetFullPath();
    AX_Project project;
    if (!file.FileExists() || !ReadProjectFile(chosen, project))
    {
        Tell("Cannot open project file!", kProblem);
        return false;
    }
    AX_TheConfigHandler.projFile = chosen;
    AX_TheConfigHandler.projDir = project.projectDir;
    AX_TheConfigHandler.sourceDir = project.sourceDir;
    AX_TheConfigHandler.repository = project.repository;
    FinishInterruptedGeneration();
    if (manager)
    {
        manager->AddToHistory(chosen);
        manager->RefreshAll();
    }
    wxLogNull quiet;
    wxSetWorkingDirectory(project.projectDir);
    return true;
}

bool AX_ProjectHandler::SaveProject()
{
    const AX_ConfigHandler& settings = AX_TheConfigHandler;
    if (settings.projFile.empty())
        return false;
    AX_Project project;
    project.name = wxFileName(settings.projFile).GetName();
    project.projectDir = settings.projDir;
    // An unset source folder is the project folder; written empty, the file
    // could not be opened again.
    project.sourceDir = settings.sourceDir.empty() ? settings.projDir : settings.sourceDir;
    project.repository = settings.repository;
    return WriteProjectFile(settings.projFile, project);
}

wxString AX_ProjectHandler::GenerationFolder()
{
    return AX_TheConfigHandler.GetSourceFolder("DesignView");
}

void AX_ProjectHandler::FinishInterruptedGeneration()
{
    const wxString folder = GenerationFolder();
    if (folder.empty())
        return;
    const AX_RecordOutcome outcome = AX_RenameRecord::Finish(std::string(folder.utf8_str()));
    if (!outcome.found)
        return;
    if (outcome.damaged)
    {
        Tell("The record of an interrupted code generation in " + folder +
                 " is damaged: its files were left as they were.\nGenerate the code again.",
             kProblem);
        return;
    }
    AX_SetStatusText(wxString::Format("An interrupted code generation was finished: %lu files replaced.",
                                      static_cast<unsigned long>(outcome.renamed)),
                     0);
    if (outcome.lost.empty())
        return;
    // A long list is cut: the box must fit on the screen.
    const size_t kShown = 10;
    wxString names;
    for (size_t i = 0; i < outcome.lost.size() && i < kShown; ++i)
        names += "\n" + folder + "/" + wxString::FromUTF8(outcome.lost[i]);
    if (outcome.lost.size() > kShown)
        names += wxString::Format("\n(%lu more)", static_cast<unsigned long>(outcome.lost.size() - kShown));
    Tell("An interrupted code generation could not give these files their new content; they keep their old one:" +
             names + "\nGenerate the code again.",
         kProblem);
}
