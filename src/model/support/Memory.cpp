// Giving freed memory back to the system.
#include "model/support/Memory.h"

#include "model/clause/Expr.h"

#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

void* AX_MapPages(size_t bytes)
{
    const size_t slack = bytes >= kAX_HugePageSize ? kAX_HugePageSize : 0;
    void* mapped = ::mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto* pages = static_cast<char*>(mapped);
    if (slack)
    {
        // Gives back the unaligned head and what lies past the last page of bytes.
        const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kAX_HugePageSize - 1) & ~(uintptr_t(kAX_HugePageSize) - 1);
        const auto pageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const uintptr_t end = aligned + (bytes + pageSize - 1) / pageSize * pageSize;
        if (aligned > start)
            ::munmap(mapped, aligned - start);
        if (start + bytes + slack > end)
            ::munmap(reinterpret_cast<void*>(end), start + bytes + slack - end);
        pages = reinterpret_cast<char*>(aligned);
    }
    // Only advice: without huge pages the memory works the same.
    ::madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
}

void AX_UnmapPages(void* pages, size_t bytes)
{
    ::munmap(pages, bytes);
}
