#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// The tier tabs of the shop screen, one per tier in tier order.
class Tier_Buttons_v02 : public Component
{
public:
    std::vector<Ref<Game_Object>> Buttons;

    static void Reflect(Reflector& r);
};
