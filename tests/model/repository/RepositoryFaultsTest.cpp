// Storing elements when writes fail part way: no element loses its entry and no id is handed out twice.
#include "model/repository/ElementRepository.h"

#include "RepositoryTestSupport.h"

#include <cerrno>
#include <climits>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// Decides whether a positioned write to the file at path fails (as on a full disk).
using WriteFault = std::function<bool(const std::string& path, int64_t offset)>;
WriteFault g_fault;

std::string PathOf(int fd)
{
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Makes the chosen writes of one scope fail.
class FailingWrites
{
public:
    explicit FailingWrites(WriteFault fault) { g_fault = std::move(fault); }
    ~FailingWrites() { g_fault = nullptr; }
};

std::vector<int32_t> IdsOf(const std::string& index)
{
    std::vector<int32_t> ids;
    for (size_t at = 12; at + 12 <= index.size(); at += 12)
        ids.push_back(AX_LoadInt32LE(&index[at]));
    return ids;
}

// While set, every file of this test program shows the same times.
bool g_coarseClock = false;

int StatWithClock(int fd, struct stat* info)
{
    const int result = static_cast<int>(::syscall(SYS_fstat, fd, info));
    if (result == 0 && g_coarseClock)
        info->st_mtim = info->st_ctim = timespec{1700000000, 0};
    return result;
}

} // namespace

CoarseClock::CoarseClock()
{
    g_coarseClock = true;
}

CoarseClock::~CoarseClock()
{
    g_coarseClock = false;
}

// The file times the repository keeps its copies by come through here (the
// headers name this fstat64 too).
extern "C" int fstat(int fd, struct stat* info)
{
    return StatWithClock(fd, info);
}

// Every positioned write of this test program comes through here (the file
// helpers use pwrite), so a test can fail exactly the write it means.
extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t length, off64_t offset)
{
    if (g_fault && g_fault(PathOf(fd), offset))
    {
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_pwrite64, fd, buffer, length, offset);
}

TEST_F(RepositoryTest, FailedHeaderWriteClearsTheNewEntrySoItsIdIsNotGivenTwice)
{
    ASSERT_EQ(Store(MakeElement(4, "first", "p")), 1);
    {
        // The first header write counts the change; the second, of the last id, fails.
        auto writes = std::make_shared<int>(0);
        FailingWrites headerFails([writes](const std::string& path, int64_t offset) {
            return EndsWith(path, ".inx") && offset == 0 && ++*writes == 2;
        });
        EXPECT_EQ(Store(MakeElement(4, "lost", "p")), 0);
    }
    EXPECT_EQ(AX_LoadInt32LE(&Index()[4]), 1);
    EXPECT_EQ(IdsOf(Index()), (std::vector<int32_t>{1, 0}));

    ASSERT_EQ(Store(MakeElement(4, "second", "p")), 2);
    EXPECT_EQ(Load(2).name, "second");
    EXPECT_EQ(IdsOf(Index()), (std::vector<int32_t>{1, 0, 2}));
}

TEST_F(RepositoryTest, ElementThatCannotMoveToALargerSlotStaysInItsOldOne)
{
    const AX_MetaElement small = MakeElement(4, "grows", "p", {"", "small"});
    AX_MetaElement large = MakeElement(4, "grows", "p", {"", std::string(300, 'L')});
    large.elementId = 1;
    const struct
    {
        const char* what;
        std::function<WriteFault()> fault;
    } cases[] = {
        {"appended index entry not written",
         [] { return [](const std::string& path, int64_t offset) { return EndsWith(path, ".inx") && offset == 24; }; }},
        {"new slot not blanked",
         [] { return [](const std::string& path, int64_t) { return EndsWith(path, ".rep"); }; }},
        {"record not written into the new slot",
         [] {
             auto writes = std::make_shared<int>(0);
             return [writes](const std::string& path, int64_t) { return EndsWith(path, ".rep") && ++*writes == 2; };
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AX_ElementRepository::CreateFiles(base));
        ASSERT_EQ(Store(small), 1);
        {
            FailingWrites fails(c.fault());
            EXPECT_FALSE(AX_ElementRepository::WriteMetaElement(base, large));
        }
        const std::vector<int32_t> ids = IdsOf(Index());
        EXPECT_EQ(ids.front(), 1);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 1);
        EXPECT_EQ(Load(1).Text(1), "small");

        ASSERT_TRUE(AX_ElementRepository::WriteMetaElement(base, large));
        EXPECT_EQ(Load(1).Text(1), std::string(300, 'L'));
        EXPECT_EQ(AX_LoadInt32LE(&Index()[4]), 1);
    }
}
