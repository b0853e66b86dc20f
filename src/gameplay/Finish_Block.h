#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Particle_Effect;
class Animation_Controller;

// One block of the finish line, with the coin multiplier it pays.
class Finish_Block : public Component
{
public:
    int Multiply = 1;
    bool Finish_On_Step = true;
    std::vector<Ref<Particle_Effect>> Particles;
    std::vector<Ref<Animation_Controller>> Animators;
    std::string Sound_FX = "Sprinkle_02";
    Ref<Animation_Controller> Moving_Animator;

    Finish_Block();
    ~Finish_Block() override;

    static void Reflect(Reflector& r);
    void Awake() override;

    // Every block that exists, attached or not, in no set order: the finish line is searched
    // through these instead of the whole level.
    static const std::vector<Finish_Block*>& All();

    void Stepped_On();
};
