// The big reward missions' save record ("Big_Reward_Data").
#include "Fuzz_Game.h"

#include "core/GDG.h"
#include "missions/Big_Reward_Control.h"
#include "missions/Daily_Mission_Control.h"

// Starts the game, then round-trips the input through the controller under Daily_Mission_Control;
// if that owner is missing, null makes Round_Trip abort with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Game::Start();
    Daily_Mission_Control* missions = GDG::Daily_Mission_Control.Get();
    Fuzz_Game::Round_Trip(missions ? missions->Big_Reward_Control.Get() : nullptr,
                          Fuzz_Game::Text(data, size));
    return 0;
}
