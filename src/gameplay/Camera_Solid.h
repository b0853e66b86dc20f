#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

// A prop the game camera must neither stand in nor look through (the slot machine's arch): the
// box of its object's Box_Collider, which sits on a layer nothing else meets. Every live one is
// listed, so the camera asks only these few, not the physics world, each step.
class Camera_Solid : public Component
{
public:
    Camera_Solid();
    ~Camera_Solid() override;

    static void Reflect(Reflector& r);

    // How far along the segment from `from` to `to` (0 to 1) it first enters the box; a value
    // above 1 when it does not. A segment that starts inside enters at 0.
    float Entry(Vec3 from, Vec3 to) const;

    // Every Camera_Solid in existence, of any engine, switched on or not.
    static const std::vector<Camera_Solid*>& All();
};
