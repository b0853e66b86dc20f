#pragma once

#include <string>
#include <string_view>

// Upper and lower case of UTF-8 text by English rules, the same on every device whatever its
// language (a Turkish phone must not turn "fail" into "FAİL"). Covers Latin (ASCII, Latin-1,
// Latin Extended-A) and basic Cyrillic; other characters are kept as they are.
class Text_Case
{
public:
    Text_Case() = delete;

    static std::string To_Upper(std::string_view text);
    static std::string To_Lower(std::string_view text);
    // Whether text contains part, both compared in lower case.
    static bool Contains_Ignoring_Case(std::string_view text, std::string_view part);
};
