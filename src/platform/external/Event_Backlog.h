#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// What a stand-in service sent, kept until the scenario runner takes it. A run that nobody
// reads from (the windowed game) must not grow without end, so past twice the limit the oldest
// half is dropped: at least the newest `Limit` items are always there.
template <typename T> class Event_Backlog
{
public:
    explicit Event_Backlog(size_t limit) : Limit(limit < 1 ? 1 : limit) {}

    void Push(T item)
    {
        if (Items_Kept.size() >= 2 * Limit)
            Items_Kept.erase(Items_Kept.begin(), Items_Kept.begin() + static_cast<std::ptrdiff_t>(Limit));
        Items_Kept.push_back(std::move(item));
    }

    const std::vector<T>& Items() const { return Items_Kept; }
    // Oldest first; the backlog starts empty again.
    std::vector<T> Take() { return std::exchange(Items_Kept, {}); }

private:
    size_t Limit;
    std::vector<T> Items_Kept;
};
