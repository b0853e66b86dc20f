#pragma once

#include "platform/reflect/Reflection.h"

// Shape of a tween's progress over time. The curves are the usual ones of UI motion
// (t in 0..1 mapped to 0..1; Back and Elastic overshoot on the way).
enum class Ease
{
    Linear,
    In_Sine,
    Out_Sine,
    In_Out_Sine,
    In_Quad,
    Out_Quad,
    In_Out_Quad,
    In_Cubic,
    Out_Cubic,
    In_Out_Cubic,
    In_Quart,
    Out_Quart,
    In_Out_Quart,
    In_Quint,
    Out_Quint,
    In_Out_Quint,
    In_Expo,
    Out_Expo,
    In_Out_Expo,
    In_Circ,
    Out_Circ,
    In_Out_Circ,
    In_Back,
    Out_Back,
    In_Out_Back,
    In_Elastic,
    Out_Elastic,
    In_Out_Elastic,
    In_Bounce,
    Out_Bounce,
    In_Out_Bounce
};

STOMP_REFLECT_ENUM(Ease, Linear, In_Sine, Out_Sine, In_Out_Sine, In_Quad, Out_Quad, In_Out_Quad, In_Cubic,
                   Out_Cubic, In_Out_Cubic, In_Quart, Out_Quart, In_Out_Quart, In_Quint, Out_Quint,
                   In_Out_Quint, In_Expo, Out_Expo, In_Out_Expo, In_Circ, Out_Circ, In_Out_Circ, In_Back,
                   Out_Back, In_Out_Back, In_Elastic, Out_Elastic, In_Out_Elastic, In_Bounce, Out_Bounce,
                   In_Out_Bounce);
