#pragma once

// Reading the asset files of the content (materials.json, sounds.json): each is one JSON
// object mapping asset names to their entries. Pulls in nlohmann/json: include it from .cpp
// files only.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class Asset_File
{
public:
    // Calls read(name, entry, where) for every entry of the file, where being "<path>: /<name>"
    // for error lines. False, with one error line, when the file cannot be read or is not a
    // JSON object.
    static bool
    Read_Map(const std::string& path, const char* what,
             const std::function<void(const std::string&, const nlohmann::json&, const std::string&)>& read);
    // Reads <content_dir>/<file_name> when it exists; true when there is none.
    static bool Read_Map_If_Present(
        const std::string& content_dir, const char* file_name, const char* what,
        const std::function<void(const std::string&, const nlohmann::json&, const std::string&)>& read);
};
