#include "gameplay/Landing_Marker.h"

#include "gameplay/Character_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Control.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics_World.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Landing_Marker);

namespace
{
// Heel, middle and toe of the foot's trigger volume: the ring takes the highest thing below.
constexpr float k_Probe_Z[] = {-0.08f, 0.03f, 0.14f};
constexpr float k_Lift = 0.006f; // above what it lies on, so it is never buried in it
constexpr float k_Flattened = 0.2f;
constexpr float k_Probe_Height = 4.0f;
} // namespace

void Landing_Marker::Reflect(Reflector& r)
{
    r.Field("Character_Control", &Landing_Marker::Character_Control)
        .Field("Ring", &Landing_Marker::Ring)
        .Field("Carry_Material", &Landing_Marker::Carry_Material)
        .Field("Full_Stride_Material", &Landing_Marker::Full_Stride_Material)
        .Field("Fail_Material", &Landing_Marker::Fail_Material)
        .Field("Shown", &Landing_Marker::Shown)
        .Field("Full_Stride", &Landing_Marker::Full_Stride)
        .Field("Would_Fail", &Landing_Marker::Would_Fail)
        .Field("Landing_Point", &Landing_Marker::Landing_Point)
        .Field("Below", &Landing_Marker::Below)
        .Method("Refresh", &Landing_Marker::Refresh);
}

void Landing_Marker::Late_Update()
{
    // Only the look depends on the probe, never a rule: the ring follows the foot every frame and
    // the ground below it is probed again (three rays, most of a frame's cost) once the foot has
    // moved a few centimetres, or a few frames have passed for props that drive under a hanging foot.
    constexpr float k_Reprobe_Distance = 0.08f;
    constexpr int k_Reprobe_Frames = 5;
    const ::Character_Control* cc = Character_Control.Get();
    Game_Object* foot = cc ? cc->Selected_Foot() : nullptr;
    bool probe = true;
    if (foot && Frames_Since_Probe >= 0 && Frames_Since_Probe < k_Reprobe_Frames)
    {
        const Vec3 moved = foot->Get_Transform().Position() - Probed_Foot;
        probe = moved.Sqr_Magnitude() >= k_Reprobe_Distance * k_Reprobe_Distance;
    }
    Show_For_Foot(probe);
}

void Landing_Marker::Refresh()
{
    Show_For_Foot(true);
}

void Landing_Marker::Show_For_Foot(bool probe)
{
    using State = ::Character_Control::e_Foot_State;
    const ::Character_Control* cc = Character_Control.Get();
    Game_Object* foot = cc ? cc->Selected_Foot() : nullptr;
    Game_Object* other = cc ? cc->Other_Foot() : nullptr;
    // Carried: lifted by a press that is still held, travelling or hanging at full reach.
    Shown = foot && other && !cc->Ragdoll && cc->Foot_Active &&
            (cc->Foot_State == State::Move_Forward || cc->Foot_State == State::Wait);
    Renderer* ring = Ring.Get();
    if (!Shown)
    {
        Frames_Since_Probe = -1;
        Full_Stride = Would_Fail = false;
        Below = nullptr;
        if (ring)
            ring->Object().Set_Active(false);
        return;
    }

    const Vec3 p = foot->Get_Transform().Position();
    const float lead = p.z - other->Get_Transform().Position().z;
    Full_Stride = cc->Foot_State == State::Wait || lead >= cc->Foot_Max_Forward;
    if (probe)
    {
        Probed_Foot = p;
        Frames_Since_Probe = 0;
        Find_Below(p);
    }
    else
    {
        ++Frames_Since_Probe;
        Landing_Point.x = p.x;
        Landing_Point.z = p.z + k_Probe_Z[1];
    }

    // The rules: a failing object fails the step unless fever runs or a multiplier was reached.
    const Crush_Object* below = Below.Get();
    const Player_Control* player = cc->Player_Control.Get();
    Would_Fail = below && below->Fail && !below->Crushed &&
                 !(player && (player->Fever_Mode == Player_Control::e_Fever_Mode::Fever_Active ||
                              player->Multiplier_Reached));

    if (!ring)
        return;
    Game_Object& o = ring->Object();
    o.Set_Active(true);
    o.Get_Transform().Set_Position(Landing_Point);
    const std::string& material =
        Would_Fail ? Fail_Material : (Full_Stride ? Full_Stride_Material : Carry_Material);
    if (ring->First_Material() != material)
        ring->Set_First_Material(material);
}

void Landing_Marker::Find_Below(Vec3 foot)
{
    Landing_Point = {foot.x, 0.0f, foot.z + k_Probe_Z[1]};
    Below = nullptr;
    Physics_World& physics = Physics();
    const uint32_t mask = physics.Layer_Mask({"Default", "Crush_Object"});
    float top = -1e9f;
    bool fail_seen = false;
    for (float dz : k_Probe_Z)
    {
        Raycast_Hit hit;
        // From high above, down: a prop the carried foot is already inside is met at once when
        // the foot comes down, so its top counts too.
        if (!physics.Raycast({foot.x, foot.y + k_Probe_Height, foot.z + dz}, {0.0f, -1.0f, 0.0f},
                             k_Probe_Height + 4.0f, mask, hit, false) ||
            !hit.collider)
            continue;
        Crush_Object* crush = hit.collider->Object().Get_Component_In_Parent<Crush_Object>();
        // A crushed prop keeps its volume but lies flat: the ring sits on what is left of it.
        top = std::max(top, crush && crush->Crushed ? hit.point.y * k_Flattened : hit.point.y);
        // A failing object anywhere under the sole decides; otherwise the highest prop.
        if (crush && !crush->Crushed && (crush->Fail || (!fail_seen && !Below)))
        {
            if (crush->Fail)
                fail_seen = true;
            Below = crush;
        }
    }
    if (top > -1e8f)
        Landing_Point.y = std::max(top, 0.0f);
    Landing_Point.y += k_Lift;
}
