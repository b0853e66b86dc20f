#pragma once

#include "platform/ui/Rect.h"

// The screen the user interface is laid out on, in pixels. The window backend sets it from the
// real window; headless runs and tests keep the phone-sized default or set their own.
class Screen
{
public:
    static constexpr int Default_Width = 540;
    static constexpr int Default_Height = 960;

    static int Width();
    static int Height();
    static Vec2 Size() { return {float(Width()), float(Height())}; }
    // Also resets the safe area to the whole screen.
    static void Set_Size(int width, int height);

    // The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect Safe_Area();
    static void Set_Safe_Area(Rect area);

    // Back to the defaults (tests).
    static void Reset();
};
