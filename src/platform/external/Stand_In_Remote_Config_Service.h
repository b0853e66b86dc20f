#pragma once

#include "platform/external/Remote_Config_Service.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Remote configuration from a JSON document {"key": "value", ...} (texts or numbers, kept as
// text), read from a file or fetched from an http(s) address. Scenarios hand values over with
// Deliver_Values instead; without a source nothing ever arrives and the defaults stay.
// A failed source logs one error naming it and the service stays uninitialised.
class Stand_In_Remote_Config_Service final : public Remote_Config_Service
{
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Frames a file takes to "arrive"; a web fetch takes as long as it takes.
    static constexpr int Default_Fetch_Delay_Frames = 3;

    Stand_In_Remote_Config_Service();
    ~Stand_In_Remote_Config_Service() override;
    Stand_In_Remote_Config_Service(const Stand_In_Remote_Config_Service&) = delete;
    Stand_In_Remote_Config_Service& operator=(const Stand_In_Remote_Config_Service&) = delete;

    // A file path or an http(s) address; empty means nothing is fetched.
    void Set_Source(std::string source);

    // Reads the source once per run; again only after a failed attempt.
    void Fetch() override;
    bool Is_Initialised() const override;
    std::string Get_String(std::string_view key, std::string_view default_value = "") const override;
    bool Is_Fetching() const { return Fetching; }

    // These values replace any earlier ones at the next pump, and the listeners are told again.
    void Deliver_Values(Values values);
    const Values& Get_Values() const { return Current; }

    // The values of a document, or nothing with `error` set. Values that are neither texts nor
    // numbers are skipped with a warning naming `source` and the key.
    static std::optional<Values> Parse_Document(std::string_view text, std::string_view source,
                                                std::string& error);

private:
    std::string Source;
    bool Initialised = false;
    bool Fetching = false;
    Values Current;
    std::shared_ptr<int> Alive = std::make_shared<int>(0);

    void Arrive(Values values);
    void Fail(const std::string& error);
    void Read_File();
};
