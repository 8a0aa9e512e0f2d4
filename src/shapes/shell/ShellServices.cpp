// The installed shell services, or harmless defaults.
#include "shapes/shell/ShellServices.h"

#include <utility>

namespace
{
AX_ShellServices s_defaults;
AX_ShellServices* s_installed = nullptr;
} // namespace

AX_ShellServices& AX_GetShellServices()
{
    return s_installed ? *s_installed : s_defaults;
}

AX_ShellServices* AX_SetShellServices(AX_ShellServices* services)
{
    return std::exchange(s_installed, services);
}
