// Path helpers of diagram files: canonical spellings, name parts and renames that never replace.
#include "diagram/document/DiagramPaths.h"

#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
// realpath of an existing path; empty when it cannot be resolved.
wxString RealPath(const wxString& path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.utf8_str(), nullptr), &std::free);
    return resolved ? wxString::FromUTF8(resolved.get()) : wxString();
}
} // namespace

wxString AX_CanonicalPath(const wxString& path)
{
    if (path.empty())
        return path;
    wxString real = RealPath(path);
    if (!real.empty())
        return real;
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString folder = RealPath(name.GetPath());
    if (folder.empty())
        return name.GetFullPath();
    return folder == "/" ? folder + name.GetFullName() : folder + "/" + name.GetFullName();
}

bool AX_IsSamePath(const wxString& a, const wxString& b)
{
    return AX_CanonicalPath(a) == AX_CanonicalPath(b);
}

wxString AX_FileNamePart(const wxString& path)
{
    return wxFileName(path).GetName();
}

bool AX_RenameNoReplace(const wxString& from, const wxString& to)
{
    const wxScopedCharBuffer source = from.utf8_str();
    const wxScopedCharBuffer target = to.utf8_str();
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link refuses an existing target
    // just the same.
    if (::link(source, target) != 0)
        return false;
    if (::unlink(source) == 0)
        return true;
    const int error = errno;
    ::unlink(target);
    errno = error;
    return false;
}
