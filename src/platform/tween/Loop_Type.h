#pragma once

#include "platform/reflect/Reflection.h"

// What a looping tween does at the end of each loop: start over, or run back the other way.
enum class Loop_Type
{
    Restart,
    Yoyo
};

STOMP_REFLECT_ENUM(Loop_Type, Restart, Yoyo);
