#pragma once

#include "platform/external/Attribution_Event.h"
#include "platform/external/Attribution_Service.h"
#include "platform/external/Event_Backlog.h"
#include "platform/external/Json_Lines_File.h"

#include <string>
#include <vector>

// Attribution without a backend: every tracked event is appended as one JSON line to a file
// (normally <save_dir>/attribution.jsonl) and kept in memory for the scenario runner to take.
// As the real SDK does, a malformed token (not six lowercase letters or digits) is not sent.
class Stand_In_Attribution_Service final : public Attribution_Service
{
public:
    static constexpr const char* File_Name = "attribution.jsonl";
    static constexpr size_t Max_Kept_Events = 10000;

    // An empty path keeps the events in memory only.
    explicit Stand_In_Attribution_Service(std::string file_path = "");

    void Track_Event(std::string_view event_token) override;

    const std::string& File_Path() const { return File.Path(); }
    const std::vector<Attribution_Event>& Events() const { return Kept.Items(); }
    // The events so far, oldest first; the list starts empty again.
    std::vector<Attribution_Event> Take_Events();

private:
    Json_Lines_File File;
    Event_Backlog<Attribution_Event> Kept{Max_Kept_Events};
};
