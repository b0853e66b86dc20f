#pragma once

#include <cstdint>
#include <string>

// One tracked attribution event as the stand-in keeps it.
struct Attribution_Event
{
    std::string Token;
    std::string Name;        // the milestone the content settings give this token; empty when none
    int64_t Utc_Seconds = 0; // the clock when sent; in the file only

    // {"service":"attribution","token":...,"name":...}
    std::string To_Json_Text() const;
    // As To_Json_Text, with "utc" and "time" added.
    std::string To_File_Line() const;
};
