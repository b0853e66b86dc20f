#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Character_Control;
class Crush_Object;
class Game_Object;
class Renderer;

// The soft ring under a carried foot: where it will land if released now (on the ground or on
// the prop below), brighter once the stride is at its longest, red over something that would
// fail the step by the level's rules. Hidden while no foot is carried.
class Landing_Marker : public Component
{
public:
    Ref<::Character_Control> Character_Control;
    Ref<Renderer> Ring;
    std::string Carry_Material = "Marker";
    std::string Full_Stride_Material = "Marker_Full";
    std::string Fail_Material = "Marker_Fail";

    // Run-time state, readable by tools.
    bool Shown = false;
    bool Full_Stride = false;
    bool Would_Fail = false;
    Vec3 Landing_Point;
    Ref<Crush_Object> Below;

    static void Reflect(Reflector& r);
    void Late_Update() override;

    // Updates the state and the ring from the character as it stands.
    void Refresh();

private:
    // Refresh, probing the ground below the foot again or keeping the last probe's finding.
    void Show_For_Foot(bool probe);
    void Find_Below(Vec3 foot);

    // Where the foot was when the ground below was last probed, and how many frames ago: the
    // probe (three rays) is most of a frame's cost, so a foot that has hardly moved reuses it.
    Vec3 Probed_Foot;
    int Frames_Since_Probe = -1;
};
