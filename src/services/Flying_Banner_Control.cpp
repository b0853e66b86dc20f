/*
 * Slides its own object between two positions with one-second tweens, and separately passes a
 * randomly chosen picture name to the in-game ad service.
 */
#include "services/Flying_Banner_Control.h"

#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/util/Random.h"

void Flying_Banner_Control::Reflect(Reflector& r)
{
    r.Field("Show_Position", &Flying_Banner_Control::Show_Position);
    r.Field("Hide_Position", &Flying_Banner_Control::Hide_Position);
    r.Field("Cross_Promo_Images", &Flying_Banner_Control::Cross_Promo_Images);
    r.Method("LoadCrossPromoAdImage", &Flying_Banner_Control::LoadCrossPromoAdImage);
    r.Method("Show_Banner", &Flying_Banner_Control::Show_Banner);
    r.Method("Hide_Banner", &Flying_Banner_Control::Hide_Banner);
}
STOMP_REGISTER_COMPONENT(Flying_Banner_Control);

void Flying_Banner_Control::LoadCrossPromoAdImage()
{
    // With no pictures there is no valid index to draw.
    if (Cross_Promo_Images.empty())
        return;
    // Relies on the upper bound being left out: with three pictures the pick has to be 0, 1 or 2.
    const int pick = Random::Range(0, int(Cross_Promo_Images.size()));
    Services::In_Game_Ads().Load_Cross_Promo_Ad_Image(Cross_Promo_Images[size_t(pick)]);
}

void Flying_Banner_Control::Show_Banner()
{
    // Only the target is given, in the parent's space; the slide sets off from wherever the banner
    // stands.
    Tweens().Local_Move_To(&Object(), Show_Position, 1.0f).Set_Ease(Ease::In_Out_Sine);
}

void Flying_Banner_Control::Hide_Banner()
{
    Tweens().Local_Move_To(&Object(), Hide_Position, 1.0f).Set_Ease(Ease::In_Out_Sine);
}
