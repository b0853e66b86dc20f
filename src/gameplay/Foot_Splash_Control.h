#pragma once

#include <string>
#include <vector>

#include "gameplay/Step_Listener.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Particle_Effect;

// A splash under one foot, replayed each time that foot lands.
class Foot_Splash_Control : public Component, public Step_Listener
{
public:
    enum class e_Step
    {
        Left,
        Right
    };

    e_Step Step_Index = e_Step::Left;
    std::string Sound_FX = "Splash_01";
    std::vector<Ref<Particle_Effect>> Particles;

    static void Reflect(Reflector& r);
    void Awake() override;
    void On_Enable() override;
    void On_Disable() override;

    void Stepped(int foot_index) override;

private:
    // The player this splash registered with, so it leaves the same list it joined.
    Ref<class Player_Control> Listening_To;
};

STOMP_REFLECT_ENUM(Foot_Splash_Control::e_Step, Left, Right);
