// The installed shell services, or harmless defaults.
#include "shapes/shell/ShellServices.h"

#include "model/support/Hook.h"

namespace
{
AX_ShellServices s_defaults;
AX_Hook<AX_ShellServices*> s_installed(&s_defaults);
} // namespace

AX_ShellServices& AX_GetShellServices()
{
    return *s_installed.Get();
}

AX_ShellServices* AX_SetShellServices(AX_ShellServices* services)
{
    return s_installed.Install(services);
}
