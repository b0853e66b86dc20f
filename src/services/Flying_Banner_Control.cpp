#include "services/Flying_Banner_Control.h"

#include "platform/reflect/Reflection.h"
#include "platform/services/Services.h"
#include "platform/util/Random.h"

void Flying_Banner_Control::Reflect(Reflector& r)
{
    r.Field("Show_Position", &Flying_Banner_Control::Show_Position);
    r.Field("Hide_Position", &Flying_Banner_Control::Hide_Position);
    r.Field("Cross_Promo_Images", &Flying_Banner_Control::Cross_Promo_Images);
    r.Method("LoadCrossPromoAdImage", &Flying_Banner_Control::LoadCrossPromoAdImage);
}
STOMP_REGISTER_COMPONENT(Flying_Banner_Control);

void Flying_Banner_Control::LoadCrossPromoAdImage()
{
    if (Cross_Promo_Images.empty())
        return;
    const int pick = Random::Range(0, int(Cross_Promo_Images.size()));
    Services::In_Game_Ads().Load_Cross_Promo_Ad_Image(Cross_Promo_Images[size_t(pick)]);
}
