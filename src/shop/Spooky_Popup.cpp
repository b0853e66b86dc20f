/*
 * Puts up a popup once and passes its click on to the Bonus_Level_List it refers to.
 * Show_Spooky_Popup tests the stored flag and the level index before it schedules Show_Popup,
 * which stores the flag and opens the window.
 */
#include "shop/Spooky_Popup.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Main_Game_Control.h"
#include "core/Settings.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "shop/Bonus_Level_Click_Update.h"

void Spooky_Popup::Reflect(Reflector& r)
{
    r.Field("Spooky_Town", &Spooky_Popup::Spooky_Town);
    r.Method("Show_Spooky_Popup", &Spooky_Popup::Show_Spooky_Popup);
    r.Method("Show_Popup", &Spooky_Popup::Show_Popup);
    r.Method("Button_Clicked", &Spooky_Popup::Button_Clicked);
    r.Method("Hide", &Spooky_Popup::Hide);
}
STOMP_REGISTER_COMPONENT(Spooky_Popup);

void Spooky_Popup::Show_Spooky_Popup()
{
    // The key differs from the class name; renaming it would lose the stored flag and show the
    // popup again.
    if (Store().Get_Int("Christmas_Popup", 0) != 0)
        return;
    if (!GDG::Game_Control || GDG::Game_Control->Current_Level_Index == 0)
        return;
    if (auto* mgc = GDG::MGC.Get())
        mgc->Call_Delay(GDG_Utils::While_Alive(this, &Spooky_Popup::Show_Popup), Show_Delay);
}

void Spooky_Popup::Show_Popup()
{
    Store().Set_Int("Christmas_Popup", 1);
    Object().Set_Active(true);
    Settings::Play_Window_Open_Anim(Object());
}

void Spooky_Popup::Button_Clicked()
{
    // Hide goes along as a callback, so this method does not close the popup itself. The event
    // below is sent even when no list is set.
    if (Bonus_Level_List* town = Spooky_Town.Get())
        town->Item_Button_Clicked(Bonus_Level_Click_Update::Make(
            town->State, town->Name(), GDG_Utils::While_Alive(this, &Spooky_Popup::Hide)));
    if (auto* analytics = GDG::Analytics_Control.Get())
        analytics->Send_Custom_Event("Christmas_Popup_Clicked");
}

void Spooky_Popup::Hide()
{
    Object().Set_Active(false);
}
