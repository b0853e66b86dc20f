#pragma once

#include <vector>

#include "platform/reflect/Reflection.h"

// A value over time from keyframes: lever angles, gauge needles, anything authored as a curve.
// Reflected as {"Keys": [{"Time": 0, "Value": 0}, ...], "Tangents": "Smooth"}; keys in
// increasing time. Before the first key and after the last the end values hold.
struct Animation_Curve
{
    enum class e_Tangent_Mode
    {
        Smooth, // eases through every key (flat at both ends)
        Linear  // straight lines between keys
    };

    struct c_Key
    {
        float Time = 0.0f;
        float Value = 0.0f;
        static void Reflect(Reflector& r);
    };

    std::vector<c_Key> Keys;
    e_Tangent_Mode Tangents = e_Tangent_Mode::Smooth;

    static void Reflect(Reflector& r);

    static Animation_Curve Linear(float t0, float v0, float t1, float v1);

    // Inserts in time order; a key at an existing time replaces it.
    void Add_Key(float time, float value);
    float Evaluate(float time) const;
    // Time of the last key, 0 without keys.
    float Length() const;

private:
    float Slope(size_t i) const;
};

STOMP_REFLECT_ENUM(Animation_Curve::e_Tangent_Mode, Smooth, Linear);
