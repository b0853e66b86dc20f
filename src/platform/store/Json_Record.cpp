/*
 * Supports the record templates with message clean-up, float conversion and warnings. Readers push
 * member steps onto a place held per thread, and the bad-number warning joins those steps into a
 * path, so it must run before they are popped.
 */
#include "platform/store/Json_Record.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/util/Float_Text.h"

std::string Json_Record_Detail::Clean_Message(const char* what)
{
    std::string_view text(what);
    if (text.rfind("[json.exception.", 0) == 0)
    {
        size_t end = text.find("] ");
        // Without a closing bracket the text is kept whole.
        if (end != std::string_view::npos)
            text.remove_prefix(end + 2);
    }
    return std::string(text);
}

double Json_Record_Detail::Float_For_Text(float value)
{
    // JSON has no NaN or infinity; a record must stay readable, so they are written as 0.
    if (!std::isfinite(value))
        return 0.0;
    return Float_Text::As_Written(value);
}

void Json_Record_Detail::Warn(std::string_view source, std::string_view problem)
{
    Log::Warning(std::string(source) + ": " + std::string(problem));
}

Json_Record_Detail::Read_Place& Json_Record_Detail::Current_Place()
{
    thread_local Read_Place place;
    return place;
}

void Json_Record_Detail::Warn_Bad_Number(const Bad_Number& e, const std::string& fallback)
{
    const Read_Place& place = Current_Place();
    std::string path;
    // An index attaches without a dot: "Items", "[0]", "Count" gives Items[0].Count. Steps must
    // not be empty, since front() reads their first character.
    for (const std::string& step : place.Path)
        path += (path.empty() || step.front() == '[' ? "" : ".") + step;
    Log::Warning(std::string(place.Source) + ": member " + path + ": " + e.Value + " is not " + e.Wanted +
                 "; using " + fallback);
}
