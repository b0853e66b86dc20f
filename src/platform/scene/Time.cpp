/*
 * Forwards clock reads, and the one write of the scale, to whichever engine Engine::Get() gives at
 * the time of the call; no value is kept here between calls.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"

double Time::Game_Time()
{
    return Engine::Get().Game_Time();
}

float Time::Delta_Time()
{
    return Engine::Get().Delta_Time();
}

float Time::Fixed_Delta_Time()
{
    return Engine::Get().Fixed_Delta_Time();
}

float Time::Unscaled_Delta_Time()
{
    return Engine::Get().Unscaled_Delta_Time();
}

double Time::Unscaled_Time()
{
    return Engine::Get().Unscaled_Time();
}

float Time::Time_Scale()
{
    return Engine::Get().Time_Scale();
}

void Time::Set_Time_Scale(float scale)
{
    Engine::Get().Set_Time_Scale(scale);
}

int64_t Time::Frame_Count()
{
    return Engine::Get().Frame_Count();
}
