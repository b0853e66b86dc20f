#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"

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
    // Ad pacing: seconds between interstitials (0: the authored interval of the ad policy), and 1
    // to hold every interstitial back while the tutorial levels are played.
    static inline const std::string interstitial_interval = "interstitial_interval";
    static inline const std::string interstitial_after_ftue = "interstitial_after_ftue";

    bool Fetch_In_Editor = true;
    // Each listener is a component and one of its operations, so it can be removed again.
    Component_Listener_List<> Remote_Config_Listeners;
    std::function<void()> onInitialized;
    // The service's text per key; "0" stands for the built-in default.
    std::vector<std::pair<std::string, std::string>> Config_Values = {{level_list, "0"},
                                                                      {new_ftue, "0"},
                                                                      {bonus_levels, "0"},
                                                                      {new_daily_mission_popup, "0"},
                                                                      {slot_machine, "0"},
                                                                      {interstitial_interval, "0"},
                                                                      {interstitial_after_ftue, "0"}};

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    template <class T> void Add_Remote_Config_Listener(T* owner, void (T::*method)());
    template <class T> void Remove_Remote_Config_Listener(T* owner, void (T::*method)());

    // 0 for a key that is not one of ours, and for text that is not a 32-bit decimal integer.
    int Get_Config_Value(const std::string& key) const;
    bool Is_Initialized() const { return isInitialized; }

    void CallbacksOnOnInitialized(bool success);
    void FetchComplete();

    static int Parse_Value(std::string_view text);

private:
    bool isInitialized = false;
    int Service_Listener = 0;
};

template <class T> void Remote_Config_Control::Add_Remote_Config_Listener(T* owner, void (T::*method)())
{
    static_assert(std::is_base_of_v<Component, T>, "remote config listeners are components");
    Remote_Config_Listeners.Add(owner, method);
}

template <class T> void Remote_Config_Control::Remove_Remote_Config_Listener(T* owner, void (T::*method)())
{
    if (owner && method)
        Remote_Config_Listeners.Remove_First(Component_Listener_List<>::Bind(owner, method));
}
