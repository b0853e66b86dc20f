#include "services/Analytics_Control.h"

#include <cstdio>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/services/Services.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"

namespace
{
std::string D3(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}
} // namespace

void Analytics_Control::Reflect(Reflector& r)
{
    r.Method("Send_Level_Start", &Analytics_Control::Send_Level_Start);
    r.Method("Send_Level_Complete", &Analytics_Control::Send_Level_Complete);
    r.Method("Send_Level_Fail", &Analytics_Control::Send_Level_Fail);
}
STOMP_REGISTER_COMPONENT(Analytics_Control);

std::string Analytics_Control::Level_Index_Str()
{
    const Game_Control* game = GDG::Game_Control.Get();
    if (!game)
        return "Level000";
    if (game->Is_Bonus_Level_Playing())
        return "Bonus" + D3(game->Current_Bonus_Level_List_Index) + "_Level" + D3(game->Current_Bonus_Level_Index);
    return "Level" + D3(game->Current_Level_Index);
}

std::string Analytics_Control::Level_Section()
{
    const Player_Control* player = GDG::Player_Control.Get();
    const Crush_Object* crushed = player ? player->Last_Crush_Object.Get() : nullptr;
    std::string section = crushed ? crushed->Object().Name() : "";
    for (char& c : section)
        if (c == ' ')
            c = '_';
    return section;
}

void Analytics_Control::Send_Level_Start()
{
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Start, Level_Index_Str(),
                                                "", -1);
    Log::Info("send level start done !!!");
}

void Analytics_Control::Send_Level_Complete()
{
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Complete,
                                                Level_Index_Str(), "", -1);
}

void Analytics_Control::Send_Crush_Object_Event(const std::string& event_name)
{
    Services::Analytics().Add_Design_Event("Crush_Object:" + event_name);
}

void Analytics_Control::Send_Level_Fail()
{
    Services::Analytics().Add_Progression_Event(Analytics_Service::e_Progression_Status::Fail, Level_Index_Str(),
                                                Level_Section(), -1);
}
