#pragma once

#include "platform/tween/Ease.h"

// The easing curves as functions of normalised time.
class Easing
{
public:
    // t is clamped to 0..1; the result is 0 at 0 and 1 at 1 for every curve.
    static float Evaluate(Ease ease, float t);
};
