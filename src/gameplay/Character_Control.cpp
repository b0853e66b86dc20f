/*
 * Walks a character by moving two feet and letting the pelvis and body follow. A press picks the
 * next foot and sends it forward, a release lowers it, and landing leads to rest or to a slide on
 * ice. Foot_State and Selected_Foot_Index are shared by the pointer handlers and the physics step,
 * which moves foot, pelvis and camera in that order. Start must have collected the body parts and
 * leg solvers before the pelvis is placed properly. As a ragdoll the step is skipped and the feet
 * follow the fallen legs instead.
 */
#include "gameplay/Character_Control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GDG.h"
#include "core/Game_Events.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Foot_Trigger.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Smooth_Damp.h"
#include "platform/ik/Fabrik_Solver.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/util/Dev_Keys.h"
#include "platform/util/Log.h"
#include "services/Audio_Control.h"

STOMP_REGISTER_COMPONENT(Character_Control);

namespace
{
// Expects t within 0 to 1, which the callers see to. It is flat at both ends: 0.25 gives about
// 0.156, 0.5 gives 0.5.
float Smoothstep01(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

void Set_Height(Game_Object& o, float y)
{
    Vec3 p = o.Get_Transform().Position();
    p.y = y;
    o.Get_Transform().Set_Position(p);
}
} // namespace

void Character_Control::Reflect(Reflector& r)
{
    r.Field("Player_Control", &Character_Control::Player_Control)
        .Field("Foot_List", &Character_Control::Foot_List)
        .Field("Pelvis", &Character_Control::Pelvis)
        .Field("Ragdoll_Bodies", &Character_Control::Ragdoll_Bodies)
        .Field("Camera_Target", &Character_Control::Camera_Target)
        // Run-time state, readable by tools.
        .Field("Selected_Foot_Index", &Character_Control::Selected_Foot_Index)
        .Field("Foot_State", &Character_Control::Foot_State)
        .Field("Foot_Active", &Character_Control::Foot_Active)
        .Field("Ragdoll", &Character_Control::Ragdoll)
        .Field("Pelvis_Default_Height", &Character_Control::Pelvis_Default_Height)
        .Field("Foot_Min_Height", &Character_Control::Foot_Min_Height)
        .Field("Pelvis_Min_Height", &Character_Control::Pelvis_Min_Height)
        .Field("Foot_Start_Position", &Character_Control::Foot_Start_Position)
        .Field("Foot_Max_Forward", &Character_Control::Foot_Max_Forward)
        .Field("Step_Height_Ratio", &Character_Control::Step_Height_Ratio)
        .Field("Foot_Move_Forward_Speed", &Character_Control::Foot_Move_Forward_Speed)
        .Field("Foot_Move_Forward_Ratio", &Character_Control::Foot_Move_Forward_Ratio)
        .Field("Foot_Move_Downward_Speed", &Character_Control::Foot_Move_Downward_Speed)
        .Field("Foot_Triggers", &Character_Control::Foot_Triggers)
        .Field("Fail_Slide_Start_Position", &Character_Control::Fail_Slide_Start_Position)
        .Field("Fail_Slide_Amount", &Character_Control::Fail_Slide_Amount)
        .Field("Fail_Move_Forward_Speed", &Character_Control::Fail_Move_Forward_Speed)
        .Field("Fail_Slide_Ratio", &Character_Control::Fail_Slide_Ratio)
        .Field("ice_Slide_Start_Position", &Character_Control::ice_Slide_Start_Position)
        .Field("ice_Slide_Amount", &Character_Control::ice_Slide_Amount)
        .Field("ice_Move_Forward_Speed", &Character_Control::ice_Move_Forward_Speed)
        .Field("ice_Slide_Ratio", &Character_Control::ice_Slide_Ratio)
        .Field("Pelvis_Shake", &Character_Control::Pelvis_Shake)
        .Field("Pelvis_Target_Z", &Character_Control::Pelvis_Target_Z)
        .Field("Pelvis_Vel_Z", &Character_Control::Pelvis_Vel_Z)
        .Field("CameraController", &Character_Control::CameraController)
        .Method("Enable_Ragdoll", &Character_Control::Enable_Ragdoll)
        .Method("Disable_Ragdoll", &Character_Control::Disable_Ragdoll)
        .Method("UpdateLegsPosOnGround", &Character_Control::UpdateLegsPosOnGround);
    // Queries and steps a script may call as well.
    r.Method("Init", &Character_Control::Init);
    r.Method("On_Pointer_Down", &Character_Control::On_Pointer_Down);
    r.Method("On_Pointer_Up", &Character_Control::On_Pointer_Up);
    r.Method("Fail_Slide_Foot", &Character_Control::Fail_Slide_Foot);
    r.Method("Attach_Object", &Character_Control::Attach_Object);
    r.Method("Start_Move_Foot", &Character_Control::Start_Move_Foot);
    r.Method("Select_Next_Foot", &Character_Control::Select_Next_Foot);
    r.Method("Init_Foot_Start", &Character_Control::Init_Foot_Start);
    r.Method("Move_Foot_Update", &Character_Control::Move_Foot_Update);
    r.Method("Move_Foot_Forward_Update", &Character_Control::Move_Foot_Forward_Update);
    r.Method("Move_Foot_Downward_Update", &Character_Control::Move_Foot_Downward_Update);
    r.Method("Move_Fail_Slide_Update", &Character_Control::Move_Fail_Slide_Update);
    r.Method("Move_Ice_Slide_Update", &Character_Control::Move_Ice_Slide_Update);
    r.Method("Move_Foot_Side_Update", &Character_Control::Move_Foot_Side_Update);
    r.Method("Move_Pelvis_Update", &Character_Control::Move_Pelvis_Update);
}

void Character_Control::Awake()
{
    // The reflected list is rebuilt from the children, so whatever it held before is dropped.
    Foot_Triggers.clear();
    for (Foot_Trigger* t : Object().Get_Components_In_Children<Foot_Trigger>(false))
        Foot_Triggers.emplace_back(t);
}

void Character_Control::Start()
{
    m_Body_Parts.clear();
    if (Pelvis)
        for (size_t i = 0; i < Pelvis->Child_Count(); ++i)
        {
            Game_Object* part = Pelvis->Child(i);
            // The place each part starts from is remembered, so Place_Body can shift it from there
            // every step without the shifts adding up.
            m_Body_Parts.emplace_back(part, part->Get_Transform().Local_Position());
        }
    // Makes the next Steady_Offset start afresh from where the pelvis is.
    m_Steady_Started = false;
    m_Leg_Solvers.clear();
    // Only chains that hang directly from the pelvis count as legs: Reachable_Pelvis reads the
    // first joint's local position as its offset from the pelvis. The test for joints here is also
    // what lets later code use front() and back() without asking.
    if (Pelvis)
        for (Fabrik_Solver* solver : Pelvis->Get_Components_In_Children<Fabrik_Solver>(true))
            if (!solver->Joints.empty() && solver->Joints.front() &&
                solver->Joints.front()->Parent() == Pelvis.Get())
                m_Leg_Solvers.push_back(solver);
    CameraController = Get_Engine().Find_First_Object_Of_Type<Camera_Control>();
}

void Character_Control::Init(::Player_Control* pc)
{
    Player_Control = pc;
    // Foot 0 counts as the last one moved, so the first press lifts the right foot.
    Selected_Foot_Index = 0;
}

Game_Object* Character_Control::Selected_Foot() const
{
    if (Foot_List.empty())
        return nullptr;
    // The modulo keeps an index beyond the list from reading outside it.
    return Foot_List[static_cast<size_t>(Selected_Foot_Index) % Foot_List.size()].Get();
}

Game_Object* Character_Control::Other_Foot() const
{
    if (Foot_List.empty())
        return nullptr;
    // With two feet, index 1 gives (1 + 1) % 2 = 0. A list of one foot gives that same foot.
    return Foot_List[static_cast<size_t>(Selected_Foot_Index + 1) % Foot_List.size()].Get();
}

//-----------------------------------------------------------------------------
// Pointer
//-----------------------------------------------------------------------------

void Character_Control::On_Pointer_Down(Vec2)
{
    // Presses while a foot is moving, coming down or in a failing slide are dropped. Wait also
    // covers a foot hanging at its furthest reach; there Foot_Active makes Start_Move_Foot refuse.
    if (Foot_State != e_Foot_State::Wait && Foot_State != e_Foot_State::Ice_Slide)
        return;
    ice_Slide_Ratio = 0.0f; // a slide on ice simply stops where it is
    Start_Move_Foot();
}

void Character_Control::On_Pointer_Up(Vec2)
{
    // On again before the descent, so the foot can crush what it comes down on.
    Set_Foot_Triggers_Active(true);
    Foot_State = e_Foot_State::Move_Downwarn;
    // Cleared on release, not on landing; until the foot is down it is the state test in
    // On_Pointer_Down that holds off the next step.
    Foot_Active = false;
}

void Character_Control::Start_Move_Foot()
{
    if (Foot_Active)
        return;
    Foot_Active = true;
    // The lifted foot must not crush what it passes over.
    Set_Foot_Triggers_Active(false);
    // The foot is chosen first, because Init_Foot_Start records the position of whichever foot is
    // selected.
    Select_Next_Foot();
    Init_Foot_Start();
    Foot_State = e_Foot_State::Move_Forward;
}

void Character_Control::Select_Next_Foot()
{
    // With two feet the index runs 0, 1, 0, so the steps alternate.
    Selected_Foot_Index++;
    if (Selected_Foot_Index >= static_cast<int>(Foot_List.size()))
        Selected_Foot_Index = 0;
}

void Character_Control::Init_Foot_Start()
{
    if (Game_Object* foot = Selected_Foot())
        Foot_Start_Position = foot->Get_Transform().Position();
    // The stride is measured from the start position just taken, so its travel must begin at zero.
    Foot_Move_Forward_Ratio = 0.0f;
}

void Character_Control::Set_Foot_Triggers_Active(bool active)
{
    // Covers the triggers of both feet, not just those of the lifted one.
    for (auto& t : Foot_Triggers)
        if (t)
        {
            if (active)
                t->Activate();
            else
                t->Deactivate();
        }
}

//-----------------------------------------------------------------------------
// Physics step
//-----------------------------------------------------------------------------

void Character_Control::Fixed_Update()
{
    // Physics has the body now; moving the feet or pelvis here would fight it.
    if (Ragdoll)
        return;
    const float dt = Time::Fixed_Delta_Time();
    // Each call uses the result of the one before: the sideways swing depends on how far the foot
    // has moved, and the pelvis on where both feet are.
    Move_Foot_Update(dt);
    Move_Foot_Side_Update();
    Move_Pelvis_Update(dt);
    // The camera moves right after the feet so the picture never lags a step behind.
    if (CameraController)
        CameraController->Late_Physics_Update();
}

void Character_Control::Late_Update()
{
    // Fallen, the feet go where the legs have fallen, so shoes and what she wears on her feet
    // stay on her. Before the leg solvers of the next frame, which are off by then anyway.
    if (!Ragdoll)
        return;
    // The usual direction reversed: while walking the foot is the target its leg reaches for, here
    // the last joint of the leg carries the foot.
    for (Fabrik_Solver* solver : m_Leg_Solvers)
    {
        Game_Object* foot = solver->Target.Get();
        const Game_Object* ankle = solver->Joints.back().Get();
        if (foot && ankle)
            foot->Get_Transform().Set_Position_And_Rotation(ankle->Get_Transform().Position(),
                                                            ankle->Get_Transform().Rotation());
    }
}

void Character_Control::Move_Foot_Update(float dt)
{
    // A state set during one of these updates first acts on the next step, so a foot that lands on
    // ice starts sliding one step later.
    switch (Foot_State)
    {
    case e_Foot_State::Wait:
        break;
    case e_Foot_State::Move_Forward:
        Move_Foot_Forward_Update(dt);
        break;
    case e_Foot_State::Move_Downwarn:
        Move_Foot_Downward_Update(dt);
        break;
    case e_Foot_State::Fail_Slide:
        Move_Fail_Slide_Update(dt);
        break;
    case e_Foot_State::Ice_Slide:
        Move_Ice_Slide_Update(dt);
        break;
    }
}

void Character_Control::Move_Foot_Forward_Update(float dt)
{
    Game_Object* foot = Selected_Foot();
    Game_Object* other = Other_Foot();
    if (!foot || !other)
        return;
    // How far the moving foot is ahead along z; negative while it is still behind, as at the start
    // of an ordinary stride.
    const float lead = foot->Get_Transform().Position().z - other->Get_Transform().Position().z;
    if (lead < Foot_Max_Forward)
    {
        // A development aid: while R is held the foot comes back instead.
        Foot_Move_Forward_Ratio += (Dev_Keys::Is_Down('R') ? -1.0f : 1.0f) * Foot_Move_Forward_Speed * dt;
        // Computed from the start rather than added to the current position, so height and travel
        // stay in proportion: a ratio of 0.5 with Step_Height_Ratio 0.4 lifts the foot 0.2. The x
        // set here is replaced by Move_Foot_Side_Update in the same step.
        foot->Get_Transform().Set_Position(
            Foot_Start_Position +
            Vec3(0.0f, Foot_Move_Forward_Ratio * Step_Height_Ratio, Foot_Move_Forward_Ratio));
    }
    else
    {
        // Furthest reach: the foot hangs, still lifted, until the release.
        Foot_State = e_Foot_State::Wait;
    }
}

void Character_Control::Move_Foot_Downward_Update(float dt)
{
    Game_Object* foot = Selected_Foot();
    Game_Object* other = Other_Foot();
    if (!foot || !other)
        return;
    float y = foot->Get_Transform().Position().y - Foot_Move_Downward_Speed * dt;
    // A step may overshoot the ground: from 0.10, a drop of 0.03 gives 0.07, below a minimum of
    // 0.09, so the foot lands and is put at exactly 0.09.
    if (y < Foot_Min_Height)
    {
        Land_Foot(*foot, *other);
        y = Foot_Min_Height;
    }
    Set_Height(*foot, y);
}

void Character_Control::Land_Foot(Game_Object& foot, Game_Object& other)
{
    // The foot is still above its resting height here; the caller sets that afterwards, so only x
    // and z are taken from this position.
    const Vec3 p = foot.Get_Transform().Position();
    if (Player_Control && Player_Control->isSlipperyGroundLevel)
    {
        // A longer stride slides further, within limits: 0.3 ahead gives 0.5, 0.5 ahead is cut to
        // 0.6, and 0.2 behind still slides 0.15.
        ice_Slide_Amount = std::clamp(p.z - other.Get_Transform().Position().z + 0.2f, 0.15f, 0.6f);
        Log::Info("ICE SLIDE OF : " + std::to_string(ice_Slide_Amount));
        ice_Slide_Start_Position = Vec3(p.x, Foot_Min_Height, p.z);
        Foot_State = e_Foot_State::Ice_Slide;
    }
    else
    {
        Foot_State = e_Foot_State::Wait;
    }
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Foot_Step();
    // Told after Foot_State is set, so a state change made in answer to the landing is not
    // overwritten here.
    if (GDG::Player_Control)
        GDG::Player_Control->Stepped(Selected_Foot_Index);
    Game_Events::Emit("step");
}

void Character_Control::Move_Fail_Slide_Update(float dt)
{
    Game_Object* foot = Selected_Foot();
    if (!foot)
        return;
    // Once the slide length is reached the foot stays; only a new player ends this state.
    if (foot->Get_Transform().Position().z < Fail_Slide_Start_Position.z + Fail_Slide_Amount)
    {
        Fail_Slide_Ratio += Fail_Move_Forward_Speed * dt;
        // The start position lies at Foot_Min_Height, so a foot caught in the air is on the ground
        // from the first step of the slide.
        foot->Get_Transform().Set_Position(Fail_Slide_Start_Position + Vec3(0.0f, 0.0f, Fail_Slide_Ratio));
    }
}

void Character_Control::Move_Ice_Slide_Update(float dt)
{
    Game_Object* foot = Selected_Foot();
    if (!foot)
        return;
    // The same scheme as the failing slide, but this one ends by itself in Wait. The travel may
    // pass the slide's length by up to one step.
    if (foot->Get_Transform().Position().z < ice_Slide_Start_Position.z + ice_Slide_Amount)
    {
        ice_Slide_Ratio += ice_Move_Forward_Speed * dt;
        foot->Get_Transform().Set_Position(ice_Slide_Start_Position + Vec3(0.0f, 0.0f, ice_Slide_Ratio));
    }
    else
    {
        Log::Info("foot on ice stabilized");
        // The next slide measures from its own start, so travel left over would make the foot jump
        // ahead.
        ice_Slide_Ratio = 0.0f;
        Foot_State = e_Foot_State::Wait;
    }
}

void Character_Control::Move_Foot_Side_Update()
{
    // Catwalk gait: level with the other foot the moving foot stands to its own side, and it
    // swings onto the centre line once it is well ahead or behind.
    Game_Object* foot = Selected_Foot();
    Game_Object* other = Other_Foot();
    if (!foot || !other)
        return;
    Vec3 p = foot->Get_Transform().Position();
    // Full effect from 0.3 apart. Level feet give x = 0.08, a gap of 0.15 gives 0.04, and 0.3 or
    // more gives 0, the centre line. Foot 0 takes the negative side.
    const float t = std::min(std::fabs(p.z - other->Get_Transform().Position().z) / 0.3f, 1.0f);
    float x = 0.08f * (1.0f - Smoothstep01(t));
    if (Selected_Foot_Index == 0)
        x = -x;
    p.x = x;
    foot->Get_Transform().Set_Position(p);
}

void Character_Control::Move_Pelvis_Update(float dt)
{
    Game_Object* pelvis = Pelvis.Get();
    if (!pelvis || Foot_List.size() < 2 || !Foot_List[0] || !Foot_List[1])
        return;
    const float z0 = Foot_List[0]->Get_Transform().Position().z;
    const float z1 = Foot_List[1]->Get_Transform().Position().z;
    // The middle between the feet is the goal for the spring, the drawn body and the camera target
    // alike.
    Pelvis_Target_Z = (z0 + z1) * 0.5f;

    const Vec3 current = pelvis->Get_Transform().Position();
    float z = Pelvis_Target_Z;
    if (Pelvis_Shake)
    {
        // The whole offset feeds the velocity each step: a stiff, lively spring.
        Pelvis_Vel_Z += Pelvis_Target_Z - current.z;
        // Damping takes off 1.5 * dt of the speed. With a step of 0.02 s, an offset of 0.1 from
        // rest gives a speed of 0.1, damped to 0.097, and a move of about 0.002.
        Pelvis_Vel_Z += Pelvis_Vel_Z * -1.5f * dt;
        z = current.z + Pelvis_Vel_Z * dt;
    }

    // The pelvis sinks as the feet part, fully at about 2.4 apart. A gap of 1 gives 0.42, smoothed
    // to about 0.38, so heights of 0.98 and 0.80 blend to about 0.91.
    const float s = Smoothstep01(std::min(std::fabs(z0 - z1) * 0.42f, 1.0f));
    const float h = Pelvis_Min_Height * s + Pelvis_Default_Height * (1.0f - s);

    // Worked out before the pelvis is placed, because the shift moves the hips and so changes how
    // far the legs reach.
    const float body_offset = Steady_Offset(z, dt);
    const Vec3 target = Reachable_Pelvis(Vec3(current.x, h, z), body_offset);
    if (Rigid_Body* body = pelvis->Get_Component<Rigid_Body>())
        body->Move_Position(target);
    else
        pelvis->Get_Transform().Set_Position(target);
    // Takes the plain middle of the feet and the height of the stride, so neither the spring nor
    // the reach correction shows in the camera's movement.
    if (Camera_Target)
        Camera_Target->Get_Transform().Set_Position(Vec3(current.x, h, Pelvis_Target_Z));
    Place_Body(body_offset);
}

float Character_Control::Steady_Offset(float pelvis_z, float dt)
{
    // The body the player sees follows the feet's middle, critically damped, and is still
    // within about 0.4 s of a landing; the pelvis under it keeps the spring the steps count by.
    constexpr float k_Settle_Time = 0.1f;
    constexpr float k_Most_Offset = 0.15f;
    if (!m_Steady_Started)
    {
        // The first call starts at the pelvis with no speed, so the body does not rush in from a
        // stale position.
        m_Steady_Z = pelvis_z;
        m_Steady_Velocity = Vec3{};
        m_Steady_Started = true;
    }
    // Only z is smoothed; x and y are zero on both sides and merely fill the vector.
    m_Steady_Z = Smooth_Damp::Towards(Vec3(0.0f, 0.0f, m_Steady_Z), Vec3(0.0f, 0.0f, Pelvis_Target_Z),
                                      m_Steady_Velocity, k_Settle_Time, dt)
                     .z;
    // Limits how far the body may leave the pelvis: a steady z of 2.0 against a pelvis at 2.3
    // gives -0.15, not -0.3. The smoothed position itself is not limited.
    return std::clamp(m_Steady_Z - pelvis_z, -k_Most_Offset, k_Most_Offset);
}

void Character_Control::Place_Body(float offset)
{
    // Remembered because the hips' local positions contain this shift; Reachable_Pelvis takes it
    // off again on the next step.
    m_Body_Offset = offset;
    for (auto& [part, place] : m_Body_Parts)
        if (part)
            part->Get_Transform().Set_Local_Position(place + Vec3(0.0f, 0.0f, offset));
}

Vec3 Character_Control::Reachable_Pelvis(Vec3 pelvis, float body_offset) const
{
    // A slide can carry a foot further than a leg reaches from where the stride puts the
    // pelvis: the body is drawn after the foot and sinks into the split instead, so the legs
    // never come off the feet. Within reach nothing changes.
    for (Fabrik_Solver* solver : m_Leg_Solvers)
    {
        const Game_Object* hip = solver->Joints.front().Get();
        const Game_Object* foot = solver->Target.Get();
        if (!hip || !foot)
            continue;
        // Slightly less than the full chain, so a leg at its limit is not quite straight.
        const float reach = solver->Chain_Length() * 0.995f;
        // The hip's local position still holds the previous step's shift, so that is exchanged for
        // the new one. Adding the result straight to world coordinates takes the pelvis as
        // unrotated and unscaled.
        const Vec3 offset =
            hip->Get_Transform().Local_Position() + Vec3(0.0f, 0.0f, body_offset - m_Body_Offset);
        const Vec3 f = foot->Get_Transform().Position();
        const float dx = pelvis.x + offset.x - f.x;
        float dz = pelvis.z + offset.z - f.z;
        if (dx * dx + dz * dz > reach * reach)
        {
            // With a reach of 0.9, dx 0 and dz 1.1, the pelvis moves back 0.2 to leave dz at 0.9.
            // The maximum keeps the root real when the sideways distance alone exceeds the reach.
            const float along = std::sqrt(std::max(reach * reach - dx * dx, 0.0f));
            const float moved = dz > 0.0f ? along : -along;
            pelvis.z += moved - dz;
            dz = moved;
        }
        const float flat = dx * dx + dz * dz;
        // The height left to the leg at this flat distance: a reach of 0.9 and 0.54 along the
        // ground leave 0.72. At full stretch nothing is left, and rounding must not send a
        // negative number into the root.
        const float rise = flat < reach * reach ? std::sqrt(reach * reach - flat) : 0.0f;
        // The minimum can only lower the pelvis, so a leg with reach to spare leaves the stride's
        // height alone.
        pelvis.y = std::min(pelvis.y, f.y + rise - offset.y);
    }
    return pelvis;
}

//-----------------------------------------------------------------------------
// Ground, failure and ragdoll
//-----------------------------------------------------------------------------

void Character_Control::Update()
{
    // Development aids: A and B put the legs as with and without shoes.
    if (Dev_Keys::Take_Press('A'))
        UpdateLegsPosOnGround(true);
    if (Dev_Keys::Take_Press('B'))
        UpdateLegsPosOnGround(false);
}

void Character_Control::UpdateLegsPosOnGround(bool IsHavingShoes)
{
    // The pelvis takes up its new height at the next Move_Pelvis_Update, whereas the feet are
    // moved at once below, a lifted one included.
    Pelvis_Default_Height = IsHavingShoes ? 0.98f : 0.92f;
    Foot_Min_Height = IsHavingShoes ? 0.09f : 0.06f;
    for (auto& foot : Foot_List)
        if (foot)
            Set_Height(*foot, Foot_Min_Height);
}

void Character_Control::Fail_Slide_Foot(Crush_Object* crush_obj)
{
    Foot_State = e_Foot_State::Fail_Slide;
    // A second failing slide starts from where the foot is, not from the first slide's travel.
    Fail_Slide_Ratio = 0.0f;
    // Without a crushed object the slide length already in Fail_Slide_Amount is used.
    if (crush_obj)
        Fail_Slide_Amount = crush_obj->Slide_Amount;
    if (Game_Object* foot = Selected_Foot())
    {
        const Vec3 p = foot->Get_Transform().Position();
        Fail_Slide_Start_Position = Vec3(p.x, Foot_Min_Height, p.z);
    }
}

void Character_Control::Attach_Object(Game_Object* obj)
{
    Game_Object* foot = Selected_Foot();
    // A destroyed object must not be hung on the foot, so it is turned away just like a null one.
    if (!obj || !foot || obj->Is_Destroyed())
        return;
    obj->Set_Parent(foot, true);
}

void Character_Control::Set_Ragdoll_Physics(bool ragdoll)
{
    // Solvers and physics must not both drive the limbs, so one is switched off whenever the other
    // is on. This takes in every solver below the pelvis, not only the legs.
    if (Pelvis)
        for (Fabrik_Solver* solver : Pelvis->Get_Components_In_Children<Fabrik_Solver>(true))
            solver->Set_Enabled(!ragdoll);
    for (auto& body : Ragdoll_Bodies)
        if (body)
            body->Set_Kinematic(!ragdoll);
}

void Character_Control::Enable_Ragdoll()
{
    Set_Ragdoll_Physics(true);
    // The feet now go where the legs fall: they crush nothing more on the way.
    Set_Foot_Triggers_Active(false);
    // The follow rig loses its target: the picture stays where the fall began.
    if (CameraController)
        CameraController->Stop_Follow();
    // From here Fixed_Update does nothing and Late_Update starts carrying the feet.
    Ragdoll = true;
}

void Character_Control::Disable_Ragdoll()
{
    // The foot triggers are not switched back on here; the next On_Pointer_Up does that.
    Set_Ragdoll_Physics(false);
    if (CameraController)
        CameraController->Set_Game_Camera();
    Ragdoll = false;
}
