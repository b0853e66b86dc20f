#include "platform/external/Json_Lines_File.h"

#include "platform/backend/Host.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <filesystem>
#include <utility>

Json_Lines_File::Json_Lines_File(std::string path, std::string owner)
    : File_Path(std::move(path)), Owner(std::move(owner))
{
}

std::string Json_Lines_File::Utc_Text(int64_t utc_seconds)
{
    // Days from the civil calendar (Howard Hinnant's algorithm), so no time zone or locale applies.
    int64_t days = utc_seconds / 86400;
    int64_t rest = utc_seconds % 86400;
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[128]; // room for any int64 year, as the compiler counts it
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", (long long)year,
                  (long long)month, (long long)day, (long long)(rest / 3600), (long long)(rest / 60 % 60),
                  (long long)(rest % 60));
    return text;
}

bool Json_Lines_File::Append(const std::string& json_line)
{
    if (File_Path.empty())
        return true;
    const std::string line = json_line + '\n';
    std::string problem;
    // Once a line went in the folder stands, so the line is tried at once. Should that fail,
    // the folder is made as for a first line, and the line tried again only when the folder
    // was missing: nothing can have been written without it.
    bool written = Wrote_Last && Host::Append_File(File_Path, line, problem);
    if (!written)
    {
        const bool tried = Wrote_Last;
        const std::string folder = std::filesystem::path(File_Path).parent_path().string();
        // The events are the player's, as the save is: a folder made for them is private.
        const bool missing = !folder.empty() && Host::Path_Kind(folder) == Host::e_Path_Kind::Missing;
        std::string folder_problem;
        if (!folder.empty() && !Host::Make_Folder(folder, folder_problem))
            problem = "cannot create its folder: " + folder_problem;
        else if (!tried || missing)
        {
            problem.clear();
            written = Host::Append_File(File_Path, line, problem);
        }
    }
    Wrote_Last = written;
    if (written)
    {
        Failing = false;
        return true;
    }
    if (!Failing)
        Log::Error(Owner + ": cannot write events to \"" + File_Path + "\": " + problem);
    Failing = true;
    return false;
}
