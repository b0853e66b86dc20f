/*
 * Counts haptic pulses per type while enabled, and gives each type a text name.
 */
#include "platform/external/Haptics.h"

#include <cstddef>
#include <numeric>

void Haptics::Play(e_Haptic_Type type)
{
    if (!Enabled)
        return;
    // The type is used directly as an index, so the enumerators must run from 0 without gaps and
    // Type_Count must match their number.
    ++Counts[static_cast<size_t>(type)];
}

int Haptics::Count(e_Haptic_Type type) const
{
    return Counts[static_cast<size_t>(type)];
}

int Haptics::Total_Count() const
{
    return std::accumulate(Counts.begin(), Counts.end(), 0);
}

void Haptics::Reset_Counts()
{
    Counts.fill(0);
}

const char* Haptics::Type_Text(e_Haptic_Type type)
{
    switch (type)
    {
    case e_Haptic_Type::Light_Impact:
        return "Light_Impact";
    case e_Haptic_Type::Medium_Impact:
        return "Medium_Impact";
    case e_Haptic_Type::Heavy_Impact:
        return "Heavy_Impact";
    case e_Haptic_Type::Success:
        return "Success";
    case e_Haptic_Type::Failure:
        return "Failure";
    case e_Haptic_Type::Continuous:
        return "Continuous";
    }
    return "Light_Impact";
}
