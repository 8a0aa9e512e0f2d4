// Watches a test program for a step that does not end, and shows where each of its threads stands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A step is the start (a display that answers, then the toolkit's start), one
// test, or what runs after the last test. When a step is overdue, the watchdog
// writes to the standard error output which step it is and, through gdb, the
// stack of every thread. The process is then left to the test runner's
// timeout, which ends the run as failed (and so lets the runner start it once
// more); the watchdog ends it itself, failed, when it is still there after a
// second limit.
class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // A step is overdue after TESSARON_TEST_WATCHDOG seconds when that is
    // set. Else, when TESSARON_TEST_TIMEOUT gives the runner's timeout of
    // this process in seconds (the build sets it on every test it lists), the
    // step running 45 s before that timeout is overdue, so that its
    // stacks are written before the runner ends the process; a slow test
    // that is sound has the whole timeout. Else (a run by hand, of many tests
    // maybe) a step is overdue after the limit the build sets (a minute, more
    // under the sanitizers). The first step is "starting".
    TestWatchdog();
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    // The step named step begins now.
    void Enter(const std::string& step);

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    using Clock = std::chrono::steady_clock;

    // When the step that began at since is overdue.
    Clock::time_point Due(Clock::time_point since) const;
    void Watch();
    // Writes the overdue step, how long it has run, and the threads' stacks.
    void Report(const std::string& step, Clock::duration lasted) const;

    // The limit of each step; zero when the process has one deadline instead.
    std::chrono::seconds m_limit;
    Clock::time_point m_deadline;
    // How long an overdue process is left to its runner before it ends itself.
    std::chrono::seconds m_grace;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_step;
    Clock::time_point m_since;
    bool m_stopping = false;
    std::thread m_thread;
};
