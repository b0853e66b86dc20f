// The remote configuration document, as a file or a web response delivers it.
#include "Fuzz_Game.h"

#include "platform/external/Stand_In_Remote_Config_Service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto values =
        Stand_In_Remote_Config_Service::Parse_Document(Fuzz_Game::Text(data, size), "remote.json", error);
    Fuzz_Game::Check(values.has_value() == error.empty(), "a document is either values or an error");
    return 0;
}
