/*
 * Copies the controller references set in the scene into the GDG registry, then starts the entry
 * section of the screen flow. Awake does the first and Start the second, so the registry is filled
 * before any section runs. The deferred calls are routines started on this component, so their
 * lifetime follows it and not the object that asked.
 */
#include "core/Main_Game_Control.h"

#include "core/GDG.h"
#include "core/Game_Elements.h"
#include "core/Section.h"
#include "core/Section_Control.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Input_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"
#include "shop/Achievement_Control.h"
#include "shop/Shop_Control.h"

void Main_Game_Control::Reflect(Reflector& r)
{
    r.Field("UI_Control", &Main_Game_Control::UI_Control);
    r.Field("Input_Control", &Main_Game_Control::Input_Control);
    r.Field("Audio_Control", &Main_Game_Control::Audio_Control);
    r.Field("Section_Control", &Main_Game_Control::Section_Control);
    r.Field("Game_Control", &Main_Game_Control::Game_Control);
    r.Field("Camera_Control", &Main_Game_Control::Camera_Control);
    r.Field("Game_Elements", &Main_Game_Control::Game_Elements);
    r.Field("Settings", &Main_Game_Control::Settings);
    r.Field("Remote_Config_Control", &Main_Game_Control::Remote_Config_Control);
    r.Field("Analytics_Control", &Main_Game_Control::Analytics_Control);
    r.Field("Monetization_Control", &Main_Game_Control::Monetization_Control);
    r.Field("Shop_Control", &Main_Game_Control::Shop_Control);
    r.Field("Achievement_Control", &Main_Game_Control::Achievement_Control);
    r.Field("Daily_Mission_Control", &Main_Game_Control::Daily_Mission_Control);
    // Every other controller reads the registry in its own creation step.
    r.Execution_Order(-1000);
    // Queries and steps a script may call as well.
    r.Method("Call_Delay", &Main_Game_Control::Call_Delay);
    r.Method("Call_Next_Frame", &Main_Game_Control::Call_Next_Frame);
}
STOMP_REGISTER_COMPONENT(Main_Game_Control);

void Main_Game_Control::Awake()
{
    // Two registry names lead to this one object, so both must be set together.
    GDG::MGC = this;
    GDG::Main_Game_Control = this;
    // From here on the entries are plain copies of the scene's fields: a field left unset gives an
    // unset entry, which is why users of the registry test for null. Level_Control and
    // Player_Control are not filled here.
    GDG::UI_Control = UI_Control;
    GDG::Input_Control = Input_Control;
    GDG::Audio_Control = Audio_Control;
    GDG::Section_Control = Section_Control;
    GDG::Game_Control = Game_Control;
    GDG::Camera_Control = Camera_Control;
    GDG::Game_Elements = Game_Elements;
    GDG::Settings = Settings;
    GDG::Remote_Config_Control = Remote_Config_Control;
    GDG::Analytics_Control = Analytics_Control;
    GDG::Monetization_Control = Monetization_Control;
    GDG::Shop_Control = Shop_Control;
    GDG::Achievement_Control = Achievement_Control;
    GDG::Daily_Mission_Control = Daily_Mission_Control;
}

void Main_Game_Control::Start()
{
    // Without a section control nothing else here starts the flow, so the log line is the only
    // sign of a scene that was set up wrongly.
    if (auto* sections = Section_Control.Get())
        sections->Start_Entry_Section();
    else
        Log::Error("Main_Game_Control: no Section_Control, the game cannot start");
}

void Main_Game_Control::Call_Delay(std::function<void()> call_action, float delay)
{
    Start_Routine(Delayed_Call(std::move(call_action), delay));
}

void Main_Game_Control::Call_Next_Frame(std::function<void()> call_action)
{
    Start_Routine(Next_Frame_Call(std::move(call_action)));
}

// The callback is taken by value because the routine outlives the call that started it: a
// reference would dangle after the first wait.
Routine Main_Game_Control::Delayed_Call(std::function<void()> call_action, float delay)
{
    co_await Wait_Seconds{delay};
    // Calling an empty std::function throws, so an empty callback is dropped here.
    if (call_action)
        call_action();
}

Routine Main_Game_Control::Next_Frame_Call(std::function<void()> call_action)
{
    // Despite the name, the wait is for a physics step, not for a drawn frame.
    co_await Wait_Physics_Step{};
    if (call_action)
        call_action();
}
