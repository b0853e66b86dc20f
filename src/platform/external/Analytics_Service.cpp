/*
 * Maps a progression status to its text, falling back to "Start" for values outside the
 * enumerators.
 */
#include "platform/external/Analytics_Service.h"

const char* Analytics_Service::Status_Text(e_Progression_Status status)
{
    switch (status)
    {
    case e_Progression_Status::Start:
        return "Start";
    case e_Progression_Status::Complete:
        return "Complete";
    case e_Progression_Status::Fail:
        return "Fail";
    }
    return "Start";
}
