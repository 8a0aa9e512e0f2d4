// AX_ReverseShell: what reading source code asks of the application shell above it.
#pragma once

#include <wx/string.h>

#include <memory>

class AX_ImportProgress;

// The application installs its implementation at start-up; until then (and
// in tests that install none) the defaults stand: nothing is shown and no
// import is stopped.
class AX_ReverseShell
{
public:
    virtual ~AX_ReverseShell() = default;
    // The progress of one import of the file at path, shown once the import
    // has taken a few seconds; null shows nothing.
    virtual std::unique_ptr<AX_ImportProgress> StartImportProgress(const wxString& path);
};

// The shell in use: the installed one, or the defaults.
AX_ReverseShell& AX_GetReverseShell();
// Installs a shell (not owned; null restores the defaults). Returns the previous one.
AX_ReverseShell* AX_SetReverseShell(AX_ReverseShell* shell);
