#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// The rig that carries the game camera placements: it trails the character along the ground,
// so the placements frame her wherever she walks.
class Game_Camera_Control : public Component
{
public:
    Ref<Game_Object> Camera_Target; // none stops the rig
    float Follow_Speed = 0.2f;      // smoothing time, seconds
    Vec3 Follow_Pos_D{};

    static void Reflect(Reflector& r);
    // After every per-frame update, so it sees where the character ended the frame.
    void Late_Update() override;

    void Set_Target(Game_Object* target);
};
