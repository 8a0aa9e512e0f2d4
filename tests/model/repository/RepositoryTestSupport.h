// Shared set-up of the repository tests: a fresh repository, a scripted prompt, element builders.
#pragma once

#include "model/repository/ElementRepository.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "support/TempDir.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// While one lives, every file of the test program shows the same times, as
// on a file system whose clock is too coarse to tell two writes apart
// (RepositoryFaultsTest.cpp bends fstat).
class CoarseClock
{
public:
    CoarseClock();
    ~CoarseClock();
    CoarseClock(const CoarseClock&) = delete;
    CoarseClock& operator=(const CoarseClock&) = delete;
};

// Runs change in a child process, as another Tessaron sharing the project would.
inline void InAnotherProcess(const std::function<bool()>& change)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(change() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

inline AX_MetaElement MakeElement(int32_t kind, const std::string& name, const std::string& location,
                                  const std::array<std::string, 6>& texts = {})
{
    AX_MetaElement element;
    element.kindCode = kind;
    element.name = name;
    element.location = location;
    element.SetTexts(texts);
    return element;
}

// A new, empty repository in a temporary folder; questions are answered No.
class RepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AX_SetLockRetryDelay(std::chrono::milliseconds(1));
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
    }
    void TearDown() override { AX_SetLockRetryDelay(std::chrono::milliseconds(1000)); }

    // Stores the element as new and returns its id (0 on failure).
    int32_t Store(AX_MetaElement element)
    {
        element.elementId = 0;
        return AX_ElementRepository::WriteMetaElement(base, element) ? element.elementId : 0;
    }
    AX_MetaElement Load(int32_t id, bool* ok = nullptr)
    {
        AX_MetaElement element;
        element.elementId = id;
        const bool read = AX_ElementRepository::ReadMetaElement(base, element);
        if (ok)
            *ok = read;
        return element;
    }
    std::string Index() const { return ReadFileBytes(inx); }
    std::string Data() const { return ReadFileBytes(rep); }

    TempDir dir;
    std::string inx = dir.File("model.inx");
    std::string rep = dir.File("model.rep");
    wxString base = wxString::FromUTF8(dir.File("model"));
    TestPrompt prompt{false};
    AX_ScopedPrompt scopedPrompt{prompt};
};
