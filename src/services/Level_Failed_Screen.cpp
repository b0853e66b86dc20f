#include "services/Level_Failed_Screen.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas_Group.h"
#include "services/Delay_Show_Element.h"

void Level_Failed_Screen::Reflect(Reflector& r)
{
    r.Field("Retry_Button", &Level_Failed_Screen::Retry_Button);
    r.Field("Revive_Button", &Level_Failed_Screen::Revive_Button);
    r.Field("Revive_Delay", &Level_Failed_Screen::Revive_Delay);
    r.Field("Fall_Reveal_Delay", &Level_Failed_Screen::Fall_Reveal_Delay);
    r.Field("Reveal_Delay", &Level_Failed_Screen::Reveal_Delay);
    r.Method("Hide", &Level_Failed_Screen::Hide);
    r.Method("Next_Clicked", &Level_Failed_Screen::Next_Clicked);
    r.Method("Revive_Clicked", &Level_Failed_Screen::Revive_Clicked);
    // Queries and steps a script may call as well.
    r.Method("Show", &Level_Failed_Screen::Show);
}
STOMP_REGISTER_COMPONENT(Level_Failed_Screen);

void Level_Failed_Screen::Show(std::function<void()> next_callback, std::function<void()> revive_callback)
{
    Next_Callback = std::move(next_callback);
    Revive_Callback = std::move(revive_callback);
    UI_Control::Level_End_Screen_Shown();
    Object().Set_Active(true);
    if (Delay_Show_Element* retry = Retry_Button.Get())
        retry->Show_Element(Retry_Delay);
    Reveal();
}

void Level_Failed_Screen::Reveal()
{
    // Open at once (its buttons answer), but see-through and letting touches pass until the
    // player has watched her fall or slide.
    Canvas_Group* group = Object().Get_Component<Canvas_Group>();
    if (!group)
        group = Object().Add_Component<Canvas_Group>();
    Tweens().Kill_Target(group);
    const Player_Control* player = GDG::Player_Control.Get();
    const Character_Control* cc = player ? player->Character_Control.Get() : nullptr;
    const float delay = cc && cc->Ragdoll ? Fall_Reveal_Delay : Reveal_Delay;
    group->Set_Alpha(0.0f);
    group->Blocks_Raycasts = false;
    // Its buttons answer once it is fully shown, the revive a moment later still.
    for (::Button* button : Object().Get_Components_In_Children<::Button>(true))
        button->Hold_Answers(delay + Reveal_Duration + (button == Revive_Button.Get() ? Revive_Delay : 0.0f));
    Tweens()
        .From_To([group](float a) { group->Set_Alpha(a); }, 0.0f, 1.0f, Reveal_Duration)
        .Set_Delay(delay)
        .Set_Owner(group)
        .On_Complete([group] { group->Blocks_Raycasts = true; });
}

void Level_Failed_Screen::Hide()
{
    Object().Set_Active(false);
}

// Copies: each callback closes this screen and may show it again.
void Level_Failed_Screen::Next_Clicked()
{
    if (auto callback = Next_Callback)
        callback();
}

void Level_Failed_Screen::Revive_Clicked()
{
    if (auto callback = Revive_Callback)
        callback();
}
