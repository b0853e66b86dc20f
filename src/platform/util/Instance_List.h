#pragma once

#include <algorithm>
#include <vector>

// Every instance of T that exists, for a question asked every frame that would otherwise walk
// the scenes (which camera is the main one, which finish block is nearest). In no set order.
// Never freed, so an instance destroyed during exit, after the statics, still finds it.
// Main thread only.
template <class T> class Instance_List
{
public:
    static void Add(T* t) { Items().push_back(t); }
    static void Remove(T* t)
    {
        std::vector<T*>& items = Items();
        auto it = std::find(items.begin(), items.end(), t);
        if (it == items.end())
            return;
        *it = items.back();
        items.pop_back();
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items()
    {
        static auto* items = new std::vector<T*>();
        return *items;
    }
};
