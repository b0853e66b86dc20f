// The bonus level lists' save record ("Bonus_Levels_Control_Data").
#include "Fuzz_Game.h"

#include "core/GDG.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"

// Round-trips the input through the controller under the running game's Game_Control, or passes
// null without one, so that Round_Trip aborts with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Game::Start();
    Fuzz_Game::Round_Trip(GDG::Game_Control ? GDG::Game_Control->Bonus_Levels_Control.Get() : nullptr,
                          Fuzz_Game::Text(data, size));
    return 0;
}
