/*
 * Each late update turns the object's rotation into two fill amounts a few degrees apart, and the
 * gap between them shows as the needle.
 */
#include "services/RV_Gauge_Needle.h"

#include <algorithm>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"
#include "services/RV_Gauge_Claimer.h"

void RV_Gauge_Needle::Reflect(Reflector& r)
{
    r.Field("Needle_Fill", &RV_Gauge_Needle::Needle_Fill);
    r.Field("Needle_Cover", &RV_Gauge_Needle::Needle_Cover);
    r.Field("Half_Width", &RV_Gauge_Needle::Half_Width);
}
STOMP_REGISTER_COMPONENT(RV_Gauge_Needle);

void RV_Gauge_Needle::Late_Update()
{
    // 0 degrees points up and angles turn counter-clockwise; the fills count clockwise from the left.
    const float angle = RV_Gauge_Claimer::Fold_Angle(Object().Get_Transform().Local_Euler_Angles().z);
    // At angle 0 this is 90, so with a Half_Width of 2.5 the fills end at 92.5 and 87.5 degrees,
    // about 0.257 and 0.243 of the circle.
    const float from_left = 90.0f - angle;
    const auto fill = [](const Ref<Image>& image, float degrees)
    {
        if (Image* i = image.Get())
            i->Set_Fill_Amount(std::clamp(degrees, 0.0f, 360.0f) / 360.0f);
    };
    fill(Needle_Fill, from_left + Half_Width);
    fill(Needle_Cover, from_left - Half_Width);
}
