#pragma once

#include "platform/scene/Component.h"

// The game cameras. For now only the calls the level flow makes; the placements come later.
class Camera_Control : public Component
{
public:
    static void Reflect(Reflector& r);

    // level_Camera is a Level_Control::e_Level_Camera number.
    void Set_Level_Game_Camera(int level_Camera) { Level_Camera_Index = level_Camera; }
    void Set_Game_Camera() {}
    void Stop_Follow() {}
    void Late_Physics_Update() {}

    int Level_Camera_Index = 0;
};
