// Giving freed memory back to the system.
#include "model/support/Memory.h"

#include "model/clause/Expr.h"

#include <cstddef>
#include <malloc.h>

namespace
{
// Free memory the allocator may keep for the next allocations. Trimming
// costs a system call per free range, each flushing every processor's address
// cache, and what it returns comes back one page fault at a time: worth it
// only when much is free.
constexpr size_t kKeptFreeBytes = size_t(32) << 20;
} // namespace

void AX_GiveBackFreeMemory()
{
    // The expression pools go back to the system on their own.
    AX_GiveBackExprMemory();
    if (::mallinfo2().fordblks > kKeptFreeBytes)
        ::malloc_trim(0);
}
