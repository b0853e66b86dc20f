#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Rigid_Body;

// Keeps its object on a body of the character, e.g. a prop that must stay with the pelvis.
class Body_Balancer : public Component
{
public:
    Ref<Rigid_Body> Body;

    static void Reflect(Reflector& r);
    void Update() override;
};
