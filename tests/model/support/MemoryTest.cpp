// Fresh pages for large buffers: alignment, size and giving them back.
#include "model/support/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Mappings of at least kAX_HugePageSize must start on a huge-page boundary; smaller ones need only
// be non-null and zeroed.
TEST(Memory, PagesAreZeroedWritableAndLargeOnesStartOnAHugePage)
{
    // The sizes cover one byte, part of a page, values just below, at and above kAX_HugePageSize,
    // and five huge pages.
    for (const size_t bytes : {size_t(1), size_t(5000), kAX_HugePageSize - 1, kAX_HugePageSize, kAX_HugePageSize + 4097,
                               5 * kAX_HugePageSize})
    {
        auto* pages = static_cast<unsigned char*>(AX_MapPages(bytes));
        ASSERT_NE(pages, nullptr) << bytes;
        if (bytes >= kAX_HugePageSize)
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pages) % kAX_HugePageSize, 0u) << bytes;
        }
        EXPECT_EQ(pages[0], 0);
        EXPECT_EQ(pages[bytes - 1], 0);
        // Writing every byte and then reading the last one shows that the whole requested length
        // is writable.
        std::memset(pages, 0xA5, bytes);
        EXPECT_EQ(pages[bytes - 1], 0xA5);
        AX_UnmapPages(pages, bytes);
    }
}
