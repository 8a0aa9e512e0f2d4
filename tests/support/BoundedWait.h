// Waits of the test support that give up at a deadline, so that a stuck peer cannot hold a test run.
#pragma once

#include <sys/types.h>

#include <chrono>

// Waits until the descriptor fd is ready for events (as poll takes them);
// false when deadline passes first or poll fails.
bool WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline);

// Waits for the child process pid to end and reaps it; when it is still
// running after limit it is killed (SIGKILL) and reaped, and the result is
// false.
bool WaitForChild(pid_t pid, std::chrono::milliseconds limit);
