/*
 * Builds compact one-line JSON from an event, with keys in name order; invalid UTF-8 in the token
 * is replaced, so it cannot make the dump throw.
 */
#include "platform/services/Attribution_Event.h"

#include <nlohmann/json.hpp>

std::string Attribution_Event::To_Json_Text() const
{
    nlohmann::json json = {{"service", "attribution"}, {"token", Token}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Attribution_Event::To_File_Line() const
{
    nlohmann::json json = {{"service", "attribution"}, {"token", Token}, {"utc", Utc_Seconds}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
