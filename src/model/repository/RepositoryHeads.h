// What this process knows of the record heads in a repository's data file, kept only while the file is provably
// unchanged.
#pragma once

#include "model/repository/MetaElement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kind and a hash of the location of every record head listed before,
// by slot offset, so that a listing reads only the heads that may match.
// Kept between operations only while the data file has the same device,
// inode, size and modification and change times to the nanosecond; every
// write of this process to the data file goes through Write, which keeps the
// summary up to date (or drops it when the file was changed by another).
// Listing reads the real head of every candidate and decides by its bytes,
// so a hash that two locations share costs one read, never a wrong item.
class AX_RepositoryHeads
{
public:
    // Writes like AX_WriteAt and notes what the bytes do to the heads.
    static long Write(int dataHandle, const void* bytes, size_t length, int64_t offset);

    // The live entries (index order) whose heads may have the kind and, when
    // location is not empty, that location; others are certainly left out.
    // False when a head could not be read.
    static bool Candidates(int dataHandle, const std::vector<AX_IndexEntry>& entries, int32_t kindCode,
                           const std::string& location, std::vector<AX_IndexEntry>& candidates);

    static void ForgetAll();
};
