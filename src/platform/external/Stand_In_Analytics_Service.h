#pragma once

#include "platform/external/Analytics_Event.h"
#include "platform/external/Analytics_Service.h"
#include "platform/external/Event_Backlog.h"
#include "platform/external/Json_Lines_File.h"

#include <string>
#include <vector>

// Analytics without a backend: every event is appended as one JSON line to a file (normally
// <save_dir>/analytics.jsonl) and kept in memory for the scenario runner to take.
class Stand_In_Analytics_Service final : public Analytics_Service
{
public:
    static constexpr const char* File_Name = "analytics.jsonl";
    // Untaken events beyond this are dropped from memory in time (the file keeps them).
    static constexpr size_t Max_Kept_Events = 10000;

    // An empty path keeps the events in memory only.
    explicit Stand_In_Analytics_Service(std::string file_path = "");

    void Initialize() override;
    bool Is_Initialised() const override;
    using Analytics_Service::Add_Design_Event;
    void Add_Design_Event(std::string_view event_id, std::optional<float> value) override;
    void Add_Progression_Event(e_Progression_Status status, std::string_view progression_01,
                               std::string_view progression_02, int score) override;
    void Set_Custom_Dimension_01(std::string_view dimension) override;
    void Add_Ad_Impression(const Ad_Impression& impression) override;

    const std::string& Custom_Dimension_01() const { return Dimension_01; }
    const std::string& File_Path() const { return File.Path(); }
    const std::vector<Analytics_Event>& Events() const { return Kept.Items(); }
    // The events so far, oldest first; the list starts empty again.
    std::vector<Analytics_Event> Take_Events();

private:
    Json_Lines_File File;
    bool Initialised = false;
    std::string Dimension_01;
    Event_Backlog<Analytics_Event> Kept{Max_Kept_Events};

    void Send(Analytics_Event event);
};
