// The installed diagram shell, or harmless defaults.
#include "diagram/shell/DiagramShell.h"

#include "diagram/clipboard/DiagramClipboard.h"

#include <wx/print.h>

#include <utility>

namespace
{
AX_DiagramShell s_defaults;
AX_DiagramShell* s_installed = nullptr;
} // namespace

AX_DiagramShell& AX_GetDiagramShell()
{
    return s_installed ? *s_installed : s_defaults;
}

AX_DiagramShell* AX_SetDiagramShell(AX_DiagramShell* shell)
{
    return std::exchange(s_installed, shell);
}

bool AX_DiagramShell::PreviewDiagram(std::unique_ptr<wxPrintout>, std::unique_ptr<wxPrintout>)
{
    return false;
}

AX_DiagramClipboard& AX_DiagramShell::GetClipboard()
{
    return AX_DefaultDiagramClipboard();
}

AX_DiagramClipboard& AX_DefaultDiagramClipboard()
{
    static AX_DiagramClipboard clipboard;
    return clipboard;
}
