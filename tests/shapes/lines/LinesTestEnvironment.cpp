// Starts the shape library's drawing objects for the line tests (starting
// twice is harmless, so other shape tests may do the same).
#include "shapelib/shape/OglGlobals.h"

#include <gtest/gtest.h>

namespace
{
class LinesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new LinesEnvironment);
} // namespace
