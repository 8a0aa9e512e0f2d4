// Where the help book lies: the settings' installation folder, beside the program, or the installed data folder.
#pragma once

#include <wx/string.h>

// The file name of the help book.
extern const char* const AX_HelpBookName;

// The first help book found: in instDir when it is set, then beside the
// running program, then in the installed data folder. Empty when none is there.
wxString AX_FindHelpBook(const wxString& instDir);

// The text that tells the user the book is missing and where to install it.
wxString AX_MissingHelpBookText();
