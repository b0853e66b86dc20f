#pragma once

// JSON text of plain save records: members are written under their own names, in the order
// they are declared, and read back tolerating missing members (they keep the record's defaults).
//
// This header pulls in nlohmann/json. Include it only from the .cpp file that owns a record,
// never from a header: it would slow every file that includes that header.
//
// Declare a record once, in the record's own namespace, members in the order they are written:
//     struct Shop_Item_Data { std::string Item_Name; int Item_State = 0; };
//     STOMP_JSON_RECORD(Shop_Item_Data, Item_Name, Item_State)
// or, inside the struct for private members, STOMP_JSON_RECORD_INTRUSIVE(Shop_Item_Data, ...).
// Then To_Json(record) and From_Json<Shop_Item_Data>(text, "Shop_Data").
//
// (nlohmann's own NLOHMANN_DEFINE_TYPE_* macros in the Debian 12 version bind to nlohmann::json,
// which sorts members by name; these bind to ordered_json and name the member that failed.)

#include "platform/util/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Json_Record_Detail
{
// A member that failed to read, with its path inside the record ("Missions[2].State").
class Read_Error : public std::exception
{
public:
    Read_Error(std::string path, std::string problem) : Path(std::move(path)), Problem(std::move(problem)) {}
    const char* what() const noexcept override { return Problem.c_str(); }
    void Prefix(std::string_view outer)
    {
        if (Path.empty() || Path.front() == '[')
            Path = std::string(outer) + Path;
        else
            Path = std::string(outer) + "." + Path;
    }
    std::string Path;
    std::string Problem;
};

// nlohmann's message without its "[json.exception.type_error.302] " tag.
std::string Clean_Message(const char* what);
// The double whose shortest text is the float's shortest text: 0.1f is written 0.1, not 0.10000000149.
double Float_For_Text(float value);
void Warn(std::string_view source, std::string_view problem);

template <class T> nlohmann::ordered_json Write_Value(const T& value)
{
    return nlohmann::ordered_json(value);
}
inline nlohmann::ordered_json Write_Value(float value)
{
    return Float_For_Text(value);
}
template <class T> nlohmann::ordered_json Write_Value(const std::vector<T>& values)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& value : values)
        array.push_back(Write_Value(value));
    return array;
}

template <class T> void Read_Value(const nlohmann::ordered_json& json, T& out)
{
    json.get_to(out);
}
template <class T> void Read_Value(const nlohmann::ordered_json& json, std::vector<T>& out)
{
    if (!json.is_array())
        throw Read_Error("", std::string("type must be array, but is ") + json.type_name());
    out.clear();
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        T element{};
        try
        {
            Read_Value(json[i], element);
        }
        catch (Read_Error& e)
        {
            e.Prefix("[" + std::to_string(i) + "]");
            throw;
        }
        catch (const nlohmann::ordered_json::exception& e)
        {
            throw Read_Error("[" + std::to_string(i) + "]", Clean_Message(e.what()));
        }
        out.push_back(std::move(element));
    }
}

template <class T>
void Read_Member(const nlohmann::ordered_json& json, const char* name, T& out, const T& fallback)
{
    auto it = json.find(name);
    if (it == json.end())
    {
        out = fallback;
        return;
    }
    try
    {
        Read_Value(*it, out);
    }
    catch (Read_Error& e)
    {
        e.Prefix(name);
        throw;
    }
    catch (const nlohmann::ordered_json::exception& e)
    {
        throw Read_Error(name, Clean_Message(e.what()));
    }
}

inline void Require_Object(const nlohmann::ordered_json& json)
{
    if (!json.is_object())
        throw Read_Error("", std::string("type must be object, but is ") + json.type_name());
}
} // namespace Json_Record_Detail

#define STOMP_JSON_RECORD_TO(member)                                                                         \
    stomp_json[#member] = Json_Record_Detail::Write_Value(stomp_record.member);
#define STOMP_JSON_RECORD_FROM(member)                                                                       \
    Json_Record_Detail::Read_Member(stomp_json, #member, stomp_record.member, stomp_defaults.member);

#define STOMP_JSON_RECORD_FUNCTIONS(prefix, Type, ...)                                                       \
    prefix void to_json(nlohmann::ordered_json& stomp_json, const Type& stomp_record)                        \
    {                                                                                                        \
        stomp_json = nlohmann::ordered_json::object();                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOMP_JSON_RECORD_TO, __VA_ARGS__))                         \
    }                                                                                                        \
    prefix void from_json(const nlohmann::ordered_json& stomp_json, Type& stomp_record)                      \
    {                                                                                                        \
        Json_Record_Detail::Require_Object(stomp_json);                                                      \
        const Type stomp_defaults{};                                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STOMP_JSON_RECORD_FROM, __VA_ARGS__))                       \
    }

#define STOMP_JSON_RECORD(Type, ...) STOMP_JSON_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
#define STOMP_JSON_RECORD_INTRUSIVE(Type, ...) STOMP_JSON_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)

// Compact JSON text of a record. Never throws (invalid UTF-8 in texts is replaced).
template <class T> std::string To_Json(const T& record)
{
    return Json_Record_Detail::Write_Value(record).dump(-1, ' ', false,
                                                        nlohmann::ordered_json::error_handler_t::replace);
}

// The record in text, or nullopt (with a warning naming source and what is wrong) when the
// text is not a JSON object or a member has the wrong type. Empty text is nullopt without a
// warning: nothing was stored yet. Never throws.
template <class T> std::optional<T> From_Json(std::string_view text, std::string_view source = "JSON record")
{
    if (text.empty())
        return std::nullopt;
    try
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.begin(), text.end());
        if (!json.is_object())
        {
            Json_Record_Detail::Warn(source, std::string("not a JSON object but ") + json.type_name());
            return std::nullopt;
        }
        T record{};
        Json_Record_Detail::Read_Value(json, record);
        return record;
    }
    catch (const Json_Record_Detail::Read_Error& e)
    {
        Json_Record_Detail::Warn(source, e.Path.empty() ? e.Problem : "member " + e.Path + ": " + e.Problem);
    }
    catch (const nlohmann::ordered_json::parse_error& e)
    {
        Json_Record_Detail::Warn(source, "not valid JSON: " + Json_Record_Detail::Clean_Message(e.what()));
    }
    catch (const std::exception& e)
    {
        Json_Record_Detail::Warn(source, Json_Record_Detail::Clean_Message(e.what()));
    }
    return std::nullopt;
}
