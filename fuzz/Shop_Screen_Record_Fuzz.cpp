// The shop screen's save record ("Shop_Screen_v02_Data").
#include "Fuzz_Game.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "shop/Shop_Screen_v02.h"

// Round-trips the input through the shop screen under UI_Control; without a UI_Control, null makes
// Round_Trip abort with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Game::Start();
    Fuzz_Game::Round_Trip(GDG::UI_Control ? GDG::UI_Control->Shop_Screen_v02.Get() : nullptr,
                          Fuzz_Game::Text(data, size));
    return 0;
}
