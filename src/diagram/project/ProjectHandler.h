// AX_ProjectHandler: the commands New Project, Open Project and the saving of the open project's file.
#pragma once

#include "model/project/Project.h"
#include "model/support/RenameRecord.h"

#include <wx/string.h>

class AX_DocManager;

// Holds no data: the open project's paths live in the settings
// (AX_TheConfigHandler). Every question and message goes through the prompt.
// The document manager is the running one (wxDocManager's), when it is an
// AX_DocManager; without one the documents, history and tree are left alone.
class AX_ProjectHandler
{
public:
    virtual ~AX_ProjectHandler() = default;

    // Closes every document, asks for the new project's file and creates the
    // project folder with its top folders, the repository and the project
    // file, then opens it. A project folder that exists already is never
    // touched ("Creating project folders failed!").
    virtual void NewProject();
    // Closes every document, then opens the project file at path (asked for
    // when empty). False when cancelled (nothing shown) or when the file is
    // missing or no project file ("Cannot open project file!"); the settings
    // then keep the previous project.
    virtual bool OpenProject(const wxString& path);
    // Writes the settings' project to their "projFile"; false when there is
    // none or it cannot be written (the old file stays).
    virtual bool SaveProject();

    virtual bool ReadProjectFile(const wxString& path, AX_Project& project) { return project.Read(path); }
    virtual bool WriteProjectFile(const wxString& path, const AX_Project& project) { return project.Write(path); }

    // The filter of the project file dialogs.
    static wxString ProjectFileFilter();
    // The project's source folder, where generation keeps the record of its
    // renames; empty when no project sets one.
    static wxString GenerationFolder();
    // Finishes the renames of a generation into the source folder that ended
    // between them (a crash), there and in the real folder of each package
    // folder of it that is a link to a folder elsewhere (where the run kept
    // the record of the files it wrote through the link; the packages are
    // the project folder's visible subfolders, walked never through a link
    // and not below a package without a source folder), and tells what this
    // or an earlier save into the folder finished: the status line tells how many files were
    // replaced, a box names the files whose new content was gone and those
    // changed since the run began (whose new content went beside them), a
    // box tells a damaged record and a finish that failed part way (out of
    // memory); a record that stays (not removable, another user's), with
    // what it could not do, or an entry of a record's name that is none is
    // told once however many there are (a box names ten and counts the
    // others; the settings remember the entries told, by folder, and a
    // folder's list becomes what is still in it whenever that folder is
    // told of), and everything else whatever was told before; what
    // saves finished in other folders is told as well. Runs at program
    // start, when a project opens and before a generation.
    static void FinishInterruptedGeneration();
    // Tells the outcome of finishing the records in folder, as above.
    static void ReportInterruptedGeneration(const wxString& folder, const AX_RecordOutcome& outcome);

protected:
    // Makes the repository of a new project; true when it was created. Every
    // outcome is told to the user as it happens.
    virtual bool CreateRepository(const wxString& basePath);

private:
    static AX_DocManager* Manager();
    // The settings' "projFolder" without a trailing separator.
    static wxString ProjectFolder();
};

extern AX_ProjectHandler AX_TheProjectHandler;
