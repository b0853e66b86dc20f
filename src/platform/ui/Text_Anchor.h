#pragma once

#include "platform/reflect/Reflection.h"

// Where content sits inside a rectangle: text inside its box, children inside a layout group.
enum class Text_Anchor
{
    Upper_Left,
    Upper_Center,
    Upper_Right,
    Middle_Left,
    Middle_Center,
    Middle_Right,
    Lower_Left,
    Lower_Center,
    Lower_Right
};
STOMP_REFLECT_ENUM(Text_Anchor, Upper_Left, Upper_Center, Upper_Right, Middle_Left, Middle_Center,
                   Middle_Right, Lower_Left, Lower_Center, Lower_Right);

// 0 left / top, 0.5 centre, 1 right / bottom.
inline float Text_Anchor_Horizontal(Text_Anchor a)
{
    return float(int(a) % 3) * 0.5f;
}
inline float Text_Anchor_Vertical(Text_Anchor a)
{
    return float(int(a) / 3) * 0.5f;
}
