// The toolkit's settings store: kept in memory only where no session bus can hold it.
#include "app/ToolkitSettings.h"

#include <gtest/gtest.h>

// Without a session bus and without dbus-launch, every file dialog printed
// "failed to commit changes to dconf" warnings on the standard error.
TEST(ToolkitSettingsTest, MemoryOnlyWhereNoBusCanHoldThem)
{
    struct Case
    {
        const char* backend;
        const char* bus;
        bool launcher;
        bool memory;
    };
    const Case cases[] = {
        {"", "", false, true},
        {"dconf", "", false, false},
        {"", "unix:path=/run/user/1000/bus", false, false},
        {"", "", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AX_ToolkitSettingsNeedMemory(c.backend, c.bus, c.launcher), c.memory)
            << c.backend << "|" << c.bus << "|" << c.launcher;
}
