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

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// A number member whose stored value is not one of its type (4.9 or 2^32 for an int, 1e308 for a
// float): the member takes its default rather than a value converted out of all sense.
class Bad_Number : public std::exception
{
public:
    Bad_Number(std::string value, std::string wanted) : Value(std::move(value)), Wanted(std::move(wanted)) {}
    const char* what() const noexcept override { return Wanted.c_str(); }
    std::string Value;
    std::string Wanted;
};

// Where the reader is, for the line that names a bad number: the record and the member path.
struct Read_Place
{
    std::string_view Source;
    std::vector<std::string> Path;
};
Read_Place& Current_Place();
// The line for a bad number at the current place, the default taken named by fallback.
void Warn_Bad_Number(const Bad_Number& e, const std::string& fallback);

// Pushes one step of the member path for the scope of a read.
class Place_Step
{
public:
    explicit Place_Step(std::string step) { Current_Place().Path.push_back(std::move(step)); }
    ~Place_Step() { Current_Place().Path.pop_back(); }
    Place_Step(const Place_Step&) = delete;
    Place_Step& operator=(const Place_Step&) = delete;
};

template <class T> std::string Default_Text(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return nlohmann::ordered_json(value).dump();
    else
        return "its default";
}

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

// An integer of T's range, or Bad_Number. Not a number at all is a type error, as before.
template <class T> T Read_Integer(const nlohmann::ordered_json& json)
{
    using Limits = std::numeric_limits<T>;
    if (!json.is_number())
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be number, but is ") + json.type_name(), &json);
    if (json.is_number_unsigned())
    {
        const uint64_t v = json.get<uint64_t>();
        if (v <= uint64_t(Limits::max()))
            return T(v);
    }
    else if (json.is_number_integer())
    {
        const int64_t v = json.get<int64_t>();
        if ((!Limits::is_signed && v >= 0 && uint64_t(v) <= uint64_t(Limits::max())) ||
            (Limits::is_signed && v >= int64_t(Limits::min()) && v <= int64_t(Limits::max())))
            return T(v);
    }
    throw Bad_Number(json.dump(), "an integer from " + std::to_string(Limits::min()) + " to " +
                                      std::to_string(Limits::max()));
}

template <class T> void Read_Value(const nlohmann::ordered_json& json, T& out)
{
    if constexpr (std::is_same_v<T, bool>)
        json.get_to(out);
    else if constexpr (std::is_integral_v<T>)
        out = Read_Integer<T>(json);
    else if constexpr (std::is_enum_v<T>)
        out = T(Read_Integer<std::underlying_type_t<T>>(json));
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!json.is_number())
            throw nlohmann::ordered_json::type_error::create(
                302, std::string("type must be number, but is ") + json.type_name(), &json);
        const double v = json.get<double>();
        if (!(std::abs(v) <= double(std::numeric_limits<T>::max())))
            throw Bad_Number(json.dump(), "a number a float holds");
        out = T(v);
    }
    else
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
        Place_Step step("[" + std::to_string(i) + "]");
        try
        {
            Read_Value(json[i], element);
        }
        catch (const Bad_Number& e)
        {
            Warn_Bad_Number(e, Default_Text(element));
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
    Place_Step step(name);
    try
    {
        Read_Value(*it, out);
    }
    catch (const Bad_Number& e)
    {
        Warn_Bad_Number(e, Default_Text(fallback));
        out = fallback;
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
    // Nested reads (a record inside a record's reader) keep their own place.
    Json_Record_Detail::Read_Place outer = std::exchange(Json_Record_Detail::Current_Place(), {source, {}});
    struct Restore
    {
        Json_Record_Detail::Read_Place& place;
        Json_Record_Detail::Read_Place saved;
        ~Restore() { place = std::move(saved); }
    } restore{Json_Record_Detail::Current_Place(), std::move(outer)};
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
