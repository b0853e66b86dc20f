#pragma once

#include <string>

#include "platform/physics/Physics_World.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"

// Sets an engine up as the program does from the game's content settings: the fixed step,
// the physics layers and which of them pass through each other. False with the reason in error.
inline bool Set_Up_As_The_Game(Engine& engine, std::string& error)
{
    if (!Content_Settings::Load(engine.Content_Dir(), error))
        return false;
    const Content_Settings& settings = Content_Settings::Current();
    engine.Set_Fixed_Delta_Time(settings.Fixed_Step);
    Physics_World& physics = Physics_World::Of(engine);
    physics.Set_Layer_Names(settings.Layers);
    for (auto& [a, b] : settings.Ignored_Pairs)
        physics.Set_Layers_Collide(a, b, false);
    return true;
}
