// Sets up the shape library's drawing objects once the toolkit is running.
#include "shapelib/OglGlobals.h"

#include <gtest/gtest.h>

#include <wx/debug.h>

namespace
{
class OglEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        wxOGLInitialize();
        // A failed wx assertion fails the test instead of waiting on a dialog.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << file << ":" << line << " " << func << ": " << cond << " " << msg;
        });
    }
    void TearDown() override { wxOGLCleanUp(); }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new OglEnvironment);
} // namespace
