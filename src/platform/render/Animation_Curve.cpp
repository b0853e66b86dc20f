/*
 * Samples a value from keys sorted by time, straight between them or along a cubic whose tangents
 * come from the neighbouring keys; both the insert and the lookup use binary search and so rely on
 * that order.
 */
#include "platform/render/Animation_Curve.h"

#include <algorithm>

void Animation_Curve::c_Key::Reflect(Reflector& r)
{
    r.Field("Time", &c_Key::Time).Field("Value", &c_Key::Value);
}

void Animation_Curve::Reflect(Reflector& r)
{
    r.Field("Keys", &Animation_Curve::Keys).Field("Tangents", &Animation_Curve::Tangents);
}

Animation_Curve Animation_Curve::Linear(float t0, float v0, float t1, float v1)
{
    Animation_Curve c;
    c.Tangents = e_Tangent_Mode::Linear;
    c.Add_Key(t0, v0);
    c.Add_Key(t1, v1);
    return c;
}

void Animation_Curve::Add_Key(float time, float value)
{
    auto it =
        std::lower_bound(Keys.begin(), Keys.end(), time, [](const c_Key& k, float t) { return k.Time < t; });
    if (it != Keys.end() && it->Time == time)
        it->Value = value;
    else
        Keys.insert(it, c_Key{time, value});
}

float Animation_Curve::Length() const
{
    return Keys.empty() ? 0.0f : Keys.back().Time;
}

// Tangent at key i: the mean of the slopes on either side, flat at the ends.
float Animation_Curve::Slope(size_t i) const
{
    if (i == 0 || i + 1 >= Keys.size())
        return 0.0f;
    const c_Key& a = Keys[i - 1];
    const c_Key& b = Keys[i];
    const c_Key& c = Keys[i + 1];
    // Keys at equal times count as a flat side instead of dividing by zero. For (0, 0), (1, 2),
    // (3, 2) the middle key has slopes 2 and 0, so its tangent is 1.
    const float left = b.Time > a.Time ? (b.Value - a.Value) / (b.Time - a.Time) : 0.0f;
    const float right = c.Time > b.Time ? (c.Value - b.Value) / (c.Time - b.Time) : 0.0f;
    return (left + right) * 0.5f;
}

float Animation_Curve::Evaluate(float time) const
{
    if (Keys.empty())
        return 0.0f;
    if (time <= Keys.front().Time)
        return Keys.front().Value;
    if (time >= Keys.back().Time)
        return Keys.back().Value;
    auto it =
        std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const c_Key& k) { return t < k.Time; });
    const size_t i1 = size_t(it - Keys.begin());
    const size_t i0 = i1 - 1;
    const c_Key& k0 = Keys[i0];
    const c_Key& k1 = Keys[i1];
    const float h = k1.Time - k0.Time;
    if (h <= 0.0f)
        return k1.Value;
    const float s = (time - k0.Time) / h;
    if (Tangents == e_Tangent_Mode::Linear)
        return k0.Value + (k1.Value - k0.Value) * s;
    // Cubic Hermite between the two keys.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, so they are scaled by h. With only the
    // keys (0, 0) and (1, 10), time 0.25 gives h01 = 0.15625 and a value of 1.5625, where a
    // straight line gives 2.5.
    return h00 * k0.Value + h10 * h * Slope(i0) + h01 * k1.Value + h11 * h * Slope(i1);
}
