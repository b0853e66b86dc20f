#include "app/Game_App.h"

// The benchmark program knows every type of the engine and the game before any benchmark runs,
// as the game itself does.
static const bool s_Types_Registered = []
{
    Game_App::Register_Types();
    return true;
}();
