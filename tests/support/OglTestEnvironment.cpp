// Sets up the shape library's drawing objects once the toolkit runs, for the shape library's and the shapes' tests.
#include "shapelib/OglStartup.h"

#include <gtest/gtest.h>

namespace
{
class OglEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wxOGLInitialize(); }
    void TearDown() override { wxOGLCleanUp(); }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new OglEnvironment);
} // namespace
