#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Animation_Controller;

// Development aid: starts the object's animation on demand (key K on a keyboard device).
class Animation_Key_Trigger : public Component
{
public:
    static void Reflect(Reflector& r);
    void Awake() override;
    void Update() override;

    void Trigger_Animation();

private:
    Ref<Animation_Controller> Animator;
};
