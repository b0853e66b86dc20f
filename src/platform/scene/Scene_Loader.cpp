// Placeholder until the scene file reader lands.
#include "platform/scene/Scene_Loader.h"

struct Parsed_Scene_File
{
};

bool Scene_Loader::Resolve_Path(const std::string&, const std::string&, const std::string& name, std::string&,
                                std::string& error)
{
    error = name + ": scene files are not supported yet";
    return false;
}

std::shared_ptr<Parsed_Scene_File> Scene_Loader::Parse(const std::string& path, std::string& error)
{
    error = path + ": scene files are not supported yet";
    return nullptr;
}

bool Scene_Loader::Build(Engine&, const Parsed_Scene_File&, Scene&, std::string& error)
{
    error = "scene files are not supported yet";
    return false;
}

Game_Object* Scene_Loader::Load_Prefab(Engine&, const std::string& name, Scene&, std::string& error)
{
    error = name + ": prefabs are not supported yet";
    return nullptr;
}
