// A batch of file replacements in a child process killed (as by kill -9) between its renames or while it writes its
// record, stopped there until the test kills it, or waiting with its files added; and a file saved as an editor does.
#pragma once

#include "model/support/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Replaces the file at path as an editor saves: a new file renamed over it.
inline bool SaveAsAnEditor(const std::string& path, const std::string& text)
{
    const std::string swap = path + ".swp";
    return WriteFileBytes(swap, text) && ::rename(swap.c_str(), path.c_str()) == 0;
}

// In a child process: replaces each path with its text through one batch
// whose records go into recordFolder, calling beforeCommit (when given) once
// every file is added and atRename before each rename with the count done;
// ends the process (0 when the batch committed, 1 when an Add failed).
[[noreturn]] inline void RunBatchInChild(const std::string& recordFolder,
                                         const std::map<std::string, std::string>& texts,
                                         const std::function<void(size_t)>& atRename,
                                         const std::function<void()>& beforeCommit = {})
{
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    AX_ReplaceBatch batch;
    batch.SetRecordFolder(recordFolder);
    for (const auto& [path, text] : texts)
    {
        const std::string bytes = text;
        if (!batch.Add(wxString::FromUTF8(path), [bytes](FILE* file) {
                return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            }))
            ::_exit(1);
    }
    if (beforeCommit)
        beforeCommit();
    batch.SetRenameWatcher(atRename);
    ::_exit(batch.Commit() ? 0 : 2);
}

// Replaces each path with its text through one batch whose records go into
// recordFolder, in a child process killed by SIGKILL just before rename
// number killAt (counted from 0, in the order of the map).
inline void RunBatchKilledBeforeRename(const std::string& recordFolder, const std::map<std::string, std::string>& texts,
                                       size_t killAt)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        RunBatchInChild(recordFolder, texts, [killAt](size_t renamed) {
            if (renamed == killAt)
                ::kill(::getpid(), SIGKILL);
        });
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended with " << status;
}

// Replaces each path with its text (each shorter than 64 bytes) through one
// batch whose records go into recordFolder, in a child process that a file
// size limit of 64 bytes kills (SIGXFSZ) while it writes its record: after
// the record's temporary file is made, before it is named, no file renamed.
inline void RunBatchKilledWritingItsRecord(const std::string& recordFolder,
                                           const std::map<std::string, std::string>& texts)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        RunBatchInChild(
            recordFolder, texts, [](size_t) { ::_exit(5); },
            [] {
                const rlimit limit{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child ended with " << status;
}

// The batch of RunBatchKilledBeforeRename, whose child stops just before
// rename number stopAt and waits there (its record written and held) until
// Kill, as a run that another one overtakes before it dies.
class StoppedBatch
{
public:
    StoppedBatch(const std::string& recordFolder, const std::map<std::string, std::string>& texts, size_t stopAt)
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0)
        {
            ::close(pipe[0]);
            RunBatchInChild(recordFolder, texts, [stopAt, pipe](size_t renamed) {
                if (renamed != stopAt)
                    return;
                const char stopped = 's';
                if (::write(pipe[1], &stopped, 1) != 1)
                    ::_exit(3);
                for (;;)
                    ::pause();
            });
        }
        ::close(pipe[1]);
        char stopped = 0;
        m_stopped = m_child > 0 && ::read(pipe[0], &stopped, 1) == 1;
        ::close(pipe[0]);
    }
    ~StoppedBatch() { Kill(); }
    StoppedBatch(const StoppedBatch&) = delete;
    StoppedBatch& operator=(const StoppedBatch&) = delete;

    // Whether the child reached the rename it stops before.
    bool Stopped() const { return m_stopped; }
    void Kill()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        m_child = -1;
    }

private:
    pid_t m_child = -1;
    bool m_stopped = false;
};

// The batch of RunBatchInChild in a child process (allowed at most
// descriptors open files when that is not 0) that adds every file and then
// waits, its files waiting, until Commit lets it go on or Kill ends it.
class WaitingBatch
{
public:
    WaitingBatch(const std::string& recordFolder, const std::map<std::string, std::string>& texts,
                 rlim_t descriptors = 0)
    {
        int added[2], go[2];
        if (::pipe(added) != 0)
            return;
        if (::pipe(go) != 0)
        {
            ::close(added[0]);
            ::close(added[1]);
            return;
        }
        m_child = ::fork();
        if (m_child == 0)
        {
            ::close(added[0]);
            ::close(go[1]);
            if (descriptors != 0)
            {
                rlimit limit{};
                ::getrlimit(RLIMIT_NOFILE, &limit);
                limit.rlim_cur = std::min(descriptors, limit.rlim_cur);
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
            RunBatchInChild(
                recordFolder, texts, [](size_t) {},
                [added, go] {
                    char byte = 'a';
                    if (::write(added[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1)
                        ::_exit(3);
                });
        }
        ::close(added[1]);
        ::close(go[0]);
        m_go = go[1];
        char byte = 0;
        m_added = m_child > 0 && ::read(added[0], &byte, 1) == 1;
        ::close(added[0]);
    }
    ~WaitingBatch() { Kill(); }
    WaitingBatch(const WaitingBatch&) = delete;
    WaitingBatch& operator=(const WaitingBatch&) = delete;

    // Whether the child added every file and waits.
    bool Added() const { return m_added; }
    // Lets the child commit; its exit status (0: committed).
    int Commit()
    {
        const char go = 'g';
        if (m_child <= 0 || ::write(m_go, &go, 1) != 1)
            return -1;
        return Wait();
    }
    // Ends the child as kill -9 would, its batch neither committed nor given up.
    void Kill()
    {
        if (m_child > 0)
            ::kill(m_child, SIGKILL);
        Wait();
    }

private:
    int Wait()
    {
        if (m_go >= 0)
            ::close(m_go);
        m_go = -1;
        if (m_child <= 0)
            return -1;
        int status = 0;
        const bool waited = ::waitpid(m_child, &status, 0) == m_child;
        m_child = -1;
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_child = -1;
    int m_go = -1;
    bool m_added = false;
};
