#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Player_Control;
class Camera_Control;
class Crush_Object;
class Foot_Trigger;
class Rigid_Body;
class Fabrik_Solver;

// The giant's stepping: one foot at a time is lifted and carried forward while the pointer is
// held and lowered on release; the pelvis follows the feet on a spring. Runs in the physics
// step so the feet and the camera move in lockstep with the triggers.
class Character_Control : public Component
{
public:
    enum class e_Foot_State
    {
        Wait,
        Move_Forward,
        Move_Downwarn,
        Fail_Slide,
        Ice_Slide
    };

    Ref<::Player_Control> Player_Control;
    std::vector<Ref<Game_Object>> Foot_List; // 0 left, 1 right
    Ref<Game_Object> Pelvis;
    std::vector<Ref<Rigid_Body>> Ragdoll_Bodies;
    int Selected_Foot_Index = 0;
    float Pelvis_Default_Height = 0.7f;
    float Pelvis_Min_Height = 0.36f;
    e_Foot_State Foot_State = e_Foot_State::Wait;
    Vec3 Foot_Start_Position;
    float Foot_Max_Forward = 1.0f;
    float Foot_Min_Height = 0.06f;
    float Step_Height_Ratio = 0.3f;
    float Foot_Move_Forward_Speed = 1.25f;
    float Foot_Move_Forward_Ratio = 0.0f;
    float Foot_Move_Downward_Speed = 3.0f;
    std::vector<Ref<Foot_Trigger>> Foot_Triggers;
    Vec3 Fail_Slide_Start_Position;
    float Fail_Slide_Amount = 0.6f;
    float Fail_Move_Forward_Speed = 2.4f;
    float Fail_Slide_Ratio = 0.0f;
    Vec3 ice_Slide_Start_Position;
    float ice_Slide_Amount = 0.0f;
    float ice_Move_Forward_Speed = 2.0f;
    float ice_Slide_Ratio = 0.0f;
    bool Ragdoll = false;
    bool Pelvis_Shake = true;
    float Pelvis_Target_Z = 0.0f;
    float Pelvis_Vel_Z = 0.0f;
    Ref<Game_Object> Camera_Target;
    bool Foot_Active = false;
    Ref<Camera_Control> CameraController;

    static void Reflect(Reflector& r);
    void Awake() override;
    void Start() override;
    void Fixed_Update() override;
    void Update() override;
    void Late_Update() override;

    void Init(::Player_Control* pc);
    void On_Pointer_Down(Vec2 pos);
    void On_Pointer_Up(Vec2 pos);

    void Fail_Slide_Foot(Crush_Object* crush_obj);
    void Attach_Object(Game_Object* obj);
    void Enable_Ragdoll();
    void Disable_Ragdoll();
    void UpdateLegsPosOnGround(bool IsHavingShoes);

    Game_Object* Selected_Foot() const;
    Game_Object* Other_Foot() const;

private:
    void Start_Move_Foot();
    void Select_Next_Foot();
    void Init_Foot_Start();
    void Set_Foot_Triggers_Active(bool active);

    void Move_Foot_Update(float dt);
    void Move_Foot_Forward_Update(float dt);
    void Move_Foot_Downward_Update(float dt);
    void Move_Fail_Slide_Update(float dt);
    void Move_Ice_Slide_Update(float dt);
    void Move_Foot_Side_Update();
    void Move_Pelvis_Update(float dt);
    void Land_Foot(Game_Object& foot, Game_Object& other);
    void Set_Ragdoll_Physics(bool ragdoll);
    Vec3 Reachable_Pelvis(Vec3 pelvis, float body_offset) const;

    // The body's offset along depth from the pelvis for this step.
    float Steady_Offset(float pelvis_z, float dt);
    void Place_Body(float offset);

    // The leg solvers hanging from the pelvis, found before the first frame.
    std::vector<Fabrik_Solver*> m_Leg_Solvers;
    // What hangs from the pelvis (hips, torso, legs) with its place on it: the body the player
    // sees, which settles on the feet quickly while the pelvis itself swings on its spring.
    std::vector<std::pair<Ref<Game_Object>, Vec3>> m_Body_Parts;
    float m_Steady_Z = 0.0f;
    Vec3 m_Steady_Velocity;
    bool m_Steady_Started = false;
    float m_Body_Offset = 0.0f; // as placed
};

STOMP_REFLECT_ENUM(Character_Control::e_Foot_State, Wait, Move_Forward, Move_Downwarn, Fail_Slide, Ice_Slide);
