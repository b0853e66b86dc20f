#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/external/Listener_List.h"
#include "platform/scene/Component.h"
#include "progression/Event_1p.h"

// A general-purpose event hub keyed by enumeration values: events with a payload and events
// without arguments, created on first use. Values of different enumerations are different
// keys. Listeners are removed by the id that On_Event returned (callables cannot be compared).
class Event_Target : public Component
{
public:
    using Key = std::pair<std::type_index, int>;
    using Event_0p = Listener_List<>;
    // What On_Event hands back, for Off_Event of the same form and name.
    struct Payload_Listener
    {
        Key Event{typeid(void), 0};
        int Id = 0;
    };
    // Has the same fields as Payload_Listener but is a type of its own, so that overload
    // resolution sends Off_Event to the right map.
    struct Plain_Listener
    {
        Key Event{typeid(void), 0};
        int Id = 0;
    };

    std::unique_ptr<std::map<Key, std::unique_ptr<Event_1p>>> eventDictionary;
    std::unique_ptr<std::map<Key, std::unique_ptr<Event_0p>>> eventDictionary_np;

    // What the last payload event a script listens to carried.
    Event_Payload Last_Payload;

    static void Reflect(Reflector& r);

    // The callable's signature chooses the form: a lambda that takes an Event_Payload fits this
    // one, a lambda without parameters fits the other.
    template <class E>
    Payload_Listener On_Event(E eventName, std::function<void(const Event_Payload&)> listener)
    {
        return {Key_Of(eventName),
                Event_For(eventDictionary, Key_Of(eventName), true)->Add(std::move(listener))};
    }
    template <class E> Plain_Listener On_Event(E eventName, std::function<void()> listener)
    {
        return {Key_Of(eventName),
                Event_For(eventDictionary_np, Key_Of(eventName), true)->Add(std::move(listener))};
    }
    // The name must match the key inside the listener; with another name nothing is removed.
    template <class E> void Off_Event(E eventName, Payload_Listener listener)
    {
        if (auto* e = listener.Event == Key_Of(eventName) ? Event_For(eventDictionary, listener.Event, false)
                                                          : nullptr)
            e->Remove(listener.Id);
    }
    template <class E> void Off_Event(E eventName, Plain_Listener listener)
    {
        if (auto* e = listener.Event == Key_Of(eventName)
                          ? Event_For(eventDictionary_np, listener.Event, false)
                          : nullptr)
            e->Remove(listener.Id);
    }
    // An event nobody listens to costs a lookup and creates nothing. A plain number or text
    // converts to the payload, so passing 5 arrives as i1 = 5 with an empty s1.
    template <class E> void Emit_Event(E eventName, const Event_Payload& param1)
    {
        if (auto* e = Event_For(eventDictionary, Key_Of(eventName), false))
            e->Call(param1);
    }
    template <class E> void Emit_Event(E eventName)
    {
        if (auto* e = Event_For(eventDictionary_np, Key_Of(eventName), false))
            e->Call();
    }

private:
    // The same operations for a script, which names an event "Enum_Type::Value" (any reflected
    // enumeration) and listens with a scene callback; an unknown name is logged and ignored.
    int Script_On_Event(const std::string& event_name, Scene_Callback listener);
    int Script_On_Payload_Event(const std::string& event_name, Scene_Callback listener, bool payload);
    void Script_Off_Event(const std::string& event_name, int listener_id);
    void Script_Off_Payload_Event(const std::string& event_name, int listener_id, bool payload);
    void Script_Emit_Event(const std::string& event_name);
    void Script_Emit_Payload_Event(const std::string& event_name, Event_Payload param1);
    static bool Script_Key(const std::string& event_name, Key& key);

    template <class E> static Key Key_Of(E value)
    {
        static_assert(std::is_enum_v<E>, "events are named by enumeration values");
        return {std::type_index(typeid(E)), int(value)};
    }

    // The lists are held by pointer, so a result stays good when later events are added to the
    // map. With create false a missing map or event gives null, which callers must check.
    template <class Ev>
    static Ev* Event_For(std::unique_ptr<std::map<Key, std::unique_ptr<Ev>>>& map, const Key& key,
                         bool create)
    {
        if (!map)
        {
            if (!create)
                return nullptr;
            map = std::make_unique<std::map<Key, std::unique_ptr<Ev>>>();
        }
        auto it = map->find(key);
        if (it != map->end())
            return it->second.get();
        if (!create)
            return nullptr;
        return map->emplace(key, std::make_unique<Ev>()).first->second.get();
    }
};
