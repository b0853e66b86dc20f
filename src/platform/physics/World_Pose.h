#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class Game_Object;

// Position, rotation and scale of an object in the world.
struct World_Pose
{
    Vec3 position;
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    bool operator==(const World_Pose&) const = default;

    static World_Pose Of(const Game_Object& object);
};
