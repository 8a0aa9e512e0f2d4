// Watches a test program for a step that does not end, and shows where each of its threads stands.
#include "support/TestWatchdog.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

std::chrono::seconds WatchdogLimit()
{
    const char* text = std::getenv("TESSARON_TEST_WATCHDOG");
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : TESSARON_TEST_WATCHDOG);
}

// gdb itself may stall on a machine under load: it gets this long.
constexpr std::chrono::seconds kGdbLimit(30);

// Waits for the child pid up to limit; kills it when it is still running then.
void WaitBounded(pid_t pid, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            std::fprintf(stderr, "watchdog: gdb did not finish; stopped\n");
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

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
    WaitBounded(gdb, kGdbLimit);
}

} // namespace

TestWatchdog::TestWatchdog()
    : m_limit(WatchdogLimit()), m_step("starting"), m_since(std::chrono::steady_clock::now()),
      m_thread([this] { Watch(); })
{}

TestWatchdog::~TestWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TestWatchdog::Enter(const std::string& step)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step;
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

void TestWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping)
    {
        const auto since = m_since;
        if (m_changed.wait_until(lock, since + m_limit, [&] { return m_stopping || m_since != since; }))
            continue;
        const std::string step = m_step;
        lock.unlock();
        Report(step);
        // The runner's timeout is meant to end the run before this does.
        std::this_thread::sleep_for(m_limit);
        std::fprintf(stderr, "watchdog: the run is ended as failed\n");
        std::_Exit(EXIT_FAILURE);
    }
}

void TestWatchdog::Report(const std::string& step) const
{
    std::fprintf(stderr, "\nwatchdog: %s has not ended after %lld s; where every thread stands:\n", step.c_str(),
                 static_cast<long long>(m_limit.count()));
    std::fflush(stderr);
    PrintStacks();
    std::fprintf(stderr, "watchdog: end of the stacks\n");
    std::fflush(stderr);
}
