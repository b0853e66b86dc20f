#pragma once

#include "platform/external/Ad_Impression.h"
#include "platform/external/Analytics_Service.h"

#include <cstdint>
#include <optional>
#include <string>

// One event as the stand-in analytics service keeps it; only the members of its kind are used.
struct Analytics_Event
{
    enum class e_Kind
    {
        Design,
        Progression,
        Custom_Dimension,
        Ad_Impression
    };

    e_Kind Kind = e_Kind::Design;
    std::string Name;            // design: event id; custom dimension: its value
    std::optional<double> Value; // design
    Analytics_Service::e_Progression_Status Status = Analytics_Service::e_Progression_Status::Start;
    std::string Level;          // progression
    std::string Section;        // progression
    int Score = -1;             // progression
    ::Ad_Impression Impression; // ad impression
    int64_t Utc_Seconds = 0;    // the clock when sent; in the file only

    static const char* Kind_Text(e_Kind kind);
    // {"service":"analytics","kind":"design","name":...,"value":...} and so on per kind.
    std::string To_Json_Text() const;
    // As To_Json_Text, with "utc" and "time" (the same, as text) added.
    std::string To_File_Line() const;
};
