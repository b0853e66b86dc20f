#pragma once

#include "platform/external/Listener_List.h"
#include "progression/Event_Payload.h"

// An event of the event target whose listeners take one payload.
class Event_1p : public Listener_List<const Event_Payload&>
{
};
