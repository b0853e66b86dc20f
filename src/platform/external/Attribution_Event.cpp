/*
 * Writes an attribution event as single-line JSON, with the send time added in the file form.
 */
#include "platform/external/Attribution_Event.h"

#include <nlohmann/json.hpp>

#include "platform/external/Json_Lines_File.h"

namespace
{
nlohmann::json To_Json(const Attribution_Event& event)
{
    nlohmann::json json = {{"service", "attribution"}, {"token", event.Token}};
    // A token without a milestone name gets no "name" key, rather than an empty one.
    if (!event.Name.empty())
        json["name"] = event.Name;
    return json;
}
} // namespace

std::string Attribution_Event::To_Json_Text() const
{
    return To_Json(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Attribution_Event::To_File_Line() const
{
    nlohmann::json json = To_Json(*this);
    json["utc"] = Utc_Seconds;
    json["time"] = Json_Lines_File::Utc_Text(Utc_Seconds);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
