#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class Game_Object;

// Position, rotation and scale of an object in the world, composed from the local values
// top-down in one pass (Transform's getters walk the parents again for every value).
struct World_Pose
{
    Vec3 position;
    Quat rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    bool operator==(const World_Pose&) const = default;

    static World_Pose Of(const Game_Object& object);
    // A child's pose from its local values, this being its parent's pose.
    World_Pose Child(Vec3 local_position, Quat local_rotation, Vec3 local_scale) const
    {
        return {position + rotation * Vec3::Scale(scale, local_position), rotation * local_rotation,
                Vec3::Scale(scale, local_scale)};
    }
};
