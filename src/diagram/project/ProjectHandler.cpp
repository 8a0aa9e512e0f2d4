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

#include <wx/arrstr.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

AX_ProjectHandler AX_TheProjectHandler;

namespace
{
void Tell(const wxString& message, const wxString& caption, AX_Prompt::Icon icon = AX_Prompt::Icon::Warning)
{
    AX_GetPrompt().Tell(message, caption, icon);
}

const wxString kProblem = "Problem";
const wxString kInformation = "Information";

// One name a line; a long list is cut: the box must fit on the screen.
// unlisted counts names that are not in the list.
wxString NameList(const std::vector<wxString>& names, size_t unlisted = 0)
{
    const size_t kShown = 10;
    wxString text;
    for (size_t i = 0; i < names.size() && i < kShown; ++i)
        text += "\n" + names[i];
    const size_t more = names.size() > kShown ? names.size() - kShown + unlisted : unlisted;
    if (more > 0)
        text += wxString::Format("\n(%lu more)", static_cast<unsigned long>(more));
    return text;
}

const wxString kDamaged = " is damaged: its files were left as they were.";

// The paths of targets (relative to folder), one a line, as NameList cuts them.
wxString TargetList(const wxString& folder, const std::vector<std::string>& targets, size_t unlisted)
{
    std::vector<wxString> names;
    for (const std::string& target : targets)
        names.push_back(folder + "/" + wxString::FromUTF8(target));
    return NameList(names, unlisted);
}

// The box of targets that keep their old content.
wxString LostText(const wxString& folder, const std::vector<std::string>& lost, size_t unlisted)
{
    return "An interrupted code generation could not give these files their new content; they keep their old one:" +
           TargetList(folder, lost, unlisted) + "\nGenerate the code again.";
}

// The box of targets changed since their run began, whose new content is
// gone: what they hold is not known (most often the new content with the
// user's edit), so nothing is said of it, nor bidden.
wxString ChangedText(const wxString& folder, const std::vector<std::string>& changed, size_t unlisted)
{
    return "These files were changed after an interrupted code generation began; each was left as it is:" +
           TargetList(folder, changed, unlisted);
}

// The system's reason for error as it goes in brackets within a sentence:
// without its own final period.
wxString ReasonInBrackets(int error)
{
    wxString reason = AX_FileErrorText(error);
    if (reason.EndsWith("."))
        reason.RemoveLast();
    return "(" + reason + ")";
}

// Why an entry of a record's name was left where it is. A record of this
// user's that could not be removed (immutable, its folder not writable) is
// one no start removes: the user must. Another user's file is told as a
// record only when it reads as one.
wxString LeftRecordText(const wxString& path, const AX_LeftRecord& record)
{
    if (record.others)
        return path + " is another user's record: it was left to that user's next start.";
    if (record.unreadable)
        return path + " is another user's file that could not be read " + ReasonInBrackets(record.error) +
               ": it was left as it is.";
    switch (record.error)
    {
    case ELOOP: return path + " is a symbolic link, not a record: it was neither followed nor removed.";
    case EISDIR: return path + " is no record file: it was left as it is.";
    case EBADMSG: return path + " is not a record of Tessaron: it was left as it is.";
    default: return path + " could not be removed " + ReasonInBrackets(record.error) + ": remove it by hand.";
    }
}

// An entry left where it is, with what its record could not do.
wxString LeftEntryText(const wxString& folder, const AX_LeftRecord& record)
{
    const wxString path = folder + "/" + wxString::FromUTF8(record.name);
    wxString text = LeftRecordText(path, record);
    if (record.damaged)
        text += "\nThe record" + kDamaged;
    if (!record.lost.empty())
        text += "\n" + LostText(folder, record.lost, record.lostUnlisted);
    if (!record.changed.empty())
        text += "\n" + ChangedText(folder, record.changed, record.changedUnlisted);
    return text;
}

// The tag of a folder in the memory of told entries: its device and inode,
// the same whatever path names it; empty when it is gone.
wxString FolderTag(const wxString& folder)
{
    struct stat info
    {};
    if (::stat(folder.utf8_str(), &info) != 0)
        return wxString();
    return wxString::Format("%llu:%llu/", static_cast<unsigned long long>(info.st_dev),
                            static_cast<unsigned long long>(info.st_ino));
}

// The entries of left (in folder) that are told for the first time. The
// settings file remembers each entry told as its folder's tag and its
// identity; the previous release remembered the identity alone, which is
// honoured and then replaced. When left names every entry of the folder
// (whole), the folder's memory becomes just these: an entry that went is
// forgotten. The lists of other folders stay: a folder's device and inode
// cannot tell whether it is gone for good or only not in use now (another
// project's source folder).
std::vector<const AX_LeftRecord*> FirstTellings(const wxString& folder, const std::vector<AX_LeftRecord>& left,
                                                bool whole)
{
    const wxString kKey = "/InterruptedGeneration/told";
    const wxString tag = FolderTag(folder);
    const std::unique_ptr<wxFileConfig> store = AX_OpenSettingsStore();
    const wxString before = store->Read(kKey, wxString());
    const wxArrayString told = wxSplit(before, ';');
    const std::set<wxString> remembered(told.begin(), told.end());
    std::set<wxString> current; // identities of left, each once
    std::vector<const AX_LeftRecord*> first;
    for (const AX_LeftRecord& record : left)
    {
        const wxString identity = wxString::FromUTF8(record.identity);
        if (!current.insert(identity).second)
            continue; // merged from two finishes of the folder
        if (remembered.count(identity) == 0 && (tag.empty() || remembered.count(tag + identity) == 0))
            first.push_back(&record);
    }
    if (tag.empty())
        return first; // its entries are gone: nothing to remember
    // Each of left goes in below, tagged (once, and no more untagged); the
    // rest of the folder's, when left is whole, went from the disk.
    wxArrayString kept;
    for (const wxString& item : told)
    {
        const bool ours = item.StartsWith(tag);
        if (!item.empty() && !(ours && whole) && current.count(ours ? item.Mid(tag.length()) : item) == 0)
            kept.push_back(item);
    }
    for (const wxString& identity : current)
        kept.push_back(tag + identity);
    const wxString after = wxJoin(kept, ';');
    if (after != before)
        store->Write(kKey, after);
    return first;
}

// The canonical path of path; empty when it cannot be had.
std::string RealPath(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Whether the canonical path real is root or lies below it.
bool IsAtOrBelow(const std::string& real, const std::string& root)
{
    return real == root || root == "/" || real.compare(0, root.size() + 1, root + "/") == 0;
}

// Adds to found the real folder of the source folder of the package at
// location (relative to the project folder), and of each package below it,
// that lies outside root (the canonical generation folder): a package whose
// source folder passes a link to a folder elsewhere. inside tells that the
// source folder of the package above passes no link out of root, so that
// one plain folder below it needs no look at its real path. The packages
// are the project folder's visible subfolders, as the project tree shows
// them: a link among them is not followed, so no cycle makes the walk
// endless; and below a package without a source folder none is looked for.
void AddPackagesElsewhere(const std::filesystem::path& project, const std::string& location, bool inside,
                          const std::string& root, std::set<std::string>& found)
{
    const std::string source = AX_TheConfigHandler.GetSourceFolder(wxString::FromUTF8(location)).utf8_string();
    struct stat info
    {};
    if (::lstat(source.c_str(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode)))
        return;
    if (S_ISLNK(info.st_mode) || !inside)
    {
        const std::string real = RealPath(source);
        if (real.empty())
            return;
        inside = IsAtOrBelow(real, root);
        if (!inside)
            found.insert(real);
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entry(project / location, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        std::error_code typeError; // the types come with the folder's listing where it gives them
        if (name[0] != '.' && !entry->is_symlink(typeError) && entry->is_directory(typeError))
            AddPackagesElsewhere(project, location.empty() ? name : location + "/" + name, inside, root, found);
    }
}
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
    const std::string path(folder.utf8_str());
    // A save into the folder may have finished a run before (the project
    // file's, at start-up): its outcome is told here too.
    AX_RenameRecord::FinishUntold(path);
    ReportInterruptedGeneration(folder, AX_RenameRecord::TakeUntold(path));
    // A package's folder there may be a link to a folder elsewhere, where
    // generation keeps the record of the files it writes through the link.
    const std::string root = RealPath(path);
    std::set<std::string> elsewhere;
    if (!root.empty() && !AX_TheConfigHandler.projDir.empty())
        AddPackagesElsewhere(AX_TheConfigHandler.projDir.utf8_string(), std::string(), true, root, elsewhere);
    for (const std::string& linked : elsewhere)
        AX_RenameRecord::FinishUntold(linked);
    // Saves into other folders (a class's own source file's) finished
    // records there, and so did the finish of those packages: what they did
    // is told too.
    for (const auto& [other, outcome] : AX_RenameRecord::TakeAllUntold())
        ReportInterruptedGeneration(wxString::FromUTF8(other), outcome);
}

void AX_ProjectHandler::ReportInterruptedGeneration(const wxString& folder, const AX_RecordOutcome& outcome)
{
    // An entry that stays where it is (not removable, or no record) is told
    // once, not at every start and every generation, and so is what its
    // record could not do; every other outcome is told as it comes.
    // However many they are, the box names a few and counts the rest.
    std::vector<wxString> left;
    for (const AX_LeftRecord* record : FirstTellings(folder, outcome.left, outcome.unfinished == 0))
        left.push_back(LeftEntryText(folder, *record));
    if (!left.empty())
        Tell("Tessaron found files in " + folder +
                 " named like the record of an interrupted code generation:" + NameList(left),
             kProblem);
    if (outcome.unfinished != 0)
        Tell("An interrupted code generation in " + folder + " could not be finished " +
                 ReasonInBrackets(outcome.unfinished) +
                 ": its files may be mixed.\nIt is tried again at the next start and Generate code.",
             kProblem);
    if (!outcome.found)
        return;
    if (outcome.damaged)
        Tell("The record of an interrupted code generation in " + folder + kDamaged + "\nGenerate the code again.",
             kProblem);
    if (outcome.damaged && outcome.renamed == 0 && outcome.keptBeside.empty() && outcome.lost.empty() &&
        outcome.changed.empty())
        return;
    AX_SetStatusText(wxString::Format("An interrupted code generation was finished: %lu files replaced.",
                                      static_cast<unsigned long>(outcome.renamed)),
                     0);
    if (!outcome.keptBeside.empty())
    {
        std::vector<wxString> names;
        for (const auto& [target, kept] : outcome.keptBeside)
            names.push_back(folder + "/" + wxString::FromUTF8(target) + "\n   new: " + folder + "/" +
                            wxString::FromUTF8(kept));
        Tell("These files were changed after an interrupted code generation began; each keeps its content, and its "
             "generated content was put beside it:" +
                 NameList(names),
             kProblem);
    }
    if (!outcome.lost.empty())
        Tell(LostText(folder, outcome.lost, outcome.lostUnlisted), kProblem);
    if (!outcome.changed.empty())
        Tell(ChangedText(folder, outcome.changed, outcome.changedUnlisted), kProblem);
}
