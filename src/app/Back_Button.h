#pragma once

class Engine;
class Game_Object;

// The device's back key (Escape on a desktop): closes the topmost open popup or screen of the
// interface by pressing its own close button, as a tap would.
class Back_Button
{
public:
    // False when nothing that can be closed is open.
    static bool Close_Topmost(Engine& engine);
    // A window that opens over the game (a popup, a shop or bonus screen), not the game screen,
    // home screen or touch surface.
    static bool Is_Window(const Game_Object& object);
};
