#pragma once

// The keyboard's development aids (a letter pressed or held). Only development runs feed it
// (`stomp --dev`); in every other run nothing is ever down, so players never reach them.
class Dev_Keys
{
public:
    static void Set_Enabled(bool enabled);
    static bool Enabled();

    // From the window: a letter went down or up.
    static void Set_Down(char key, bool down);
    static bool Is_Down(char key);
    // True once for each press of the key (the aid that reads it takes it).
    static bool Take_Press(char key);
    static void Release_All();
};
