/*
 * Hands the initialised listeners to one list, whose id from adding is what removing needs;
 * derived services report their fetch result through it.
 */
#include "platform/external/Remote_Config_Service.h"

#include <utility>

int Remote_Config_Service::Add_Initialised_Listener(Initialised_Listener listener)
{
    return Initialised_Listeners.Add(std::move(listener));
}

void Remote_Config_Service::Remove_Initialised_Listener(int id)
{
    Initialised_Listeners.Remove(id);
}

void Remote_Config_Service::Call_Initialised_Listeners(bool success)
{
    Initialised_Listeners.Call(success);
}
