// Fresh pages for large buffers, and giving freed memory back to the system after a large temporary structure is gone.
#pragma once

#include <cstddef>

// The size of a huge page: only a whole huge page aligned to it can be one.
constexpr size_t kAX_HugePageSize = size_t(2) << 20;

// Zeroed pages of their own for bytes, asked for as huge pages: touching
// fresh memory a small page at a time costs a fault per page, which dominates
// filling a large buffer. A mapping of a huge page or more starts on a huge
// page boundary, so that every whole huge page in it can be one (the system
// aligns only mappings of whole huge pages); only pages touched become
// resident, a huge page all at once. Null when no memory is left; give the
// pages back with AX_UnmapPages and the same size.
void* AX_MapPages(size_t bytes);
void AX_UnmapPages(void* pages, size_t bytes);

// Returns free memory to the system, so that a large structure just freed
// (the clauses of a loaded file) does not stay resident: this thread's
// expression pools give back theirs when none is in use, and the general
// allocator its free memory when that is more than a few tens of megabytes.
void AX_GiveBackFreeMemory();

// Calls AX_GiveBackFreeMemory when it goes out of scope: declared before a
// large local structure, it runs after that structure is destroyed.
class AX_GiveBackOnExit
{
public:
    AX_GiveBackOnExit() = default;
    ~AX_GiveBackOnExit() { AX_GiveBackFreeMemory(); }
    AX_GiveBackOnExit(const AX_GiveBackOnExit&) = delete;
    AX_GiveBackOnExit& operator=(const AX_GiveBackOnExit&) = delete;
};
