// Watches a test program for a step that does not end, and shows where each of its threads stands.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A step is the toolkit's start, one test, or what runs after the last test.
// When one lasts longer than the limit, the watchdog writes to the standard
// error output which step it is and, through gdb, the stack of every thread.
// The process is then left to the test runner's timeout, which ends the run
// as failed (and so lets the runner start it once more); the watchdog ends it
// itself, failed, when it is still there after a second limit.
class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // The limit is the TESSARON_TEST_WATCHDOG environment variable in
    // seconds when it is set, else as the build sets it (a minute, more
    // under the sanitizers); the first step is "starting".
    TestWatchdog();
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    // The step named step begins now.
    void Enter(const std::string& step);

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    void Watch();
    // Writes the overdue step and the threads' stacks.
    void Report(const std::string& step) const;

    std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_step;
    std::chrono::steady_clock::time_point m_since;
    bool m_stopping = false;
    std::thread m_thread;
};
