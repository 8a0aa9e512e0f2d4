// The one routine that replaces a file atomically: temporary file beside the real target, then rename.
#pragma once

#include <wx/string.h>

#include <cstdio>
#include <functional>
#include <string>

// Writes the content of an open file; false when any write failed.
using AX_FileWriter = std::function<bool(FILE* file)>;

// Replaces the file at path with what write puts into a fresh temporary file,
// or creates it. A symbolic link (or a chain of them) is followed: the file it
// names is replaced and the link stays. The temporary file is made in the
// target's folder and named ".NAME.tessaron-save-XXXXXX"; it gets the old
// file's mode (and its owner and group where the process may set them; a new
// file gets 0666 less the umask), is flushed to disk and then renamed over the
// target. Leftovers of earlier saves of the same target that were killed part
// way are removed first; a temporary file of a save still running is kept (it
// holds a lock).
// Returns false, with the target untouched and no temporary file left, when
// the temporary file cannot be made or any write, flush or close fails.
bool AX_ReplaceFile(const wxString& path, const AX_FileWriter& write);

// The prefix of the temporary files of saves of target (a path without
// links): its folder, "/.", its name and ".tessaron-save-".
std::string AX_ReplaceFilePrefix(const std::string& target);
