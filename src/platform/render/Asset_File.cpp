/*
 * Parses a file as one JSON object and passes its entries to a callback, which has to judge each
 * entry itself, since the result covers only the file as a whole.
 */
#include "platform/render/Asset_File.h"

#include <filesystem>

#include "platform/backend/Host.h"
#include "platform/util/Log.h"

bool Asset_File::Read_Map(
    const std::string& path, const char* what,
    const std::function<void(const std::string&, const nlohmann::json&, const std::string&)>& read)
{
    std::string text, problem;
    if (!Host::Read_File(path, text, problem))
    {
        Log::Error(path + ": cannot be read (" + problem + ")");
        return false;
    }
    // The false turns parse exceptions off; bad text comes back as a discarded value, tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        Log::Error(path + ": expected a JSON object of " + what + " by name");
        return false;
    }
    for (auto& [name, entry] : doc.items())
        read(name, entry, path + ": /" + name);
    return true;
}

bool Asset_File::Read_Map_If_Present(
    const std::string& content_dir, const char* file_name, const char* what,
    const std::function<void(const std::string&, const nlohmann::json&, const std::string&)>& read)
{
    const std::filesystem::path path = std::filesystem::path(content_dir) / file_name;
    // Only a missing path is passed over; any other kind goes on to Read_Map, which logs failures.
    if (Host::Path_Kind(path.string()) == Host::e_Path_Kind::Missing)
        return true;
    return Read_Map(path.string(), what, read);
}
