// AX_Project: the record of a project file, its reading and writing, and the folders of a new project.
#pragma once

#include <wx/string.h>

// The texts of a project file. Paths use "/"; all empty when constructed.
struct AX_Project
{
    wxString name;
    wxString projectDir;
    wxString sourceDir;
    wxString repository; // the repository files' base path

    // Reads the first "project" clause of the file at path. False, with the
    // record unchanged, when the file cannot be read, has no such clause or
    // its title is not one of ours; false, with the four texts taken, when any
    // of them is empty. Stored paths may use "\" or "/" as separators.
    bool Read(const wxString& path);
    // Writes the one "project" clause (an empty repository is written as "?")
    // through the atomic replace; false, with the old file kept, on failure.
    bool Write(const wxString& path) const;
};

// The title written into project files, and the older one still read.
extern const wxString AX_ProjectFileTitle;
extern const wxString AX_ProjectFileOldTitle;

// The place of every part of a new project chosen as the file folder/name.tpf:
// the project folder is folder/name and holds the three top folders, the
// repository files (base path folder/name/name) and the project file.
struct AX_ProjectLayout
{
    explicit AX_ProjectLayout(const wxString& chosenFile);

    wxString projectDir;
    wxString repository;
    wxString projectFile;
    wxString name;

    // Creates the project folder, which must not exist yet, and the three top
    // folders in it. False at the first folder that cannot be created (what
    // was made stays).
    bool CreateFolders() const;
};

// The top folders of every project, in the order they are made.
extern const wxString AX_ProjectTopFolders[3];
