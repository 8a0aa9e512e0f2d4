// Watches a test program for a step that does not end, and shows where each of its threads stands.
#include "support/TestWatchdog.h"

#include "support/BoundedWait.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace
{

// Seconds from the environment variable name; zero when unset or not positive.
long SecondsFromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return seconds > 0 ? seconds : 0;
}

// gdb itself may stall on a machine under load: it gets this long.
constexpr std::chrono::seconds kGdbLimit(30);
// Under a runner's timeout the stacks are written this long before it: gdb's
// time and some to spare.
constexpr std::chrono::seconds kBeforeTimeout(45);

// Runs gdb on this process with its output on the standard error output.
void PrintStacks()
{
    // A kernel that lets only ancestors trace a process would refuse gdb,
    // which is a child here.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(getpid());
    std::vector<std::string> words = {"gdb", "-nx", "-batch", "-p", pid, "-ex", "thread apply all bt"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t gdb = -1;
    const int error = posix_spawnp(&gdb, "gdb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        std::fprintf(stderr, "watchdog: cannot start gdb (%s); no stacks\n", std::strerror(error));
        return;
    }
    if (!WaitForChild(gdb, kGdbLimit))
        std::fprintf(stderr, "watchdog: gdb did not finish; stopped\n");
}

} // namespace

TestWatchdog::TestWatchdog() : m_limit(0), m_startLimit(0), m_grace(0), m_step("starting"), m_since(Clock::now())
{
    const long perStep = SecondsFromEnvironment("TESSARON_TEST_WATCHDOG");
    const long timeout = SecondsFromEnvironment("TESSARON_TEST_TIMEOUT");
    if (perStep == 0 && timeout > 0)
    {
        // The runner's clock started as it ran this program, moments ago. A
        // short timeout still leaves its first half to the test.
        const std::chrono::seconds whole(timeout);
        m_deadline = m_since + std::max(whole - kBeforeTimeout, whole / 2);
        m_grace = std::min(whole, 2 * kBeforeTimeout);
    }
    else
    {
        const std::chrono::seconds built(TESSARON_TEST_WATCHDOG);
        m_limit = perStep > 0 ? std::chrono::seconds(perStep) : built;
        const long start = SecondsFromEnvironment("TESSARON_TEST_START_WATCHDOG");
        m_startLimit = start > 0 ? std::chrono::seconds(start) : std::max(m_limit, built);
    }
    m_thread = std::thread([this] { Watch(); });
}

TestWatchdog::~TestWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TestWatchdog::EnterStart(const std::string& step)
{
    Begin(step, true);
}

void TestWatchdog::Enter(const std::string& step)
{
    Begin(step, false);
}

void TestWatchdog::Begin(const std::string& step, bool starting)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step;
        m_starting = starting;
        m_since = std::chrono::steady_clock::now();
    }
    m_changed.notify_all();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    Enter(std::string(test.test_suite_name()) + "." + test.name());
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo& test)
{
    Enter(std::string("what follows ") + test.test_suite_name() + "." + test.name());
}

std::chrono::seconds TestWatchdog::Limit() const
{
    return m_starting ? m_startLimit : m_limit;
}

TestWatchdog::Clock::time_point TestWatchdog::Due(Clock::time_point since) const
{
    return Limit().count() > 0 ? since + Limit() : m_deadline;
}

void TestWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping)
    {
        const Clock::time_point since = m_since;
        if (m_changed.wait_until(lock, Due(since), [&] { return m_stopping || m_since != since; }))
            continue;
        const std::string step = m_step;
        const std::chrono::seconds grace = Limit().count() > 0 ? Limit() : m_grace;
        lock.unlock();
        Report(step, Clock::now() - since);
        // The runner's timeout is meant to end the run before this does.
        std::this_thread::sleep_for(grace);
        std::fprintf(stderr, "watchdog: the run is ended as failed\n");
        std::_Exit(EXIT_FAILURE);
    }
}

void TestWatchdog::Report(const std::string& step, Clock::duration lasted) const
{
    std::fprintf(stderr, "\nwatchdog: %s has not ended after %lld s; where every thread stands:\n", step.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(lasted).count()));
    std::fflush(stderr);
    PrintStacks();
    std::fprintf(stderr, "watchdog: end of the stacks\n");
    std::fflush(stderr);
}
