/*
 * Turns an ad impression into one line of JSON, with its format written by name.
 */
#include "platform/external/Ad_Impression.h"

#include <nlohmann/json.hpp>

const char* Ad_Impression::Format_Text(e_Ad_Format format)
{
    switch (format)
    {
    case e_Ad_Format::Rewarded:
        return "Rewarded";
    case e_Ad_Format::Interstitial:
        return "Interstitial";
    case e_Ad_Format::Banner:
        return "Banner";
    case e_Ad_Format::Cross_Promo:
        return "Cross_Promo";
    case e_Ad_Format::Medium_Rectangle:
        return "Medium_Rectangle";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

std::string Ad_Impression::To_Json_Text() const
{
    nlohmann::json json = {{"format", Format_Text(Format)},
                           {"ad_unit", Ad_Unit},
                           {"placement", Placement},
                           {"revenue", Revenue},
                           {"network", Network}};
    // The indent of -1 keeps the text on one line, and replace substitutes invalid UTF-8 where the
    // default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
