/*
 * Turns a step on this object into one opening of the bonus level screen, with a sound, and leaves
 * the object inert afterwards.
 */
#include "gameplay/Stomp_Airport_Trigger.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Object_Effects.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "shop/Bonus_Level_Screen.h"

STOMP_REGISTER_COMPONENT(Stomp_Airport_Trigger);

void Stomp_Airport_Trigger::Reflect(Reflector& r)
{
    r.Field("Sound_FX", &Stomp_Airport_Trigger::Sound_FX)
        .Method("Stepped_On", &Stomp_Airport_Trigger::Stepped_On);
}

void Stomp_Airport_Trigger::Stepped_On()
{
    // Nothing here switches the collider on again. An object without one is tolerated, and the
    // sound and screen still follow.
    if (auto* volume = Get_Component<Collider>())
        volume->Set_Enabled(false);
    Level_Object_Effects::Play_Sound(Sound_FX);
    if (GDG::UI_Control && GDG::UI_Control->Bonus_Level_Screen)
        GDG::UI_Control->Bonus_Level_Screen->Show();
}
