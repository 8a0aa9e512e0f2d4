// The window tests' main: a refused start is tried again without a box, a display that never answers is left for
// a fresh one, and a test that never ends shows its threads before its timeout.
#include "support/FakeDisplay.h"
#include "support/HaveProgram.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct ChildRun
{
    std::string output; // standard output and error, as they came
    int status = 0;     // as waitpid gives it
    bool ended = false; // false: still running at the deadline, then killed
};

// Runs this test program with args and extra environment entries, its output
// read until it ends or limit passes.
ChildRun RunThisProgram(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
                        std::chrono::seconds limit)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> argv, envp;
    args.insert(args.begin(), "/proc/self/exe");
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    int pipeEnds[2];
    ChildRun run;
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    std::vector<char> chunk(4096);
    while (error == 0 && std::chrono::steady_clock::now() < deadline)
    {
        const int ready = poll(&readable, 1, 200);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        const ssize_t got = read(pipeEnds[0], chunk.data(), chunk.size());
        if (got <= 0)
        {
            run.ended = true;
            break;
        }
        run.output.append(chunk.data(), static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    if (error == 0 && !run.ended)
        kill(pid, SIGKILL);
    if (error == 0)
        waitpid(pid, &run.status, 0);
    return run;
}

// Whether the watchdog reported one of steps as overdue.
bool ReportedOverdue(const ChildRun& run, const std::vector<std::string>& steps)
{
    return std::any_of(steps.begin(), steps.end(), [&](const std::string& step) {
        return run.output.find("watchdog: " + step + " has not ended after") != std::string::npos;
    });
}

// The steps of the test main's start, either of which a busy machine may
// hold past a short limit.
std::vector<std::string> StartSteps()
{
    return {"starting", "the toolkit's start"};
}

} // namespace

// Run only by the test below, in a process of its own (the build keeps it
// out of the test list; alone it is skipped).
TEST(WatchdogProbe, NeverEnds)
{
    if (!std::getenv("TESSARON_TEST_WATCHDOG"))
        GTEST_SKIP() << "run by TestWatchdogTest in a process of its own";
    for (;;)
        pause();
}

TEST(TestWatchdogTest, AStuckTestShowsEveryThreadAndFails)
{
    if (!HaveProgram("gdb"))
        GTEST_SKIP() << "gdb is not installed";
    const ChildRun run =
        RunThisProgram({"--gtest_filter=WatchdogProbe.NeverEnds"},
                       {"TESSARON_TEST_WATCHDOG=1", "TESSARON_TEST_SLOW_START=2000"}, std::chrono::seconds(90));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_FALSE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("WatchdogProbe.NeverEnds has not ended after 1 s"), std::string::npos) << run.output;
    if (run.output.find("ptrace: Operation not permitted") != std::string::npos)
        GTEST_SKIP() << "this machine lets no process trace another";
    // The stuck thread's stack names the test's body.
    EXPECT_NE(run.output.find("WatchdogProbe_NeverEnds_Test::TestBody"), std::string::npos) << run.output;
}

// The runner's timeout, given to the test in its environment, sets when the
// watchdog reports: a little before the runner would end the run (here, with
// a timeout of 4 s, at half of it), and not after a fixed minute. The
// runner's clock counts the start too, so on a busy machine the start may be
// the step still running then.
TEST(TestWatchdogTest, AStuckTestIsShownBeforeTheRunnersTimeout)
{
    const ChildRun run =
        RunThisProgram({"--gtest_filter=WatchdogProbe.NeverEnds"},
                       {"TESSARON_TEST_TIMEOUT=4", "TESSARON_TEST_WATCHDOG=0"}, std::chrono::seconds(40));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_FALSE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    std::vector<std::string> steps = StartSteps();
    steps.push_back("WatchdogProbe.NeverEnds");
    EXPECT_TRUE(ReportedOverdue(run, steps)) << run.output;
}

// A start that never ends (held here for ten minutes) is reported as a step
// of the start when the start's own limit has passed; the tests' limit, a
// minute here, is not what holds it.
TEST(TestWatchdogTest, AStuckStartIsShownAtTheStartsLimit)
{
    const ChildRun run = RunThisProgram(
        {"--gtest_filter=NoSuchTest.None"},
        {"TESSARON_TEST_WATCHDOG=60", "TESSARON_TEST_START_WATCHDOG=1", "TESSARON_TEST_SLOW_START=600000"},
        std::chrono::seconds(50));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_FALSE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_TRUE(ReportedOverdue(run, StartSteps())) << run.output;
}

// A display that takes the connection and never answers its setup held the
// toolkit's start for ever. The main asks the display itself, gives up at
// its deadline, says why, and runs the tests on a display of its own.
TEST(TestMainTest, ADisplayThatNeverAnswersIsLeftForOneOfTheTestsOwn)
{
    const FakeDisplay silent;
    ASSERT_TRUE(silent.Error().empty()) << silent.Error();
    const ChildRun run =
        RunThisProgram({"--gtest_filter=NoSuchTest.None"},
                       {"DISPLAY=" + silent.Name(), "TESSARON_TEST_DISPLAY_WAIT=2", "TESSARON_TEST_WATCHDOG=20"},
                       std::chrono::seconds(60));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("display " + silent.Name() + " took the connection but did not answer"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the test starts a display of its own"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("watchdog:"), std::string::npos) << run.output;
}

// The same for a display of the test's own (a dialog test's hung so): it is
// stopped and a fresh one started.
TEST(TestMainTest, AHungDisplayOfTheTestsOwnIsReplaced)
{
    const ChildRun run = RunThisProgram({"--gtest_filter=NoSuchTest.None"},
                                        {"TESSARON_OWN_DISPLAY=1", "TESSARON_TEST_FROZEN_DISPLAYS=1",
                                         "TESSARON_TEST_DISPLAY_WAIT=2", "TESSARON_TEST_WATCHDOG=30"},
                                        std::chrono::seconds(60));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("took the connection but did not answer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("watchdog:"), std::string::npos) << run.output;
}

// A busy display may refuse the first connections. The toolkit logs why; the
// message must reach the standard error output and not a box of the
// toolkit's, which would wait for a click at the end of the start and so
// stop the run before its first test (it printed nothing until killed).
TEST(TestMainTest, ARefusedStartIsToldOnStandardErrorAndTheRunGoesOn)
{
    const ChildRun run =
        RunThisProgram({"--gtest_filter=NoSuchTest.None"},
                       {"TESSARON_TEST_REFUSED_STARTS=1", "TESSARON_TEST_WATCHDOG=10"}, std::chrono::seconds(90));
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output.find("watchdog:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Error:"), std::string::npos) << run.output;
}
