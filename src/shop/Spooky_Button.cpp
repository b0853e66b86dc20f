/*
 * Shows a button once and then sends its click on to the bonus level screen. Show_Spooky_Button
 * checks a stored flag and the current level, then leaves a delayed call to Show_Button, which
 * sets that flag as it turns the object on. A click hides the button before the screen opens.
 */
#include "shop/Spooky_Button.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Main_Game_Control.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "shop/Bonus_Level_Screen.h"

void Spooky_Button::Reflect(Reflector& r)
{
    r.Method("Show_Spooky_Button", &Spooky_Button::Show_Spooky_Button);
    r.Method("Show_Button", &Spooky_Button::Show_Button);
    r.Method("Open_Travel_Menu", &Spooky_Button::Open_Travel_Menu);
    r.Method("Hide", &Spooky_Button::Hide);
}
STOMP_REGISTER_COMPONENT(Spooky_Button);

void Spooky_Button::Show_Spooky_Button()
{
    if (Store().Get_Int("Spooky_Button", 0) != 0)
        return;
    if (!GDG::Game_Control || GDG::Game_Control->Current_Level_Index == 0)
        return;
    if (auto* mgc = GDG::MGC.Get())
        mgc->Call_Delay(GDG_Utils::While_Alive(this, &Spooky_Button::Show_Button), Show_Delay);
}

void Spooky_Button::Show_Button()
{
    // Stored on showing, not on scheduling, so a delay that never finishes leaves the button still
    // due.
    Store().Set_Int("Spooky_Button", 1);
    Object().Set_Active(true);
}

void Spooky_Button::Open_Travel_Menu()
{
    Hide();
    if (GDG::UI_Control && GDG::UI_Control->Bonus_Level_Screen)
        GDG::UI_Control->Bonus_Level_Screen->Show();
    if (auto* analytics = GDG::Analytics_Control.Get())
        analytics->Send_Custom_Event("Spooky_Pumpkin_Clicked");
}

void Spooky_Button::Hide()
{
    Object().Set_Active(false);
}
