#pragma once

#include <string>
#include <vector>

// Checks a content folder the way the game will read it: every scene and prefab loads and its
// references resolve; the level lists and bonus lists name scenes that exist; every level has a
// finish the walker can reach on foot, a safe crushable beyond every failing object under the
// ground and no crushable she could never step on; the special levels carry their flags (and the
// gold-rush level no fever-unlocking crushable); prices and multipliers are in range; names that
// identify things are unique; the item names of shop stands and wear crushables exist in the
// catalogue; every sound, music track, material, prefab and sprite a field names is defined
// (Content_Name_Check). Each problem is one line: "<file>: <json path>: <what is wrong>".
class Content_Validator
{
public:
    struct Result
    {
        std::vector<std::string> Problems;
        int Scenes = 0;
        int Prefabs = 0;
        bool Ok() const { return Problems.empty(); }
    };

    static Result Validate(const std::string& content_dir);

    // `stomp --validate`: the problems on stderr, a summary line on stdout; 0 when sound, 1 if not.
    static int Run(const std::string& content_dir);
};
