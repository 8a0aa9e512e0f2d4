// The installed reverse-engineering shell, or harmless defaults.
#include "reverse/shell/ReverseShell.h"

#include "model/support/Hook.h"
#include "reverse/shell/ImportProgress.h"

namespace
{
// The defaults have static storage, so the hook holds a shell from the start.
AX_ReverseShell s_defaults;
AX_Hook<AX_ReverseShell*> s_installed(&s_defaults);
} // namespace

// Null here means no progress is shown and no import is ever stopped.
std::unique_ptr<AX_ImportProgress> AX_ReverseShell::StartImportProgress(const wxString& /*path*/)
{
    return nullptr;
}

AX_ReverseShell& AX_GetReverseShell()
{
    return *s_installed.Get();
}

AX_ReverseShell* AX_SetReverseShell(AX_ReverseShell* shell)
{
    // The previous shell is returned so a caller can put it back.
    return s_installed.Install(shell);
}
