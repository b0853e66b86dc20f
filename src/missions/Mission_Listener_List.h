#pragma once

#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Ref.h"

class Daily_Mission;

// The missions listening to one game event, each entry bound to one mission and one of its
// handlers. Scenarios read it as {"Entries": [{"Mission": path}, ...]}.
template <typename... Args> class Mission_Listener_List
{
public:
    using Handler = void (Daily_Mission::*)(Args...);

    struct Entry
    {
        Ref<Daily_Mission> Mission;
        Handler Method = nullptr;

        static void Reflect(Reflector& r) { r.Field("Mission", &Entry::Mission); }
    };

    std::vector<Entry> Entries;

    static void Reflect(Reflector& r) { r.Field("Entries", &Mission_Listener_List::Entries); }

    void Add(Daily_Mission* mission, Handler method)
    {
        Entries.push_back(Entry{Ref<Daily_Mission>(mission), method});
    }

    // Takes out the last entry bound to this mission and handler; nothing when there is none.
    void Remove(Daily_Mission* mission, Handler method)
    {
        for (size_t i = Entries.size(); i-- > 0;)
            if (Entries[i].Mission.Raw() == mission && Entries[i].Method == method)
            {
                Entries.erase(Entries.begin() + std::ptrdiff_t(i));
                return;
            }
    }

    // Calls the entries held when the event was raised, in order; a handler that adds or removes
    // entries changes only the next event. Missions destroyed meanwhile are skipped.
    template <typename... Values> void Call(const Values&... values)
    {
        const std::vector<Entry> snapshot = Entries;
        for (const Entry& entry : snapshot)
            if (Daily_Mission* mission = entry.Mission.Get())
                (mission->*entry.Method)(values...);
    }

    size_t Count() const { return Entries.size(); }
};
