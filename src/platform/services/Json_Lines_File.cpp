/*
 * Appends JSON lines to a file, creating its folder when needed, and logs just the first of
 * several failures in a row; a successful write rearms the log.
 */
#include "platform/services/Json_Lines_File.h"

#include "platform/backend/Host.h"
#include "platform/util/Log.h"

#include <filesystem>
#include <system_error>
#include <utility>

Json_Lines_File::Json_Lines_File(std::string path, std::string owner)
    : File_Path(std::move(path)), Owner(std::move(owner))
{
}

bool Json_Lines_File::Append(const std::string& json_line)
{
    // An empty path turns writing off and counts as success.
    if (File_Path.empty())
        return true;
    std::string problem;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(File_Path).parent_path();
    // A bare file name has an empty parent, so there is no folder to create.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (ec)
        problem = "cannot create its folder: " + ec.message();
    else
        Host::Append_File(File_Path, json_line + '\n', problem);
    if (problem.empty())
    {
        Failing = false;
        return true;
    }
    if (!Failing)
        Log::Error(Owner + ": cannot write events to \"" + File_Path + "\": " + problem);
    Failing = true;
    return false;
}
