// Locked opening with retry, positioned I/O, line ends, wrap, CRC and path helpers.
#include "model/support/FileHelpers.h"
#include "model/support/Prompt.h"
#include "support/LockingProcess.h"
#include "support/TempDir.h"
#include "support/TestPrompt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace
{

// Sets the lock retry delay to 1 ms so that retried opens do not slow the tests, then gives each
// test a fresh temp folder holding "repo.inx" with the 8 bytes "contents". TearDown puts the delay
// back to 1000 ms because the setting is global to the process.
class LockedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AX_SetLockRetryDelay(std::chrono::milliseconds(1));
        path = dir.File("repo.inx");
        ASSERT_TRUE(WriteFileBytes(path, "contents"));
    }
    void TearDown() override { AX_SetLockRetryDelay(std::chrono::milliseconds(1000)); }

    TempDir dir;
    std::string path;
};

} // namespace

TEST_F(LockedFileTest, OpensAnUnlockedFileWithoutAsking)
{
    // The prompt answers yes to every question and records each one, so an empty record proves
    // nobody was asked.
    TestPrompt prompt(true);
    AX_ScopedPrompt scope(prompt);
    const int fd = AX_OpenLockedFile(path, O_RDONLY, AX_ShareMode::DenyWrite, "Repository");
    ASSERT_GE(fd, 0);
    char buffer[8];
    EXPECT_EQ(AX_ReadAt(fd, buffer, 8, 0), 8);
    AX_CloseLockedFile(fd);
    EXPECT_TRUE(prompt.questions.empty());
}

TEST_F(LockedFileTest, FileLockedByAnotherProcessAsksNineTimesThenFails)
{
    // The holder keeps an exclusive lock on the file for the whole scope, so every open below must
    // fail.
    LockingProcess holder(path, LOCK_EX);
    TestPrompt prompt(true);
    AX_ScopedPrompt scope(prompt);
    // The prompt always says yes, so attempts go on to the limit. The counters run from (1/10) to
    // (9/10), and the tenth failure returns -1 without asking.
    EXPECT_EQ(AX_OpenLockedFile(path, O_RDWR, AX_ShareMode::DenyAll, "Repository"), -1);
    ASSERT_EQ(prompt.questions.size(), 9u);
    EXPECT_EQ(prompt.questions.front(), "Repository locked or unaccessible. (1/10) [code=11]\nTry again?");
    EXPECT_EQ(prompt.questions.back(), "Repository locked or unaccessible. (9/10) [code=11]\nTry again?");
    EXPECT_EQ(prompt.captions.front(), "Tessaron");
    // A failed read-write open must leave the file's contents as they were.
    EXPECT_EQ(ReadFileBytes(path), "contents");
}

TEST_F(LockedFileTest, GivingUpReturnsFailureAfterOneQuestion)
{
    LockingProcess holder(path, LOCK_EX);
    // Declining the first question ends the retries at once.
    TestPrompt prompt(false);
    AX_ScopedPrompt scope(prompt);
    EXPECT_EQ(AX_OpenLockedFile(path, O_RDONLY, AX_ShareMode::DenyWrite, "Diagram"), -1);
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_TRUE(prompt.questions[0].StartsWith("Diagram locked or unaccessible. (1/10)"));
}

TEST_F(LockedFileTest, SharedLocksCoexistButExcludeAnExclusiveOne)
{
    TestPrompt prompt(false);
    AX_ScopedPrompt scope(prompt);
    const int first = AX_OpenLockedFile(path, O_RDONLY, AX_ShareMode::DenyWrite, "Repository");
    const int second = AX_OpenLockedFile(path, O_RDONLY, AX_ShareMode::DenyWrite, "Repository");
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    // Each call opens its own descriptor, so the DenyAll open conflicts with the two shared ones
    // even inside one process. The prompt says no, so it fails after one question.
    EXPECT_EQ(AX_OpenLockedFile(path, O_RDWR, AX_ShareMode::DenyAll, "Repository"), -1);
    AX_CloseLockedFile(first);
    AX_CloseLockedFile(second);
    // The exclusive open succeeds only after both shared handles have been closed.
    const int exclusive = AX_OpenLockedFile(path, O_RDWR, AX_ShareMode::DenyAll, "Repository");
    EXPECT_GE(exclusive, 0);
    AX_CloseLockedFile(exclusive);
}

// Waiting mends only a lock that someone holds: a missing file or folder, or
// a path through a file, fails at once with its error number, unasked.
TEST_F(LockedFileTest, PermanentErrorsFailAtOnceWithTheirErrorNumber)
{
    const struct
    {
        std::string path;
        int error;
    } cases[] = {
        {dir.File("absent"), ENOENT},
        {dir.File("gone/repo.inx"), ENOENT},
        {path + "/inside", ENOTDIR},
    };
    for (const auto& failing : cases)
    {
        SCOPED_TRACE(failing.path);
        TestPrompt prompt(true);
        AX_ScopedPrompt scope(prompt);
        // Clearing errno means the check below sees only the value this call sets.
        errno = 0;
        EXPECT_EQ(AX_OpenLockedFile(failing.path, O_RDONLY, AX_ShareMode::DenyWrite, "Repository"), -1);
        EXPECT_EQ(errno, failing.error);
        EXPECT_TRUE(prompt.questions.empty());
    }
}

TEST(PositionedIoTest, WritesAndReadsAtOffsets)
{
    TempDir dir;
    const int fd = ::open(dir.File("f").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    // Writing at offset 10 of an empty file grows it to 14 bytes. A 4-byte read at 12 then reaches
    // only bytes 12 and 13.
    EXPECT_EQ(AX_WriteAt(fd, "abcd", 4, 10), 4);
    char buffer[4] = {};
    EXPECT_EQ(AX_ReadAt(fd, buffer, 4, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(AX_ReadAt(fd, buffer, 4, 12), 2); // short at the end
    // A negative offset or a bad descriptor yields -1 rather than a byte count.
    EXPECT_EQ(AX_ReadAt(fd, buffer, 4, -1), -1);
    AX_CloseFile(fd);
    EXPECT_EQ(AX_ReadAt(-1, buffer, 4, 0), -1);
}

TEST(LineEndTest, Conversions)
{
    struct Case
    {
        std::string in, toLf, toCrLf;
    };
    // A CRLF pair, or a CR at the very end, becomes LF, while a CR in the middle is kept. The
    // reverse direction puts CR before every LF without looking for one already there, so "a\r\nb"
    // becomes "a\r\r\nb".
    const Case cases[] = {
        {"a\r\nb", "a\nb", "a\r\r\nb"}, {"ab\r", "ab\n", "ab\r"}, {"ab\r\n", "ab\n", "ab\r\r\n"}, {"", "", ""},
        {"a\nb", "a\nb", "a\r\nb"},     {"a\rb", "a\rb", "a\rb"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(AX_ConvertCrLfToLf(c.in), c.toLf) << c.in;
        EXPECT_EQ(AX_ConvertLfToCrLf(c.in), c.toCrLf) << c.in;
        EXPECT_EQ(AX_ConvertCrLfToLf(wxString(c.in)), wxString(c.toLf));
    }
}

TEST(WrapTextTest, SplitsOnceNearTheMiddle)
{
    struct Case
    {
        const char* in;
        size_t limit;
        const char* out;
    };
    // Text longer than the limit gets one CRLF before a space, and the space moves to the next
    // line. "ab cd ef gh" splits only at its middle space. Text with no space gets CRLF appended,
    // and text exactly at the limit is left alone.
    const Case cases[] = {
        {"abc defghij", 8, "abc\r\n defghij"}, {"abcdefghij", 8, "abcdefghij\r\n"},   {"abcdefgh", 8, "abcdefgh"},
        {"abcdefg hij", 8, "abcdefg\r\n hij"}, {"ab cd ef gh", 4, "ab cd\r\n ef gh"},
    };
    for (const auto& c : cases)
    {
        wxString text = c.in;
        AX_WrapText(text, c.limit);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(Crc16Test, SignatureVariant)
{
    // An empty buffer leaves the seed unchanged.
    EXPECT_EQ(AX_UpdateCrc16("", 0, 0), 0);
    EXPECT_EQ(AX_UpdateCrc16("abc", 3, 0), 7908);
    EXPECT_EQ(AX_UpdateCrc16("123456789", 9, 0), 48879);
    EXPECT_TRUE(AX_CheckCrc16("abc", 3, 7908));
    EXPECT_FALSE(AX_CheckCrc16("abd", 3, 7908));
    // Bytes above 0x7F are taken unsigned.
    const unsigned char high[] = {0xC3, 0xA9};
    // From seed 0, the two bytes give the first byte shifted up by 8, XOR the second byte. This
    // holds only if each byte is read as 0..255.
    const uint16_t expected = static_cast<uint16_t>(((0x00C3u << 8) ^ 0xA9u) & 0xFFFF);
    EXPECT_EQ(AX_UpdateCrc16(high, 2, 0), expected);
}

TEST(PathHelpersTest, StripTrailingSeparatorAndNormalizeExtension)
{
    // Only one trailing separator is removed, whether it is a backslash or a slash, so "dir"
    // followed by two backslashes keeps one. An empty path stays empty.
    const std::pair<const char*, const char*> strips[] = {
        {"C:\\dir\\", "C:\\dir"}, {"dir\\\\", "dir\\"}, {"dir", "dir"}, {"/home/u/", "/home/u"}, {"", ""}};
    for (const auto& [in, out] : strips)
    {
        wxString path = in;
        AX_StripTrailingBackslash(path);
        EXPECT_EQ(path, out);
    }
    // A missing leading dot is added. An empty extension takes the default and also gains a dot,
    // and two empty inputs give ".".
    const std::tuple<const char*, const char*, const char*> exts[] = {
        {"emf", "", ".emf"}, {".emf", "", ".emf"}, {"", ".png", ".png"}, {"", "", "."}, {"", "png", ".png"}};
    for (const auto& [in, def, out] : exts)
    {
        wxString ext = in;
        AX_NormalizeExtension(ext, def);
        EXPECT_EQ(ext, out);
    }
}

TEST(SpawnProgramTest, StartsWithoutShellAndReportsFailure)
{
    TempDir dir;
    // The name holds a semicolon and a command, so it exists afterwards only if it reached touch
    // as a single argument.
    const std::string marker = dir.File("it ran; rm -rf x");
    EXPECT_TRUE(AX_SpawnProgram("/usr/bin/touch", marker));
    // Spawning returns before the child finishes, so this polls for up to 200 × 10 ms.
    for (int i = 0; i < 200 && ReadFileBytes(marker).empty() && ::access(marker.c_str(), F_OK) != 0; ++i)
        ::usleep(10000);
    EXPECT_EQ(::access(marker.c_str(), F_OK), 0);
    // Both a missing program and an empty path report false.
    EXPECT_FALSE(AX_SpawnProgram(dir.File("no-such-program"), "x"));
    EXPECT_FALSE(AX_SpawnProgram("", "x"));
}
