// Sets up the shape library's drawing objects once the toolkit is running.
#include "diagram/clipboard/DiagramClipboard.h"
#include "diagram/shell/DiagramShell.h"
#include "shapelib/OglStartup.h"

#include <gtest/gtest.h>

namespace
{
class OglEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override
    {
        // The clipboard's shapes go before the library's drawing objects.
        AX_DefaultDiagramClipboard().DeleteAllShapes();
        wxOGLCleanUp();
    }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new OglEnvironment);
} // namespace
