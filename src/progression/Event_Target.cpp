/*
 * Gives scripts access to the event hub through text names. Script_Key turns "Enum_Type::Value"
 * into the same kind of key that the C++ templates build, so scripts and C++ code share the
 * listener lists. Events with and without a payload live in separate dictionaries, so adding,
 * removing and emitting must use the same form.
 */
#include "progression/Event_Target.h"

#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"

void Event_Target::Reflect(Reflector& r)
{
    r.Field("Last_Payload", &Event_Target::Last_Payload);
    r.Method("On_Event", &Event_Target::Script_On_Event);
    r.Method("On_Event", &Event_Target::Script_On_Payload_Event);
    r.Method("Off_Event", &Event_Target::Script_Off_Event);
    r.Method("Off_Event", &Event_Target::Script_Off_Payload_Event);
    r.Method("Emit_Event", &Event_Target::Script_Emit_Event);
    r.Method("Emit_Event", &Event_Target::Script_Emit_Payload_Event);
}
STOMP_REGISTER_COMPONENT(Event_Target);

bool Event_Target::Script_Key(const std::string& event_name, Key& key)
{
    // The split is at the last "::", so a type name may contain the separator itself: "A::B::C" is
    // the value C of the type A::B.
    const size_t split = event_name.rfind("::");
    const Type_Info* type =
        split == std::string::npos ? nullptr : Type_Registry::Find_Enum(event_name.substr(0, split));
    int value = 0;
    if (!type || !type->enum_type || !type->Enum_Value(event_name.substr(split + 2), value))
    {
        Log::Error("Event_Target: '" + event_name +
                   "' names no value of a known enumeration (Enum_Type::Value)");
        return false;
    }
    key = {std::type_index(*type->enum_type), value};
    return true;
}

int Event_Target::Script_On_Event(const std::string& event_name, Scene_Callback listener)
{
    return Script_On_Payload_Event(event_name, std::move(listener), false);
}

int Event_Target::Script_On_Payload_Event(const std::string& event_name, Scene_Callback listener,
                                          bool payload)
{
    Key key{typeid(void), 0};
    if (!Script_Key(event_name, key))
        return -1;
    // An id counts only within the dictionary it came from, so a listener added here must be
    // removed with payload false too.
    if (!payload)
        return Event_For(eventDictionary_np, key, true)->Add([listener] { listener.Invoke(); });
    Ref<Event_Target> self(this);
    return Event_For(eventDictionary, key, true)
        ->Add(
            [self, listener](const Event_Payload& p)
            {
                // Invoke passes no arguments, so the payload is stored first for the script to
                // read from Last_Payload. The Ref gives null once the hub is gone.
                if (Event_Target* target = self.Get())
                    target->Last_Payload = p;
                listener.Invoke();
            });
}

void Event_Target::Script_Off_Event(const std::string& event_name, int listener_id)
{
    Script_Off_Payload_Event(event_name, listener_id, false);
}

void Event_Target::Script_Off_Payload_Event(const std::string& event_name, int listener_id, bool payload)
{
    Key key{typeid(void), 0};
    if (!Script_Key(event_name, key))
        return;
    if (payload)
    {
        // Passing false for create keeps a removal from making an empty event.
        if (auto* e = Event_For(eventDictionary, key, false))
            e->Remove(listener_id);
    }
    else if (auto* e = Event_For(eventDictionary_np, key, false))
        e->Remove(listener_id);
}

void Event_Target::Script_Emit_Event(const std::string& event_name)
{
    Key key{typeid(void), 0};
    if (Script_Key(event_name, key))
        if (auto* e = Event_For(eventDictionary_np, key, false))
            e->Call();
}

void Event_Target::Script_Emit_Payload_Event(const std::string& event_name, Event_Payload param1)
{
    Key key{typeid(void), 0};
    // An event that has had no listener has no entry, so emitting it does nothing.
    if (Script_Key(event_name, key))
        if (auto* e = Event_For(eventDictionary, key, false))
            e->Call(param1);
}
