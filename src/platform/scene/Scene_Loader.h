#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class Scene;
class Game_Object;
struct Type_Info;
struct Variant;
struct Parsed_Scene_File; // the parser's document, opaque to callers

// Reads scene and prefab files of the content folder. Parsing is split from building so the
// parse can run off the main thread while the frame loop goes on; building runs on the main
// thread. Errors read "<file>: <json path>: <what is wrong>".
class Scene_Loader
{
public:
    // <content>/<folder>/<name>.json; refuses names that would leave the folder.
    static bool Resolve_Path(const std::string& content_dir, const std::string& folder,
                             const std::string& name, std::string& path, std::string& error);

    // Thread-safe: reads and parses one file. Null with error set on failure.
    static std::shared_ptr<Parsed_Scene_File> Parse(const std::string& path, std::string& error);
    // As Parse, but a file whose bytes are the same as at one of the last few parses gives that
    // parse again (a retry loads the level it has just unloaded). Parsed files are never changed.
    static std::shared_ptr<Parsed_Scene_File> Parse_Reusing(const std::string& path, std::string& error);
    // As Parse, for the text of a file already read; path names it in errors.
    static std::shared_ptr<Parsed_Scene_File> Parse_Text(const std::string& path, std::string_view bytes,
                                                         std::string& error);

    // Main thread: builds the parsed objects as roots of scene, not yet constructed (no hooks
    // run); the engine constructs them when the load completes. On failure nothing is left
    // in the scene.
    static bool Build(Engine& engine, const Parsed_Scene_File& file, Scene& scene, std::string& error);

    // Main thread: loads a prefab template (one root object) into holder.
    static Game_Object* Load_Prefab(Engine& engine, const std::string& name, Scene& holder,
                                    std::string& error);

    // Main thread: sets one reflected value from JSON text written as in a scene file, except
    // that a reference may also be a plain path; paths are looked up in the main scene.
    // Errors read "<json path>: <what is wrong>".
    static bool Read_Value(const Type_Info* type, void* value, std::string_view json, std::string& error);
    // Main thread: a JSON array of call arguments: null, flags, numbers, texts, {"ref": path}.
    static bool Read_Arguments(std::string_view json_array, std::vector<Variant>& out, std::string& error);

    // How the loader's helpers reach into objects and scenes under construction; defined
    // with them.
    struct Access;
};
