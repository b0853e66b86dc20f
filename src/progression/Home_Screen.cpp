/*
 * Turns its own object on and off and keeps the one callback that a press of play runs.
 */
#include "progression/Home_Screen.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Home_Screen::Reflect(Reflector& r)
{
    r.Method("Hide", &Home_Screen::Hide);
    r.Method("Play_Button_Clicked", &Home_Screen::Play_Button_Clicked);
    // Queries and steps a script may call as well.
    r.Method("Show", &Home_Screen::Show);
}
STOMP_REGISTER_COMPONENT(Home_Screen);

void Home_Screen::Show(std::function<void()> play_callback)
{
    // Each Show replaces the callback and Hide keeps it; with an empty one a press does nothing.
    Play_Callback = std::move(play_callback);
    Object().Set_Active(true);
}

void Home_Screen::Hide()
{
    Object().Set_Active(false);
}

void Home_Screen::Play_Button_Clicked()
{
    if (Play_Callback)
        Play_Callback();
}
