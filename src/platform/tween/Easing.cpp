/*
 * Maps a tween's progress from 0 to 1 onto an eased value with formulas that keep no state between
 * calls. Evaluate settles both ends first, then picks the formula for the given Ease; the power
 * and bounce families share the helpers below. Each In_Out curve passes through 0.5 at t = 0.5.
 * Tween_Core::Eased comes here when a tween has no custom curve.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace
{
constexpr float k_Pi = 3.14159265358979f;
constexpr float k_Back = 1.70158f;
constexpr float k_Back_In_Out = k_Back * 1.525f;
constexpr float k_Elastic = 2.0f * k_Pi / 3.0f;
constexpr float k_Elastic_In_Out = 2.0f * k_Pi / 4.5f;

// Four parabolas of one steepness, the later ones shifted and lifted so that neighbours meet at 1.
// Since n is d squared, the first reaches 1 at t = 1/d (about 0.364), where the second also gives
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. Changing n, d or a lift alone makes the curve jump.
float Out_Bounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and In_Out of a power curve.
float Power_In(float t, int n)
{
    return std::pow(t, float(n));
}
float Power_Out(float t, int n)
{
    return 1.0f - std::pow(1.0f - t, float(n));
}
float Power_In_Out(float t, int n)
{
    // The factor 2^(n-1) makes the first half end at 0.5, where the second begins: for n = 2, 2 *
    // 0.25 = 0.5 and 1 - 1/2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, float(n - 1)) * std::pow(t, float(n))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, float(n)) / 2.0f;
}
} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    // Exact ends matter because some formulas miss them: In_Expo would give 2^-10 at 0. The clamp
    // also keeps the Circ square roots from going negative.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::In_Sine:
        return 1.0f - std::cos(t * k_Pi / 2.0f);
    case Ease::Out_Sine:
        return std::sin(t * k_Pi / 2.0f);
    case Ease::In_Out_Sine:
        return -(std::cos(k_Pi * t) - 1.0f) / 2.0f;
    case Ease::In_Quad:
        return Power_In(t, 2);
    case Ease::Out_Quad:
        return Power_Out(t, 2);
    case Ease::In_Out_Quad:
        return Power_In_Out(t, 2);
    case Ease::In_Cubic:
        return Power_In(t, 3);
    case Ease::Out_Cubic:
        return Power_Out(t, 3);
    case Ease::In_Out_Cubic:
        return Power_In_Out(t, 3);
    case Ease::In_Quart:
        return Power_In(t, 4);
    case Ease::Out_Quart:
        return Power_Out(t, 4);
    case Ease::In_Out_Quart:
        return Power_In_Out(t, 4);
    case Ease::In_Quint:
        return Power_In(t, 5);
    case Ease::Out_Quint:
        return Power_Out(t, 5);
    case Ease::In_Out_Quint:
        return Power_In_Out(t, 5);
    case Ease::In_Expo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::Out_Expo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::In_Out_Expo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::In_Circ:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::Out_Circ:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::In_Out_Circ:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::In_Back:
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        return (k_Back + 1.0f) * t * t * t - k_Back * t * t;
    case Ease::Out_Back:
    {
        const float u = t - 1.0f;
        return 1.0f + (k_Back + 1.0f) * u * u * u + k_Back * u * u;
    }
    case Ease::In_Out_Back:
    {
        constexpr float c = k_Back_In_Out;
        return t < 0.5f
                   ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::In_Elastic:
        // At t = 1 the sine's argument is -0.75 * 2pi/3 = -pi/2, so the curve lands on 1; the
        // offset and k_Elastic must change together.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * k_Elastic);
    case Ease::Out_Elastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * k_Elastic) + 1.0f;
    case Ease::In_Out_Elastic:
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                            std::sin((20.0f * t - 11.125f) * k_Elastic_In_Out)) /
                              2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) *
                           std::sin((20.0f * t - 11.125f) * k_Elastic_In_Out)) /
                                  2.0f +
                              1.0f;
    case Ease::In_Bounce:
        return 1.0f - Out_Bounce(1.0f - t);
    case Ease::Out_Bounce:
        return Out_Bounce(t);
    case Ease::In_Out_Bounce:
        return t < 0.5f ? (1.0f - Out_Bounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + Out_Bounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}
