// The project file: one "project" clause of six strings; and the folders of a new project.
#include "model/project/Project.h"

#include "model/clause/ExprDatabase.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <memory>

const wxString AX_ProjectFileTitle = "Tessaron Project File";
const wxString AX_ProjectFileOldTitle = "Tessaron 1.0 Project File";
const wxString AX_ProjectTopFolders[3] = {"UseCaseView", "DesignView", "ImplView"};

namespace
{
const wxString kFunctor = "project";

wxString ReadText(const wxExpr& clause, const char* key)
{
    wxString text;
    clause.GetAttributeValue(key, text);
    return text;
}

// Project files made on Windows separate folders with "\".
wxString StoredPath(wxString path)
{
    path.Replace("\\", "/");
    return path;
}
} // namespace

bool AX_Project::Read(const wxString& path)
{
    wxExprDatabase database;
    // A damaged file still yields its intact clauses; the project clause is
    // all we need from it.
    database.Read(path);
    database.BeginFind();
    const wxExpr* clause = database.FindClauseByFunctor(kFunctor);
    if (!clause)
        return false;
    const wxString title = ReadText(*clause, "title");
    if (title != AX_ProjectFileTitle && title != AX_ProjectFileOldTitle)
        return false;
    name = ReadText(*clause, "name");
    projectDir = StoredPath(ReadText(*clause, "projectDir"));
    sourceDir = StoredPath(ReadText(*clause, "sourceDir"));
    repository = StoredPath(ReadText(*clause, "repository"));
    return !name.empty() && !projectDir.empty() && !sourceDir.empty() && !repository.empty();
}

bool AX_Project::Write(const wxString& path) const
{
    auto clause = std::make_unique<wxExpr>(kFunctor);
    clause->AddAttributeValueString("title", AX_ProjectFileTitle);
    clause->AddAttributeValueString("application", "Tessaron 2.0");
    clause->AddAttributeValueString("name", name);
    clause->AddAttributeValueString("projectDir", projectDir);
    clause->AddAttributeValueString("sourceDir", sourceDir);
    clause->AddAttributeValueString("repository", repository.empty() ? wxString("?") : repository);
    wxExprDatabase database;
    database.Append(std::move(clause));
    return !path.empty() && database.WriteAtomically(path);
}

AX_ProjectLayout::AX_ProjectLayout(const wxString& chosenFile)
{
    wxFileName chosen(chosenFile);
    chosen.MakeAbsolute(); // a bare name lies in the working folder, not at the root
    name = chosen.GetName();
    projectDir = chosen.GetPath() + wxFILE_SEP_PATH + name;
    repository = projectDir + wxFILE_SEP_PATH + name;
    projectFile = repository + ".tpf";
}

bool AX_ProjectLayout::CreateFolders() const
{
    // A failure is told by the caller: no log box from here.
    wxLogNull quiet;
    if (name.empty() || !wxMkdir(projectDir))
        return false;
    for (const wxString& folder : AX_ProjectTopFolders)
    {
        if (!wxMkdir(projectDir + wxFILE_SEP_PATH + folder))
            return false;
    }
    return true;
}
