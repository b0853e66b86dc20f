/*
 * Turns analytics calls into Analytics_Event values, which Send stamps with the time, appends to
 * the JSON lines file and keeps in memory until Take_Events. The Add methods fill in only the
 * fields their kind of event uses.
 */
#include "platform/external/Stand_In_Analytics_Service.h"

#include "platform/util/Clock.h"
#include "platform/util/Float_Text.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace
{
// The shortest decimal that reads back as the same float, so 0.1f is sent as 0.1.
double As_Sent(float value)
{
    // JSON has no notation for NaN or infinity, so these are sent as 0.
    if (!std::isfinite(value))
        return 0.0;
    return Float_Text::As_Written(value);
}
} // namespace

Stand_In_Analytics_Service::Stand_In_Analytics_Service(std::string file_path)
    : File(std::move(file_path), "Analytics")
{
}

void Stand_In_Analytics_Service::Initialize()
{
    // Only sets the flag; Send does not consult it, so events sent earlier are recorded too.
    Initialised = true;
}

bool Stand_In_Analytics_Service::Is_Initialised() const
{
    return Initialised;
}

void Stand_In_Analytics_Service::Add_Design_Event(std::string_view event_id, std::optional<float> value)
{
    Analytics_Event event;
    event.Kind = Analytics_Event::e_Kind::Design;
    event.Name = std::string(event_id);
    // Without a value the field keeps its default, which leaves "no value" distinct from a value
    // of 0.
    if (value)
        event.Value = As_Sent(*value);
    Send(std::move(event));
}

void Stand_In_Analytics_Service::Add_Progression_Event(e_Progression_Status status,
                                                       std::string_view progression_01,
                                                       std::string_view progression_02, int score)
{
    Analytics_Event event;
    event.Kind = Analytics_Event::e_Kind::Progression;
    event.Status = status;
    event.Level = std::string(progression_01);
    event.Section = std::string(progression_02);
    event.Score = score;
    Send(std::move(event));
}

void Stand_In_Analytics_Service::Set_Custom_Dimension_01(std::string_view dimension)
{
    // Remembered for Custom_Dimension_01() and also sent as an event of its own.
    Dimension_01 = std::string(dimension);
    Analytics_Event event;
    event.Kind = Analytics_Event::e_Kind::Custom_Dimension;
    event.Name = Dimension_01;
    Send(std::move(event));
}

void Stand_In_Analytics_Service::Add_Ad_Impression(const Ad_Impression& impression)
{
    Analytics_Event event;
    event.Kind = Analytics_Event::e_Kind::Ad_Impression;
    event.Impression = impression;
    Send(std::move(event));
}

std::vector<Analytics_Event> Stand_In_Analytics_Service::Take_Events()
{
    return Kept.Take();
}

// The order matters: the time must be set before the line is built, and the line built before the
// event is moved into the backlog. The result of Append is not used, so an event that could not be
// written is still kept in memory.
void Stand_In_Analytics_Service::Send(Analytics_Event event)
{
    event.Utc_Seconds = Clock::Now_Seconds();
    File.Append(event.To_File_Line());
    Kept.Push(std::move(event));
}
