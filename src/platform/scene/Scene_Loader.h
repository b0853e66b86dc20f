#pragma once

#include <memory>
#include <string>

class Engine;
class Scene;
class Game_Object;
struct Parsed_Scene_File; // the parser's document, opaque to callers

// Reads scene and prefab files of the content folder. Parsing is split from building so the
// parse can run off the main thread while the frame loop goes on; building runs on the main
// thread. Errors read "<file>: <json path>: <what is wrong>".
class Scene_Loader
{
public:
    // <content>/<folder>/<name>.json; refuses names that would leave the folder.
    static bool Resolve_Path(const std::string& content_dir, const std::string& folder, const std::string& name,
                             std::string& path, std::string& error);

    // Thread-safe: reads and parses one file. Null with error set on failure.
    static std::shared_ptr<Parsed_Scene_File> Parse(const std::string& path, std::string& error);

    // Main thread: builds the parsed objects as roots of scene, not yet constructed (no hooks
    // run); the engine constructs them when the load completes. On failure nothing is left
    // in the scene.
    static bool Build(Engine& engine, const Parsed_Scene_File& file, Scene& scene, std::string& error);

    // Main thread: loads a prefab template (one root object) into holder.
    static Game_Object* Load_Prefab(Engine& engine, const std::string& name, Scene& holder, std::string& error);
};
