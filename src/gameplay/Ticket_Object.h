#pragma once

#include <string>
#include <vector>

#include "gameplay/Level_Control.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Particle_Effect;
class Animation_Controller;

// A prop that pays one ticket when stepped on; it is not a crush for the rules or the fever.
class Ticket_Object : public Component
{
public:
    std::vector<Ref<Game_Object>> Show_Objects;
    std::vector<Ref<Game_Object>> Hide_Objects;
    std::vector<Ref<Particle_Effect>> Particles;
    std::vector<Ref<Animation_Controller>> Animators;
    std::string Sound_FX = "Bell_01";
    bool Change_Camera = false;
    Level_Control::e_Level_Camera Level_Camera = Level_Control::e_Level_Camera::Cam_00;
    bool Send_Analytics_Event = false;
    std::string Event_Name;
    bool Crushed = false;

    static void Reflect(Reflector& r);
    void Awake() override;

    void Crush();
};
