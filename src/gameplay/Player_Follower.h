#pragma once

#include "platform/scene/Component.h"

// Stays on the current player's camera target, whichever player the level holds now.
class Player_Follower : public Component
{
public:
    static void Reflect(Reflector& r);
    void Late_Update() override;
};
