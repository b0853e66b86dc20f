#pragma once

#include "platform/scene/Component.h"

// What the character wears. For now only the question the player asks before she stands:
// no pieces are worn yet, so no shoes.
class Wearing_Control : public Component
{
public:
    static void Reflect(Reflector& r);

    bool GetIsWearingShoes() const { return false; }
};
