#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Animation_Controller;
class Text;

// The swinging needle of the completed screen: where it points when tapped picks x2, x3 or x5
// for the video offer. Only the needle's angle is read; its swing is authored.
class RV_Gauge_Claimer : public Component
{
public:
    Ref<Animation_Controller> Indicator_Animator;
    Ref<Text> Instant_Offer_Amount;
    int Earned_Amount = 0;
    int Current_Offer_Amount = 0;
    int Current_Multiplier_Amount = 2;
    std::function<void(int)> Click_Callback;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    // The needle's angle as last read, folded into (-180, 180].
    float Needle_Angle = 0.0f;

    static constexpr float Callback_Delay = 0.7f;

    static void Reflect(Reflector& r);

    void Update() override;

    void Show_Gauge(int earned, std::function<void(int)> click_callback);
    void Offer_Clicked();
    // Stops the swing and points the needle at `angle` degrees (scripts and tests).
    void Set_Needle_Angle(float angle);

    // The needle's angle folded into (-180, 180].
    static float Fold_Angle(float angle);
    // |a| > 56 gives 2, 19 <= |a| <= 56 gives 3, |a| < 19 gives 5.
    static int Multiplier_For(float folded_angle);

private:
    void Read_Needle();
};
