#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define STOMP_SMALL_BLOCKS_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STOMP_SMALL_BLOCKS_POOLED 0
#endif
#endif
#ifndef STOMP_SMALL_BLOCKS_POOLED
#define STOMP_SMALL_BLOCKS_POOLED 1
#endif

// Free lists of small blocks, by size in steps of 16 bytes, for what scenes make and free by
// the thousand: objects, components and their life tokens. A level load followed by an unload
// hands the same blocks back and forth instead of going through the general allocator each
// time. Blocks are kept for reuse, never returned; each thread has lists of its own. Sanitizer
// builds use the general allocator, so a use after free is still caught.
class Small_Block_Pool
{
public:
    static constexpr std::size_t Max_Block = 1024; // larger sizes go to the general allocator
    static constexpr bool Pooled = STOMP_SMALL_BLOCKS_POOLED != 0;

    static void* Allocate(std::size_t size);
    // size: what was asked of Allocate.
    static void Free(void* block, std::size_t size) noexcept;
};
