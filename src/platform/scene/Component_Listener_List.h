#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The listeners of one event. Each entry holds a weak handle to the listening component and
// what to call on it, so a listener that has been destroyed is skipped (and dropped from the
// list) instead of being called through a dangling pointer. Raising calls the entries the list
// held when the event was raised: a listener added or removed meanwhile counts from the next
// event on, while one destroyed meanwhile is not called.
template <class... Args> class Component_Listener_List
{
public:
    using Callback = std::function<void(Args...)>;

    // What one registration is bound to: the object it calls and, for a bound method, which
    // method. Two registrations are the same listener when both match.
    struct Binding
    {
        const void* Target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> Method{};

        friend bool operator==(const Binding&, const Binding&) = default;
    };

    struct Entry
    {
        Ref<Component> Owner;
        Binding Bound;
        Callback Call;

        static void Reflect(Reflector& r) { r.Field("Owner", &Entry::Owner); }
    };

    static void Reflect(Reflector& r) { r.Field("Entries", &Component_Listener_List::Entries); }

    // An object called through one of its interfaces, compared by that interface's address.
    static Binding Bind(const void* target)
    {
        Binding b;
        b.Target = target;
        return b;
    }

    // A method of an object, compared by the object and the method.
    template <class T, class M> static Binding Bind(const T* target, M method)
    {
        static_assert(sizeof(M) <= sizeof(Binding::Method), "member pointer too large");
        Binding b;
        b.Target = target;
        std::memcpy(b.Method.data(), &method, sizeof(M));
        return b;
    }

    // Appends. Nothing is added without a live owner or with an empty callback.
    void Add(Component* owner, Binding bound, Callback call)
    {
        Insert(Entries.size(), owner, bound, std::move(call));
    }

    // Puts the listener before every other one.
    void Add_First(Component* owner, Binding bound, Callback call)
    {
        Insert(0, owner, bound, std::move(call));
    }

    // Appends unless the same listener is already in the list.
    void Add_Unique(Component* owner, Binding bound, Callback call)
    {
        if (!Contains(bound))
            Add(owner, bound, std::move(call));
    }

    // A method of a component: `owner` is both the handle and what is called.
    template <class T, class R, class... P> void Add(T* owner, R (T::*method)(P...))
    {
        if (owner && method)
            Add(owner, Bind(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T, class R, class... P> void Add_Unique(T* owner, R (T::*method)(P...))
    {
        if (owner && method)
            Add_Unique(owner, Bind(owner, method),
                       [owner, method](Args... args) { (owner->*method)(args...); });
    }

    // Take out the first or the last registration of the listener; false when there is none.
    bool Remove_First(const Binding& bound)
    {
        Drop_Destroyed();
        for (auto it = Entries.begin(); it != Entries.end(); ++it)
            if (it->Bound == bound)
            {
                Entries.erase(it);
                return true;
            }
        return false;
    }
    bool Remove_Last(const Binding& bound)
    {
        Drop_Destroyed();
        for (size_t i = Entries.size(); i-- > 0;)
            if (Entries[i].Bound == bound)
            {
                Entries.erase(Entries.begin() + std::ptrdiff_t(i));
                return true;
            }
        return false;
    }

    bool Contains(const Binding& bound) const
    {
        for (const Entry& entry : Entries)
            if (entry.Owner.Get() && entry.Bound == bound)
                return true;
        return false;
    }

    // In list order, on the entries held now; safe if a listener destroys the list.
    void Call(Args... args) const
    {
        const std::vector<Entry> held = Entries;
        for (const Entry& entry : held)
            if (entry.Owner.Get())
                entry.Call(args...);
    }

    // Listeners still alive.
    size_t Count() const
    {
        size_t count = 0;
        for (const Entry& entry : Entries)
            count += entry.Owner.Get() != nullptr;
        return count;
    }
    bool Empty() const { return Count() == 0; }
    const std::vector<Entry>& Get_Entries() const { return Entries; }
    void Clear() { Entries.clear(); }

private:
    void Insert(size_t at, Component* owner, Binding bound, Callback call)
    {
        Drop_Destroyed();
        if (!owner || !call)
            return;
        Entry entry{Ref<Component>(owner), bound, std::move(call)};
        if (!entry.Owner)
            return;
        Entries.insert(Entries.begin() + std::ptrdiff_t(at < Entries.size() ? at : Entries.size()),
                       std::move(entry));
    }

    // A destroyed listener's address may be taken by a new one; its entry must not stand in
    // for the new listener when adding once or removing.
    void Drop_Destroyed()
    {
        std::erase_if(Entries, [](const Entry& entry) { return !entry.Owner.Get(); });
    }

    std::vector<Entry> Entries;
};
