#pragma once

#include "platform/external/Ad_Impression.h"

#include <optional>
#include <string_view>

// The publisher's analytics service: design and progression events, one custom dimension,
// and the revenue of ad impressions.
class Analytics_Service
{
public:
    enum class e_Progression_Status
    {
        Start,
        Complete,
        Fail
    };

    virtual ~Analytics_Service() = default;

    virtual void Initialize() = 0;
    virtual bool Is_Initialised() const = 0;
    virtual void Add_Design_Event(std::string_view event_id, std::optional<float> value) = 0;
    void Add_Design_Event(std::string_view event_id) { Add_Design_Event(event_id, std::nullopt); }
    // `progression_01` is the level text; `progression_02` an optional second level of detail.
    virtual void Add_Progression_Event(e_Progression_Status status, std::string_view progression_01,
                                       std::string_view progression_02, int score) = 0;
    virtual void Set_Custom_Dimension_01(std::string_view dimension) = 0;
    virtual void Add_Ad_Impression(const Ad_Impression& impression) = 0;

    static const char* Status_Text(e_Progression_Status status);
};
