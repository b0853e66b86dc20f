/*
 * Writes one ad request as single-line JSON, replacing invalid UTF-8 in its strings instead of
 * throwing.
 */
#include "platform/external/Ad_Request.h"

#include <nlohmann/json.hpp>

std::string Ad_Request::To_Json_Text() const
{
    nlohmann::json json = {
        {"service", "ads"}, {"kind", Kind}, {"placement", Placement}, {"outcome", Outcome}};
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
