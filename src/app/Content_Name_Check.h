#pragma once

#include <string>
#include <vector>

// The names content gives that something else must define: sounds and music tracks (sounds.json),
// materials (materials.json), prefabs (prefabs/) and sprites (a picture in textures/, or a name
// the game draws itself). Walks every scene and prefab file as written, prefab overrides
// included, and the defaults of the fields and the sounds the code plays by name. Each name
// nothing defines is one line: "<file>: <json path>: <what is missing>". Errors in sounds.json
// and materials.json are lines too.
class Content_Name_Check
{
public:
    static std::vector<std::string> Check(const std::string& content_dir);
    // The .json files of a folder of the content, sorted; none when there is no such folder.
    static std::vector<std::string> Json_Files(const std::string& content_dir, const char* folder);
};
