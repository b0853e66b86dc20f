/*
 * Running gates both requests: a stopped service drops them instead of saving them for later.
 * Stopping clears the menu mode but keeps the current picture and the record.
 */
#include "platform/external/Stand_In_In_Game_Ad_Service.h"

#include <utility>

void Stand_In_In_Game_Ad_Service::Set_Menu_Mode(bool on)
{
    if (Running)
        Menu_Mode = on;
}

void Stand_In_In_Game_Ad_Service::Load_Cross_Promo_Ad_Image(const std::string& name)
{
    if (!Running)
        return;
    Current_Image = name;
    Shown.push_back(name);
}

void Stand_In_In_Game_Ad_Service::Set_Running(bool running)
{
    Running = running;
    if (!running)
        Menu_Mode = false;
}

std::vector<std::string> Stand_In_In_Game_Ad_Service::Take_Shown_Images()
{
    return std::exchange(Shown, {});
}
