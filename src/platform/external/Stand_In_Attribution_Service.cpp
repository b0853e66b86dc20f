/*
 * Checks each tracked token, then writes the event to the file and keeps it in memory. A malformed
 * token ends in a warning and reaches neither.
 */
#include "platform/external/Stand_In_Attribution_Service.h"

#include "platform/scene/Content_Settings.h"
#include "platform/util/Clock.h"
#include "platform/util/Log.h"

#include <utility>

Stand_In_Attribution_Service::Stand_In_Attribution_Service(std::string file_path)
    : File(std::move(file_path), "Attribution")
{
}

void Stand_In_Attribution_Service::Track_Event(std::string_view event_token)
{
    Attribution_Event event;
    event.Token = std::string(event_token);
    // Looked up before the token check, so the event written to the warning already has its name
    // filled in.
    event.Name = Content_Settings::Current().Attribution_Role(event_token);
    if (!Is_Valid_Token(event_token))
    {
        // Logged through the JSON text so an odd token cannot break the line.
        Log::Warning("Attribution: malformed event token, not sent: " + event.To_Json_Text());
        return;
    }
    event.Utc_Seconds = Clock::Now_Seconds();
    File.Append(event.To_File_Line());
    Kept.Push(std::move(event));
}

std::vector<Attribution_Event> Stand_In_Attribution_Service::Take_Events()
{
    return Kept.Take();
}
