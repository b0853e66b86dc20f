#pragma once

#include <cstdint>
#include <string>

// An append-only file of one JSON document per line. Each line is flushed at once so a run
// that is killed keeps every event it sent. A file that cannot be written logs one error,
// and again only after it has worked in between.
class Json_Lines_File
{
public:
    // `owner` names the service in the error line. An empty path writes nothing.
    Json_Lines_File(std::string path, std::string owner);

    const std::string& Path() const { return File_Path; }
    // "2026-01-01T00:00:00Z": the time as the lines show it to a person.
    static std::string Utc_Text(int64_t utc_seconds);
    bool Append(const std::string& json_line);

private:
    std::string File_Path;
    std::string Owner;
    bool Failing = false;
    // The last line went in: the folder is there, and the next line is tried without making it.
    bool Wrote_Last = false;
};
