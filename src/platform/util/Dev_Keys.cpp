/*
 * Keeps two flags per letter: whether it is held, and whether a press still waits to be taken.
 * Letter case is ignored.
 */
#include "platform/util/Dev_Keys.h"

#include <array>
#include <cctype>

namespace
{
bool g_Enabled = false;
std::array<bool, 26> g_Down{};
std::array<bool, 26> g_Pressed{};

int Index(char key)
{
    const int c = std::toupper(static_cast<unsigned char>(key));
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}
} // namespace

void Dev_Keys::Set_Enabled(bool enabled)
{
    g_Enabled = enabled;
    // Runs on enabling as well as disabling, so no key state crosses the switch.
    Release_All();
}

bool Dev_Keys::Enabled()
{
    return g_Enabled;
}

void Dev_Keys::Set_Down(char key, bool down)
{
    const int i = Index(key);
    if (!g_Enabled || i < 0)
        return;
    // Only the change from up to down counts, so repeated down reports while a key is held give
    // one press.
    if (down && !g_Down[i])
        g_Pressed[i] = true;
    g_Down[i] = down;
}

bool Dev_Keys::Is_Down(char key)
{
    const int i = Index(key);
    return i >= 0 && g_Down[i];
}

bool Dev_Keys::Take_Press(char key)
{
    const int i = Index(key);
    if (i < 0 || !g_Pressed[i])
        return false;
    g_Pressed[i] = false;
    return true;
}

void Dev_Keys::Release_All()
{
    g_Down.fill(false);
    g_Pressed.fill(false);
}
