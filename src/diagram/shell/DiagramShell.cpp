// The installed diagram shell, or harmless defaults.
#include "diagram/shell/DiagramShell.h"

#include "diagram/clipboard/DiagramClipboard.h"

#include "model/support/Hook.h"

#include <wx/print.h>

namespace
{
// The hook starts out holding the defaults, so AX_GetDiagramShell always has a shell to
// dereference, even before the application installs one.
AX_DiagramShell s_defaults;
AX_Hook<AX_DiagramShell*> s_installed(&s_defaults);
} // namespace

AX_DiagramShell& AX_GetDiagramShell()
{
    return *s_installed.Get();
}

AX_DiagramShell* AX_SetDiagramShell(AX_DiagramShell* shell)
{
    return s_installed.Install(shell);
}

bool AX_DiagramShell::PreviewDiagram(std::unique_ptr<wxPrintout>, std::unique_ptr<wxPrintout>)
{
    // No preview without a shell; both printouts are destroyed when their unique_ptr parameters go
    // out of scope on return.
    return false;
}

AX_DiagramClipboard& AX_DiagramShell::GetClipboard()
{
    return AX_DefaultDiagramClipboard();
}

AX_DiagramClipboard& AX_DefaultDiagramClipboard()
{
    // A function-local static, built on the first call and kept for the rest of the run, so every
    // default shell hands out the same clipboard.
    static AX_DiagramClipboard clipboard;
    return clipboard;
}
