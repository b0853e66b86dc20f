/*
 * Routes standard library allocations through the pool's free lists; the byte count n * sizeof(T)
 * must match on release, since the pool picks a list from it.
 */
#pragma once

#include <cstddef>

#include "platform/scene/Small_Block_Pool.h"

// An allocator over Small_Block_Pool, for std::allocate_shared of small shared records.
template <class T> class Small_Block_Allocator
{
public:
    using value_type = T;

    Small_Block_Allocator() = default;
    template <class U> Small_Block_Allocator(const Small_Block_Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Small_Block_Pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Small_Block_Pool::Free(p, n * sizeof(T)); }

    // Instances hold no state, so any one can free another's blocks.
    template <class U> friend bool operator==(const Small_Block_Allocator&, const Small_Block_Allocator<U>&)
    {
        return true;
    }
};
