// The shop's save record ("Shop_Data").
#include "Fuzz_Game.h"

#include "core/GDG.h"
#include "shop/Shop_Control.h"

// Has the running game's Shop_Control read the input, write it and read it back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Game::Start();
    Fuzz_Game::Round_Trip(GDG::Shop_Control.Get(), Fuzz_Game::Text(data, size));
    return 0;
}
