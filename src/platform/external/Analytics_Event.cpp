/*
 * Writes an analytics event as single-line JSON, in a plain form and in a form for the event file.
 * Both start from To_Json, which adds the fields that belong to the event's kind. To_File_Line
 * then adds the send time as seconds and as text.
 */
#include "platform/external/Analytics_Event.h"

#include <nlohmann/json.hpp>

#include "platform/external/Json_Lines_File.h"

namespace
{
nlohmann::json To_Json(const Analytics_Event& event)
{
    nlohmann::json json = {{"service", "analytics"}, {"kind", Analytics_Event::Kind_Text(event.Kind)}};
    switch (event.Kind)
    {
    case Analytics_Event::e_Kind::Design:
        json["name"] = event.Name;
        // Without a value the key is left out, which keeps "no value" distinct from 0.
        if (event.Value)
            json["value"] = *event.Value;
        break;
    case Analytics_Event::e_Kind::Progression:
        // The service's own name of the event: status, level and section joined by ":".
        json["name"] = std::string(Analytics_Service::Status_Text(event.Status)) + ":" + event.Level +
                       (event.Section.empty() ? "" : ":" + event.Section);
        json["status"] = Analytics_Service::Status_Text(event.Status);
        json["level"] = event.Level;
        // Written even when empty, although the joined name then drops its last part: "Start:3"
        // rather than "Start:3:".
        json["section"] = event.Section;
        json["score"] = event.Score;
        break;
    case Analytics_Event::e_Kind::Custom_Dimension:
        json["slot"] = 1;
        json["value"] = event.Name;
        break;
    case Analytics_Event::e_Kind::Ad_Impression:
        // Merges the impression's fields into this object instead of nesting them. Its text
        // already has invalid UTF-8 replaced, so parsing does not fail on that.
        json.update(nlohmann::json::parse(event.Impression.To_Json_Text()));
        break;
    }
    return json;
}
} // namespace

const char* Analytics_Event::Kind_Text(e_Kind kind)
{
    switch (kind)
    {
    case e_Kind::Design:
        return "design";
    case e_Kind::Progression:
        return "progression";
    case e_Kind::Custom_Dimension:
        return "custom_dimension";
    case e_Kind::Ad_Impression:
        return "ad_impression";
    }
    return "design";
}

std::string Analytics_Event::To_Json_Text() const
{
    return To_Json(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Analytics_Event::To_File_Line() const
{
    nlohmann::json json = To_Json(*this);
    json["utc"] = Utc_Seconds;
    json["time"] = Json_Lines_File::Utc_Text(Utc_Seconds);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
