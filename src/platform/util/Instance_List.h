#pragma once

#include <algorithm>
#include <vector>

#include "platform/util/Assert.h"

// Every instance of T that exists, for a question asked every frame that would otherwise walk
// the scenes (which camera is the main one, which finish block is nearest). In no set order.
// Never freed, so an instance destroyed during exit, after the statics, still finds it.
// Main thread only.
template <class T> class Instance_List
{
public:
    // Once per instance (from its constructor): a second entry would outlive the instance,
    // since Remove takes out one.
    static void Add(T* t)
    {
        STOMP_ASSERT(std::find(Items().begin(), Items().end(), t) == Items().end(),
                     "an instance was added to its list twice");
        Items().push_back(t);
    }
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
