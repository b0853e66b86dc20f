#pragma once

#include <array>
#include <cstddef>

// The haptics library. Desktops have no vibration motor, so a pulse is only counted; a phone
// backend would pulse here. Disabled, it neither pulses nor counts.
class Haptics
{
public:
    enum class e_Haptic_Type
    {
        Light_Impact,
        Medium_Impact,
        Heavy_Impact,
        Success,
        Failure,
        Continuous
    };
    static constexpr int Type_Count = 6;
    static_assert(Type_Count == static_cast<int>(e_Haptic_Type::Continuous) + 1,
                  "a count for every haptic type");

    void Play(e_Haptic_Type type);
    void Set_Enabled(bool enabled) { Enabled = enabled; }

    int Count(e_Haptic_Type type) const;
    int Total_Count() const;
    void Reset_Counts();

    static const char* Type_Text(e_Haptic_Type type);

private:
    bool Enabled = true;
    std::array<int, Type_Count> Counts{};
};
