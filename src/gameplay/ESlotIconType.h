#pragma once

// The symbols of a slot machine wheel, in the order of the wheel's positions.
enum class ESlotIconType
{
    HEART,
    SEVEN,
    CHERRY,
    BAR,
    NONE
};
