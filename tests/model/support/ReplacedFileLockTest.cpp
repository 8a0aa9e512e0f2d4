// The lock of files that saves replace: it outlives the replacement, keeps out every other opener and is cleared away.
#include "model/support/ReplacedFileLock.h"

#include "model/support/AtomicFile.h"
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "support/TempDir.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool Exists(const wxString& path)
{
    struct stat info
    {};
    return ::stat(path.utf8_str(), &info) == 0;
}

bool Replace(const wxString& path, const std::string& text)
{
    return AX_ReplaceFile(path, [&text](FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == 1; });
}

} // namespace

TEST(ReplacedFileLock, HeldThroughReplacementsAndRemovedOnRelease)
{
    TempDir dir;
    TestPrompt prompt(false);
    AX_ScopedPrompt scoped(prompt);
    const wxString path = wxString::FromUTF8(dir.File("Shop.tsc"));
    const wxString lockFile = AX_ReplacedFileLock::LockFileOf(path);
    EXPECT_EQ(lockFile, wxString::FromUTF8(dir.File(".Shop.tsc.lock")));
    AX_ReplacedFileLock first;
    // The file need not exist: a new diagram is locked before its first save.
    ASSERT_TRUE(first.Acquire(path, "Diagram"));
    EXPECT_FALSE(AX_ReplacedFileLock::IsFree(path));
    for (const char* text : {"a", "b"})
    {
        ASSERT_TRUE(Replace(path, text));
        AX_ReplacedFileLock second;
        EXPECT_FALSE(second.Acquire(path, "Diagram")) << text;
        EXPECT_FALSE(second.IsHeld());
    }
    EXPECT_EQ(prompt.questions.size(), 2u);
    // A second lock taken fails without giving up the first.
    AX_ReplacedFileLock other;
    ASSERT_TRUE(other.Acquire(wxString::FromUTF8(dir.File("Other.tsc")), "Diagram"));
    EXPECT_FALSE(other.Acquire(path, "Diagram"));
    EXPECT_EQ(other.GetPath(), wxString::FromUTF8(dir.File("Other.tsc")));
    // Moved, the lock goes with its object; released, its file goes too.
    AX_ReplacedFileLock moved(std::move(first));
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(moved.GetPath(), path);
    moved.Release();
    EXPECT_FALSE(Exists(lockFile));
    EXPECT_TRUE(AX_ReplacedFileLock::IsFree(path));
    EXPECT_TRUE(other.Acquire(path, "Diagram"));
    EXPECT_FALSE(Exists(wxString::FromUTF8(dir.File(".Other.tsc.lock"))));
}

// Every spelling of the file, a link to it included, meets the same lock.
TEST(ReplacedFileLock, EverySpellingMeetsOneLock)
{
    TempDir dir;
    TestPrompt prompt(false);
    AX_ScopedPrompt scoped(prompt);
    const wxString path = wxString::FromUTF8(dir.File("Shop.tsc"));
    ASSERT_TRUE(Replace(path, "x"));
    ASSERT_EQ(::symlink("Shop.tsc", dir.File("Link.tsc").c_str()), 0);
    AX_ReplacedFileLock lock;
    ASSERT_TRUE(lock.Acquire(path, "Diagram"));
    for (const std::string& spelling : {dir.File("Link.tsc"), dir.Path() + "/./Shop.tsc"})
        EXPECT_FALSE(AX_ReplacedFileLock::IsFree(wxString::FromUTF8(spelling))) << spelling;
}
