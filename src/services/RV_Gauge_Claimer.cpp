/*
 * Turns the angle of a swinging needle into a reward multiplier and hands it to whoever opened the
 * gauge. Show_Gauge stores the callback and restarts the swing, and every Update reads the angle
 * again, so the multiplier and the offer text follow the needle. A tap switches the needle's
 * controller off first and reports only after a delay, so the number passed on is the one read
 * from the stopped needle.
 */
#include "services/RV_Gauge_Claimer.h"

#include <cmath>

#include "core/GDG.h"
#include "core/Main_Game_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Animation_Controller.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Text.h"
#include "services/Audio_Control.h"

void RV_Gauge_Claimer::Reflect(Reflector& r)
{
    r.Field("Indicator_Animator", &RV_Gauge_Claimer::Indicator_Animator);
    r.Field("Instant_Offer_Amount", &RV_Gauge_Claimer::Instant_Offer_Amount);
    r.Field("Earned_Amount", &RV_Gauge_Claimer::Earned_Amount);
    r.Field("Current_Offer_Amount", &RV_Gauge_Claimer::Current_Offer_Amount);
    r.Field("Current_Multiplier_Amount", &RV_Gauge_Claimer::Current_Multiplier_Amount);
    r.Field("Click_Countdown", &RV_Gauge_Claimer::Click_Countdown);
    r.Field("Needle_Angle", &RV_Gauge_Claimer::Needle_Angle);
    r.Method("Offer_Clicked", &RV_Gauge_Claimer::Offer_Clicked);
    r.Method("Set_Needle_Angle", &RV_Gauge_Claimer::Set_Needle_Angle);
    // Queries and steps a script may call as well.
    r.Method("Show_Gauge", &RV_Gauge_Claimer::Show_Gauge);
}
STOMP_REGISTER_COMPONENT(RV_Gauge_Claimer);

float RV_Gauge_Claimer::Fold_Angle(float angle)
{
    // Euler angles come back from a quaternion in [0, 360) with float noise; a thousandth of a
    // degree keeps an authored 56 or 19 on its zone's edge.
    float a = std::round(angle * 1000.0f) / 1000.0f;
    // fmod keeps the sign of its input: -30 stays -30 here, is lifted to 330 below and folded back
    // to -30. An angle of 304 becomes -56, while exactly 180 stays 180 because the last test is
    // strict.
    a = std::fmod(a, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    if (a > 180.0f)
        a -= 360.0f;
    return a;
}

int RV_Gauge_Claimer::Multiplier_For(float folded_angle)
{
    const float a = std::fabs(folded_angle);
    if (a > 56.0f)
        return 2;
    if (a >= 19.0f)
        return 3;
    return 5;
}

void RV_Gauge_Claimer::Read_Needle()
{
    Animation_Controller* needle = Indicator_Animator.Get();
    // Without a needle the last angle, multiplier and offer text all stay as they were.
    if (!needle)
        return;
    Needle_Angle = Fold_Angle(needle->Object().Get_Transform().Local_Euler_Angles().z);
    Current_Multiplier_Amount = Multiplier_For(Needle_Angle);
    // The product is taken in 64 bits, so 1000000000 earned at x5 gives 5000000000 instead of
    // overflowing an int.
    if (Text* offer = Instant_Offer_Amount.Get())
        offer->Set_Text(std::to_string(int64_t(Earned_Amount) * Current_Multiplier_Amount));
}

void RV_Gauge_Claimer::Update()
{
    Read_Needle();
    if (Click_Countdown > 0.0f)
        Click_Countdown -= Time::Delta_Time();
}

void RV_Gauge_Claimer::Show_Gauge(int earned, std::function<void(int)> click_callback)
{
    Click_Callback = std::move(click_callback);
    Earned_Amount = earned;
    Current_Offer_Amount = earned;
    if (Animation_Controller* needle = Indicator_Animator.Get())
    {
        // Switching the controller on plays the swing from its start.
        needle->Set_Enabled(false);
        needle->Set_Enabled(true);
    }
    // Lifts the tap lock left by an earlier offer, and reads the needle at once so the text shows
    // the new amount before the next Update.
    Click_Countdown = 0.0f;
    Read_Needle();
}

void RV_Gauge_Claimer::Offer_Clicked()
{
    if (Click_Countdown > 0.0f)
        return;
    Click_Countdown = Click_Interval;
    if (Animation_Controller* needle = Indicator_Animator.Get())
        needle->Set_Enabled(false);
    // Tweens already on this object are killed first, so two punches do not drive its scale
    // together.
    Tweens().Kill_Target(&Object(), true);
    Tweens().Punch_Scale(&Object(), Vec3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
    if (Audio_Control* audio = GDG::Audio_Control.Get())
    {
        audio->Play_Menu_Click();
        audio->Play_Haptic_Success();
    }
    // The gauge may be destroyed during the delay, so the lambda holds a Ref and checks it instead
    // of using a raw this.
    Ref<RV_Gauge_Claimer> self(this);
    auto chosen = [self]
    {
        RV_Gauge_Claimer* gauge = self.Get();
        if (!gauge || !gauge->Click_Callback)
            return;
        // Calling through a copy keeps the function alive even if it calls Show_Gauge and so
        // replaces Click_Callback while it runs.
        auto callback = gauge->Click_Callback;
        callback(gauge->Current_Multiplier_Amount);
    };
    if (GDG::MGC)
        GDG::MGC->Call_Delay(chosen, Callback_Delay);
    else
        chosen();
}

void RV_Gauge_Claimer::Set_Needle_Angle(float angle)
{
    Animation_Controller* needle = Indicator_Animator.Get();
    if (!needle)
        return;
    // The controller goes off before the angle is written, otherwise the swing would overwrite it.
    // The x and y angles are kept.
    needle->Set_Enabled(false);
    Vec3 euler = needle->Object().Get_Transform().Local_Euler_Angles();
    euler.z = angle;
    needle->Object().Get_Transform().Set_Local_Euler_Angles(euler);
    Read_Needle();
}
