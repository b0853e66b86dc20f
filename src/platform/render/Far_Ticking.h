#pragma once

class Transform;

// Objects far from where the player looks need not tick their idle motion or effects: nobody
// sees them. The camera that follows the walker is the measure; without a main camera
// nothing counts as far. The camera's place is read once a frame.
class Far_Ticking
{
public:
    // Farther than this along the ground from the main camera is far.
    static constexpr float Distance = 40.0f;

    static bool Is_Far(const Transform& transform);
};
