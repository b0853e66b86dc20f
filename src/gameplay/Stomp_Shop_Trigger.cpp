/*
 * Opens the in-level shop from a stand in the level. Stepped_On spends the stand by disabling its
 * collider, then hands the reflected fields to the shop screen, which does the rest.
 */
#include "gameplay/Stomp_Shop_Trigger.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Object_Effects.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Game_Object.h"
#include "shop/Stomp_Shop_Screen.h"

STOMP_REGISTER_COMPONENT(Stomp_Shop_Trigger);

void Stomp_Shop_Trigger::Reflect(Reflector& r)
{
    r.Field("Shop_Title", &Stomp_Shop_Trigger::Shop_Title)
        .Field("Item_Names", &Stomp_Shop_Trigger::Item_Names)
        .Field("Random_Filter", &Stomp_Shop_Trigger::Random_Filter)
        .Field("Auto_Hide", &Stomp_Shop_Trigger::Auto_Hide)
        .Field("Sound_FX", &Stomp_Shop_Trigger::Sound_FX)
        .Method("Stepped_On", &Stomp_Shop_Trigger::Stepped_On);
}

void Stomp_Shop_Trigger::Stepped_On()
{
    // Switched off for good: the stand opens its shop once.
    if (auto* volume = Get_Component<Collider>())
        volume->Set_Enabled(false);
    Level_Object_Effects::Play_Sound(Sound_FX);
    // Both links are checked because either may be unset; the sound has already played by then and
    // does not depend on the screen.
    if (GDG::UI_Control && GDG::UI_Control->Stomp_Shop_Screen)
        GDG::UI_Control->Stomp_Shop_Screen->Show(Item_Names, Shop_Title, Auto_Hide, Random_Filter);
}
