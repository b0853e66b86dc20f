#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class Finish_Block;

// The trigger volume under one foot: whatever it meets while live is crushed, ends the level
// or opens a stand. The character switches it off while a foot is lifted.
class Foot_Trigger : public Component
{
public:
    Ref<Collider> Trigger;

    static void Reflect(Reflector& r);

    void Activate();
    void Deactivate();

    void On_Trigger_Enter(Collider& other) override;

    // The level's finish block nearest to this foot in depth; touched when none lies within 100.
    Finish_Block& Nearest_Finish_Block(Finish_Block& touched) const;

private:
    void Finish_Block_Touched(Finish_Block& touched);
};
