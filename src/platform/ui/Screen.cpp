/*
 * Holds the one screen size and safe area that the whole process shares, in plain variables
 * without a lock. Set_Size overwrites the safe area, so a caller that changes both must set the
 * size first.
 */
#include "platform/ui/Screen.h"

namespace
{
int s_Width = Screen::Default_Width;
int s_Height = Screen::Default_Height;
Rect s_Safe_Area{0, 0, float(Screen::Default_Width), float(Screen::Default_Height)};
} // namespace

int Screen::Width()
{
    return s_Width;
}
int Screen::Height()
{
    return s_Height;
}

void Screen::Set_Size(int width, int height)
{
    // A zero-sized window (minimised) would make every scale factor divide by zero.
    s_Width = width > 0 ? width : 1;
    s_Height = height > 0 ? height : 1;
    s_Safe_Area = Rect(0, 0, float(s_Width), float(s_Height));
}

Rect Screen::Safe_Area()
{
    return s_Safe_Area;
}
void Screen::Set_Safe_Area(Rect area)
{
    s_Safe_Area = area;
}

void Screen::Reset()
{
    Set_Size(Default_Width, Default_Height);
}
