#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/scene/Small_Block_Pool.h"

namespace
{
struct Block
{
    unsigned char* p;
    size_t size;
};

// Blocks of every size, held at once and filled, never overlap; each keeps what was written
// into it while the others are written and freed around it.
TEST(Small_Block_Pool, Blocks_Held_At_Once_Never_Overlap)
{
    const size_t sizes[] = {
        1,   8, 15, 16, 17, 24, 100, 256, 1000, Small_Block_Pool::Max_Block, Small_Block_Pool::Max_Block + 1,
        5000};
    std::vector<Block> held;
    for (int round = 0; round < 50; ++round)
        for (size_t size : sizes)
        {
            auto* p = static_cast<unsigned char*>(Small_Block_Pool::Allocate(size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, int(held.size() & 0xff), size);
            held.push_back({p, size});
        }
    // Free every other block, then take as many again: they come back without overlapping.
    std::vector<Block> kept;
    for (size_t i = 0; i < held.size(); ++i)
        if (i % 2)
            Small_Block_Pool::Free(held[i].p, held[i].size);
        else
            kept.push_back(held[i]);
    for (size_t i = 1; i < held.size(); i += 2)
    {
        auto* p = static_cast<unsigned char*>(Small_Block_Pool::Allocate(held[i].size));
        std::memset(p, 0xee, held[i].size);
        kept.push_back({p, held[i].size});
    }
    for (size_t i = 0; i < held.size(); i += 2)
        for (size_t b = 0; b < held[i].size; ++b)
            ASSERT_EQ(held[i].p[b], (unsigned char)(i & 0xff)) << "block " << i << " was overwritten";
    std::sort(kept.begin(), kept.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
    for (size_t i = 1; i < kept.size(); ++i)
        ASSERT_LE(kept[i - 1].p + kept[i - 1].size, kept[i].p) << "blocks overlap";
    for (auto& b : kept)
        Small_Block_Pool::Free(b.p, b.size);
}

// A freed block serves the next request of its size step; other sizes do not take it.
TEST(Small_Block_Pool, A_Freed_Block_Is_Reused_For_Its_Size)
{
    if (!Small_Block_Pool::Pooled)
        GTEST_SKIP() << "sanitizer builds use the general allocator";
    void* a = Small_Block_Pool::Allocate(40);
    Small_Block_Pool::Free(a, 40);
    void* other = Small_Block_Pool::Allocate(200);
    void* again = Small_Block_Pool::Allocate(48); // the same 16-byte step as 40
    EXPECT_NE(other, a);
    EXPECT_EQ(again, a);
    Small_Block_Pool::Free(again, 48);
    Small_Block_Pool::Free(other, 200);
}
} // namespace
