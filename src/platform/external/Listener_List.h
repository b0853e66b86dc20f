#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Listeners of one service notification. Add returns an id for Remove, since callables cannot
// be compared. A listener removed while the list is being called is not called afterwards.
template <typename... Args> class Listener_List
{
public:
    using Listener = std::function<void(Args...)>;

    Listener_List() = default;
    // A list destroyed by one of its own listeners stops calling the rest.
    ~Listener_List() { Clear(); }
    Listener_List(const Listener_List&) = delete;
    Listener_List& operator=(const Listener_List&) = delete;

    int Add(Listener listener)
    {
        auto entry = std::make_shared<Entry>();
        entry->Id = ++Last_Id;
        entry->Call = std::move(listener);
        Entries.push_back(entry);
        return entry->Id;
    }

    void Remove(int id)
    {
        for (auto it = Entries.begin(); it != Entries.end(); ++it)
        {
            if ((*it)->Id == id)
            {
                (*it)->Removed = true;
                Entries.erase(it);
                return;
            }
        }
    }

    // In the order added; empty listeners are skipped. Listeners added meanwhile wait for the next call.
    void Call(const Args&... args)
    {
        auto snapshot = Entries;
        for (const auto& entry : snapshot)
        {
            if (!entry->Removed && entry->Call)
                entry->Call(args...);
        }
    }

    size_t Count() const { return Entries.size(); }

    void Clear()
    {
        for (const auto& entry : Entries)
            entry->Removed = true;
        Entries.clear();
    }

private:
    struct Entry
    {
        int Id = 0;
        bool Removed = false;
        Listener Call;
    };

    std::vector<std::shared_ptr<Entry>> Entries;
    int Last_Id = 0;
};
