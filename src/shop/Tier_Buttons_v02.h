#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// The tier tabs of the shop screen, one per tier in tier order; the selected one stands higher.
class Tier_Buttons_v02 : public Component
{
public:
    std::vector<Ref<Game_Object>> Buttons;
    float Active_Y = -60.0f;
    float Inactive_Y = -70.0f;

    static void Reflect(Reflector& r);

    void Activate_Button(int index);
};
