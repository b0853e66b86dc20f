#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What a listener's registration leaves with its owner: while it is held the listener stays in
// its list, and when it goes (or is cancelled) the listener is taken out. Move-only, so exactly
// one owner ends each registration. A subscription that outlives its list does nothing.
class Subscription
{
public:
    struct Slot
    {
        bool Removed = false;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Slot> slot) : m_Slot(std::move(slot)) {}
    ~Subscription() { Cancel(); }
    Subscription(Subscription&& other) noexcept : m_Slot(std::move(other.m_Slot)) { other.m_Slot.reset(); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Cancel();
            m_Slot = std::move(other.m_Slot);
            other.m_Slot.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Takes the listener out of its list now; it is not called again, not even by a call
    // already going on.
    void Cancel()
    {
        if (auto slot = m_Slot.lock())
            slot->Removed = true;
        m_Slot.reset();
    }
    // True while the listener is in a list that still exists.
    bool Active() const
    {
        auto slot = m_Slot.lock();
        return slot && !slot->Removed;
    }

private:
    std::weak_ptr<Slot> m_Slot;
};

// The listeners of one notification. Subscribe returns the Subscription that keeps a listener
// in; Add and Remove by id serve owners that cannot hold one. A listener removed while the list
// is being called is not called afterwards.
template <typename... Args> class Listener_List
{
public:
    using Listener = std::function<void(Args...)>;

    Listener_List() = default;
    // A list destroyed by one of its own listeners stops calling the rest.
    ~Listener_List() { Clear(); }
    Listener_List(const Listener_List&) = delete;
    Listener_List& operator=(const Listener_List&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        return Subscription(Insert(std::move(listener)));
    }

    int Add(Listener listener) { return Insert(std::move(listener))->Id; }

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
        Prune();
        auto snapshot = Entries;
        for (const auto& entry : snapshot)
        {
            if (!entry->Removed && entry->Call)
                entry->Call(args...);
        }
    }

    size_t Count() const
    {
        size_t n = 0;
        for (const auto& entry : Entries)
            n += entry->Removed ? 0 : 1;
        return n;
    }

    void Clear()
    {
        for (const auto& entry : Entries)
            entry->Removed = true;
        Entries.clear();
    }

private:
    struct Entry : Subscription::Slot
    {
        int Id = 0;
        Listener Call;
    };

    std::shared_ptr<Entry> Insert(Listener listener)
    {
        Prune();
        auto entry = std::make_shared<Entry>();
        entry->Id = ++Last_Id;
        entry->Call = std::move(listener);
        Entries.push_back(entry);
        return entry;
    }
    // Drops the entries whose subscriptions were cancelled.
    void Prune()
    {
        std::erase_if(Entries, [](const std::shared_ptr<Entry>& e) { return e->Removed; });
    }

    std::vector<std::shared_ptr<Entry>> Entries;
    int Last_Id = 0;
};
