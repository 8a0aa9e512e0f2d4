// Finding the help book among the folders a build or an installation puts it in.
#include "app/help/HelpBook.h"

#include "app/Version.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

// The file name alone; AX_FindHelpBook joins it to each folder, and AX_MissingHelpBookText names
// it to the user.
const char* const AX_HelpBookName = "Tessaron.htb";

wxString AX_FindHelpBook(const wxString& instDir)
{
    // The folders in the order they are searched: the caller's instDir, then the running program's
    // folder, then the data folder fixed at build time.
    const wxString folders[] = {
        instDir,
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(),
        TESSARON_DATA_DIR,
    };
    for (const wxString& folder : folders)
    {
        // An empty folder would turn the path into one at the root of the file system, so it is
        // skipped.
        if (folder.empty())
            continue;
        const wxString book = folder + "/" + AX_HelpBookName;
        if (wxFileName::FileExists(book))
            return book;
    }
    return wxString();
}

wxString AX_MissingHelpBookText()
{
    return wxString::Format("The help book %s is missing.\nInstall Tessaron's help book into %s or beside the "
                            "program.",
                            AX_HelpBookName, TESSARON_DATA_DIR);
}
