// A scene file of the content folder: parsed, then built with the game's own component types
// (prefabs come from the shipped content). Built objects are thrown away unconstructed.
#include "Fuzz_Game.h"

#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine* engine = []
    {
        auto* e = new Engine(); // lives for the whole run
        e->Set_Content_Dir(STOMP_CONTENT_DIR);
        e->Create_Scene("Main");
        return e;
    }();
    std::string error;
    auto parsed = Scene_Loader::Parse_Text("Fuzz.json", Fuzz_Game::Text(data, size), error);
    if (!parsed)
    {
        Fuzz_Game::Check(error.rfind("Fuzz.json: /", 0) == 0, "a parse error names the file and a path");
        return 0;
    }
    Scene scene("Fuzz", engine->Next_Scene_Id(), *engine);
    if (!Scene_Loader::Build(*engine, *parsed, scene, error))
    {
        Fuzz_Game::Check(scene.Root_Count() == 0, "a failed build leaves nothing behind");
        Fuzz_Game::Check(error.rfind("Fuzz.json: /", 0) == 0, "a build error names the file and a path");
    }
    engine->Unload_Unused_Assets();
    return 0;
}
