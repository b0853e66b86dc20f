// A scenario script as stomp --script reads it (the steps are checked as they run, not here).
#include "Fuzz_Game.h"

#include <sstream>

#include "app/Game_Options.h"
#include "app/Scenario_Runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream out;
    Scenario_Runner runner("script.json", Game_Options{}, out);
    std::string error;
    const bool ok = runner.Load(Fuzz_Game::Text(data, size), error);
    Fuzz_Game::Check(ok == error.empty(), "a script either loads or says why not");
    Fuzz_Game::Check(error.find('\n') == std::string::npos, "an error is one line");
    return 0;
}
