#pragma once

#include <cstdint>
#include <string>

// One tracked attribution event as the stand-in keeps it.
struct Attribution_Event
{
    std::string Token;
    int64_t Utc_Seconds = 0; // the clock when sent; in the file only

    // {"service":"attribution","token":...}
    std::string To_Json_Text() const;
    // As To_Json_Text, with "utc" added.
    std::string To_File_Line() const;
};
