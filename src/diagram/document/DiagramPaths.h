// Path helpers of diagram files: canonical spellings, name parts and renames that never replace.
#pragma once

#include <wx/string.h>

// The one spelling of a file's path: absolute, with symbolic links, "." and
// ".." resolved and no doubled "/". A file that does not exist yet is
// resolved through its folder. Two paths name the same file when their
// canonical paths are equal.
wxString AX_CanonicalPath(const wxString& path);
bool AX_IsSamePath(const wxString& a, const wxString& b);

// The file name without folder and without its last extension
// ("/p/Order.Processing.tsc" gives "Order.Processing").
wxString AX_FileNamePart(const wxString& path);

// Moves a file to a new name that must not exist yet: false (nothing moved,
// errno set) when the target exists or the move fails.
bool AX_RenameNoReplace(const wxString& from, const wxString& to);
