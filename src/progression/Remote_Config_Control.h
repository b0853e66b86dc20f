#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The few remote integers that steer variants of the game. Every value is 0 until the
// service reports its values, which are taken over once per run; then every listener is told.
class Remote_Config_Control : public Component
{
public:
    static inline const std::string level_list = "t11_level_list";
    static inline const std::string bonus_levels = "bonus_levels";
    static inline const std::string new_ftue = "t11_new_ftue";
    static inline const std::string slot_machine = "slot_machine";
    static inline const std::string new_daily_mission_popup = "new_daily_mission_popup";

    // A listener is its owner and the owner's operation, so it can be removed again.
    struct Listener
    {
        Ref<Component> Owner;
        const void* Owner_Identity = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> Method{};
        std::function<void()> Call;
    };

    bool Fetch_In_Editor = true;
    std::vector<Listener> Remote_Config_Listeners;
    std::function<void()> onInitialized;
    // The service's text per key; "0" stands for the built-in default.
    std::vector<std::pair<std::string, std::string>> Config_Values = {
        {level_list, "0"}, {new_ftue, "0"}, {bonus_levels, "0"}, {new_daily_mission_popup, "0"}, {slot_machine, "0"}};

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    template <class T>
    void Add_Remote_Config_Listener(T* owner, void (T::*method)());
    template <class T>
    void Remove_Remote_Config_Listener(T* owner, void (T::*method)());

    // 0 for a key that is not one of ours, and for text that is not a 32-bit decimal integer.
    int Get_Config_Value(const std::string& key) const;
    bool Is_Initialized() const { return isInitialized; }

    void CallbacksOnOnInitialized(bool success);
    void FetchComplete();

    // Runs outside a phone: the development builds on desktop and headless.
    static bool Is_Development_Run() { return true; }
    static int Parse_Value(std::string_view text);

private:
    bool isInitialized = false;
    int Service_Listener = 0;

    template <class T>
    static Listener Make_Listener(T* owner, void (T::*method)());
};

template <class T>
Remote_Config_Control::Listener Remote_Config_Control::Make_Listener(T* owner, void (T::*method)())
{
    static_assert(std::is_base_of_v<Component, T>, "remote config listeners are components");
    static_assert(sizeof(method) <= sizeof(Listener::Method), "member pointer too large");
    Listener l;
    l.Owner = owner;
    l.Owner_Identity = owner;
    std::memcpy(l.Method.data(), &method, sizeof(method));
    l.Call = [owner, method] { (owner->*method)(); };
    return l;
}

template <class T>
void Remote_Config_Control::Add_Remote_Config_Listener(T* owner, void (T::*method)())
{
    if (owner && method)
        Remote_Config_Listeners.push_back(Make_Listener(owner, method));
}

template <class T>
void Remote_Config_Control::Remove_Remote_Config_Listener(T* owner, void (T::*method)())
{
    if (!owner || !method)
        return;
    const Listener key = Make_Listener(owner, method);
    for (auto it = Remote_Config_Listeners.begin(); it != Remote_Config_Listeners.end(); ++it)
        if (it->Owner_Identity == key.Owner_Identity && it->Method == key.Method)
        {
            Remote_Config_Listeners.erase(it);
            return;
        }
}
