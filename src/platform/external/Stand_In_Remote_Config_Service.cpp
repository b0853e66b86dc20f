/*
 * Loads a flat table of configuration texts and answers lookups from it. Fetch picks the web or
 * the file path by looking for "://" in the source, and both go through Parse_Document and end in
 * either Arrive or Fail. Deliver_Values skips reading and parsing and joins at Arrive. Each of
 * these outcomes happens in a later callback, never inside the call that asked for it, and each
 * callback first checks that the service still exists.
 */
#include "platform/external/Stand_In_Remote_Config_Service.h"

#include "platform/backend/Host.h"

#include "platform/external/Web_Request.h"
#include "platform/util/Log.h"
#include "platform/util/Main_Thread_Queue.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace
{
std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// nlohmann prefixes its messages with an internal id that means nothing to a designer.
std::string Without_Exception_Id(const std::string& message)
{
    // Cuts after the first "] ", so "[x.101] parse error" becomes "parse error"; a message without
    // that pattern is returned whole.
    if (!message.empty() && message[0] == '[')
    {
        size_t end = message.find("] ");
        if (end != std::string::npos)
            return message.substr(end + 2);
    }
    return message;
}

// Words for the warning about a skipped value. Texts and numbers are handled before this is
// called, so they have no case here.
const char* Kind_Name(const nlohmann::json& value)
{
    switch (value.type())
    {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "not a text or number";
    }
}
} // namespace

Stand_In_Remote_Config_Service::Stand_In_Remote_Config_Service() = default;
Stand_In_Remote_Config_Service::~Stand_In_Remote_Config_Service() = default;

void Stand_In_Remote_Config_Service::Set_Source(std::string source)
{
    Source = std::move(source);
}

void Stand_In_Remote_Config_Service::Fetch()
{
    // Fetching blocks a second request while one is pending, and Initialised blocks any after a
    // success. Fail clears only the former, which is what permits a retry. Values from
    // Deliver_Values also set Initialised, so a later Fetch does nothing.
    if (Initialised || Fetching || Source.empty())
        return;
    Fetching = true;
    // The callbacks capture a raw `this`; the weak token expires with the service and tells them
    // not to use it.
    std::weak_ptr<int> alive = Alive;
    if (Source.find("://") != std::string::npos)
    {
        // Web_Request refuses anything but http(s) with an error result, which Fail reports.
        Web_Request::Get(Source,
                         [this, alive](const Web_Request::Result& result)
                         {
                             if (!alive.lock())
                                 return;
                             if (!result.Ok)
                             {
                                 Fail("fetching " + Quoted(Source) + " failed: " + result.Error);
                                 return;
                             }
                             std::string error;
                             auto values = Parse_Document(result.Body, Source, error);
                             if (values)
                                 Arrive(std::move(*values));
                             else
                                 Fail(error);
                         });
        return;
    }
    Main_Thread_Queue::Post_After_Frames(Default_Fetch_Delay_Frames,
                                         [this, alive]()
                                         {
                                             if (alive.lock())
                                                 Read_File();
                                         });
}

// Runs a few frames after Fetch, so a missing or oversized file is reported then and not to the
// caller of Fetch.
void Stand_In_Remote_Config_Service::Read_File()
{
    // The same ceiling as a document fetched over the web.
    std::string text, problem;
    if (!Host::Read_File(Source, text, problem, Web_Request::Max_Body_Bytes))
    {
        Fail("cannot read " + Quoted(Source) + ": " + problem);
        return;
    }
    std::string error;
    auto values = Parse_Document(text, Source, error);
    if (values)
        Arrive(std::move(*values));
    else
        Fail(error);
}

void Stand_In_Remote_Config_Service::Deliver_Values(Values values)
{
    std::weak_ptr<int> alive = Alive;
    Main_Thread_Queue::Post(
        [this, alive, values = std::move(values)]() mutable
        {
            if (alive.lock())
                Arrive(std::move(values));
        });
}

// Replaces the whole table and does not merge: a key missing from the new values falls back to the
// caller's default. The state is updated before the listeners run, so a listener calling
// Get_String already reads the new values.
void Stand_In_Remote_Config_Service::Arrive(Values values)
{
    Fetching = false;
    Initialised = true;
    Current = std::move(values);
    Call_Initialised_Listeners(true);
}

// Listeners are not called on failure; they hear only of values that arrived.
void Stand_In_Remote_Config_Service::Fail(const std::string& error)
{
    Fetching = false;
    Log::Error("Remote config: " + error);
}

bool Stand_In_Remote_Config_Service::Is_Initialised() const
{
    return Initialised;
}

std::string Stand_In_Remote_Config_Service::Get_String(std::string_view key,
                                                       std::string_view default_value) const
{
    if (!Initialised)
        return std::string(default_value);
    auto it = Current.find(key);
    // A key that is present with an empty text returns that empty text, not the default.
    return it == Current.end() ? std::string(default_value) : it->second;
}

std::optional<Stand_In_Remote_Config_Service::Values>
Stand_In_Remote_Config_Service::Parse_Document(std::string_view text, std::string_view source,
                                               std::string& error)
{
    nlohmann::json document;
    try
    {
        document = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& e) // a syntax error, or a number no double holds
    {
        error = Quoted(source) + " is not valid JSON: " + Without_Exception_Id(e.what());
        return std::nullopt;
    }
    // Valid JSON can still be a bare array, text or number, which has no keys to look up.
    if (!document.is_object())
    {
        error = Quoted(source) + " must hold one JSON object of keys and values, not " +
                (document.is_array() ? std::string("an array") : std::string("a single value"));
        return std::nullopt;
    }
    Values values;
    // Texts are stored without their JSON quotes and numbers as JSON writes them, so 10 becomes
    // "10" and 1.50 becomes "1.5". One unusable value costs only its own key, not the document.
    for (const auto& [key, value] : document.items())
    {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number())
            values[key] = value.dump();
        else
            Log::Warning("Remote config: " + Quoted(source) + ": value of " + Quoted(key) + " is " +
                         Kind_Name(value) + "; only texts and numbers are kept");
    }
    return values;
}
