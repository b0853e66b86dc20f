// The daily missions' save record ("Daily_Mission_Data").
#include "Fuzz_Game.h"

#include "core/GDG.h"
#include "missions/Daily_Mission_Control.h"

// Round-trips the input through the running game's Daily_Mission_Control, which is looked up only
// after Start returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Game::Start();
    Fuzz_Game::Round_Trip(GDG::Daily_Mission_Control.Get(), Fuzz_Game::Text(data, size));
    return 0;
}
