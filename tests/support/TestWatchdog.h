// Watches a test program for a step that does not end, and shows where each of its threads stands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A step is one of the start (a display that answers, then the toolkit's
// start), one test, or what runs after the last test. When a step is overdue,
// the watchdog writes to the standard error output which step it is and,
// through gdb, the stack of every thread. The process is then left to the
// test runner's timeout, which ends the run as failed (and so lets the runner
// start it once more); the watchdog ends it itself, failed, when it is still
// there after a second limit.
//
// The test main holds the toolkit's start for TESSARON_TEST_SLOW_START
// milliseconds when that is set, to stand for a busy machine in the tests of
// this watchdog.
class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // When TESSARON_TEST_WATCHDOG is set, a test or what follows one (the
    // clean-up after the tests included) is overdue after that many seconds; a step of the start after
    // TESSARON_TEST_START_WATCHDOG seconds when that is set, else after the
    // limit the build sets (a minute, three under the sanitizers) or the
    // tests' limit, whichever is longer, so that a start which a busy machine
    // slows takes none of a short limit meant for a test (each step's limit
    // counts from its own beginning). Else, when TESSARON_TEST_TIMEOUT gives
    // the runner's timeout of this process in seconds (the build sets it on
    // every test it lists), the step running 45 s before that timeout is
    // overdue, the start included, so that its stacks are written before the
    // runner ends the process; a slow test that is sound has the whole
    // timeout. Else (a run by hand, of many tests maybe) a step is overdue
    // after the limit the build sets. The first step is "starting", a step
    // of the start; the second limit is the overdue step's own limit, or under
    // a runner's timeout that timeout (90 s at most).
    TestWatchdog();
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    // The step of the start named step begins now.
    void EnterStart(const std::string& step);
    // The step named step, a test or what follows one, begins now.
    void Enter(const std::string& step);

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    using Clock = std::chrono::steady_clock;

    // The running step becomes step, a step of the start when starting.
    void Begin(const std::string& step, bool starting);
    // The limit of the running step; zero when the process has one deadline.
    std::chrono::seconds Limit() const;
    // When the running step, which began at since, is overdue.
    Clock::time_point Due(Clock::time_point since) const;
    void Watch();
    // Writes the overdue step, how long it has run, and the threads' stacks.
    void Report(const std::string& step, Clock::duration lasted) const;

    // The limit of each test and of what follows the tests, and of each step
    // of the start; zero when the process has one deadline instead.
    std::chrono::seconds m_limit;
    std::chrono::seconds m_startLimit;
    Clock::time_point m_deadline;
    // How long an overdue process is left to its runner before it ends
    // itself, when it has one deadline.
    std::chrono::seconds m_grace;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_step;
    bool m_starting = true;
    Clock::time_point m_since;
    bool m_stopping = false;
    std::thread m_thread;
};
