#pragma once

#include <string>

#include "platform/scene/Component.h"

// Turns game moments into analytics events; every event text is built here.
class Analytics_Control : public Component
{
public:
    static void Reflect(Reflector& r);

    void Send_Level_Start();
    void Send_Level_Complete();
    void Send_Level_Fail();
    void Send_Crush_Object_Event(const std::string& event_name);

    // "Level007", or "Bonus002_Level005" while a bonus level is played.
    static std::string Level_Index_Str();
    // The name of the last object crushed, spaces as "_".
    static std::string Level_Section();
};
