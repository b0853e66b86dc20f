#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UI_Control;
class Input_Control;
class Audio_Control;
class Section_Control;
class Game_Control;
class Camera_Control;
class Game_Elements;
class Settings;
class Remote_Config_Control;
class Analytics_Control;
class Monetization_Control;
class Shop_Control;
class Achievement_Control;
class Daily_Mission_Control;

// The root controller: fills the registry before any other controller is created, starts the
// screen flow, and runs deferred calls that outlive the objects asking for them.
class Main_Game_Control : public Component
{
public:
    Ref<::UI_Control> UI_Control;
    Ref<::Input_Control> Input_Control;
    Ref<::Audio_Control> Audio_Control;
    Ref<::Section_Control> Section_Control;
    Ref<::Game_Control> Game_Control;
    Ref<::Camera_Control> Camera_Control;
    Ref<::Game_Elements> Game_Elements;
    Ref<::Settings> Settings;
    Ref<::Remote_Config_Control> Remote_Config_Control;
    Ref<::Analytics_Control> Analytics_Control;
    Ref<::Monetization_Control> Monetization_Control;
    Ref<::Shop_Control> Shop_Control;
    Ref<::Achievement_Control> Achievement_Control;
    Ref<::Daily_Mission_Control> Daily_Mission_Control;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;

    // Runs call_action once after delay seconds of game time (never inside this call).
    void Call_Delay(std::function<void()> call_action, float delay);
    // Runs call_action once after the next physics step.
    void Call_Next_Frame(std::function<void()> call_action);

private:
    Routine Delayed_Call(std::function<void()> call_action, float delay);
    Routine Next_Frame_Call(std::function<void()> call_action);
};
