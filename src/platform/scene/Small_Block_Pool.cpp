#include "platform/scene/Small_Block_Pool.h"

#include <mutex>
#include <new>
#include <vector>

// Sanitizer builds hand every block to the general allocator, so none of this is built there.
#if STOMP_SMALL_BLOCKS_POOLED
namespace
{
constexpr std::size_t Step = 16;
constexpr std::size_t Classes = Small_Block_Pool::Max_Block / Step;
constexpr std::size_t Slab_Size = 64 * 1024;

struct Free_Block
{
    Free_Block* next;
};

// Plain data, so a thread's lists need no set-up before first use.
struct Thread_Lists
{
    Free_Block* free[Classes];
    char* cursor; // unused rest of the newest slab
    char* end;
};
thread_local Thread_Lists t_Lists;

// Slabs stay reachable from here for the life of the program (leak checkers see them held).
void Keep_Slab(void* slab)
{
    static std::mutex mutex;
    static auto* slabs = new std::vector<void*>();
    std::lock_guard<std::mutex> lock(mutex);
    slabs->push_back(slab);
}

[[gnu::noinline]] void* Carve(std::size_t block)
{
    Thread_Lists& l = t_Lists;
    if (static_cast<std::size_t>(l.end - l.cursor) < block)
    {
        // The rest of the old slab is too small for this size; it serves no one any more,
        // which costs at most one largest block per slab.
        char* slab = static_cast<char*>(::operator new(Slab_Size));
        Keep_Slab(slab);
        l.cursor = slab;
        l.end = slab + Slab_Size;
    }
    void* p = l.cursor;
    l.cursor += block;
    return p;
}
} // namespace
#endif

void* Small_Block_Pool::Allocate(std::size_t size)
{
#if !STOMP_SMALL_BLOCKS_POOLED
    return ::operator new(size);
#else
    if (size == 0)
        size = 1;
    if (size > Max_Block)
        return ::operator new(size);
    const std::size_t c = (size - 1) / Step;
    Thread_Lists& l = t_Lists;
    if (Free_Block* b = l.free[c])
    {
        l.free[c] = b->next;
        return b;
    }
    return Carve((c + 1) * Step);
#endif
}

void Small_Block_Pool::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
#if !STOMP_SMALL_BLOCKS_POOLED
    ::operator delete(block);
#else
    if (size == 0)
        size = 1;
    if (size > Max_Block)
    {
        ::operator delete(block);
        return;
    }
    const std::size_t c = (size - 1) / Step;
    Thread_Lists& l = t_Lists;
    auto* b = static_cast<Free_Block*>(block);
    b->next = l.free[c];
    l.free[c] = b;
#endif
}
