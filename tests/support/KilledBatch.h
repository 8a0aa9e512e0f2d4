// A batch of file replacements run in a child process that is killed (as by kill -9) between its renames.
#pragma once

#include "model/support/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Replaces each path with its text through one batch whose records go into
// recordFolder, in a child process killed by SIGKILL just before rename
// number killAt (counted from 0, in the order of the map).
inline void RunBatchKilledBeforeRename(const std::string& recordFolder, const std::map<std::string, std::string>& texts,
                                       size_t killAt)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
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
        batch.SetRenameWatcher([killAt](size_t renamed) {
            if (renamed == killAt)
                ::kill(::getpid(), SIGKILL);
        });
        batch.Commit();
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended with " << status;
}
