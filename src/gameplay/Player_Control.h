#pragma once

#include <functional>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"
#include "platform/scene/Ref.h"

class Crush_Object;
class Character_Control;
class Wearing_Control;
class Game_Object;
class Step_Listener;

// The rules layer of the walking character: what a crush pays, when a step fails the level,
// the fever meter and its gold mode, the finish multiplier, and what the missions hear of it.
class Player_Control : public Component
{
public:
    enum class e_Fever_Mode
    {
        Locked,
        Idle,
        Progress_Active,
        Fever_Active
    };

    Ref<::Character_Control> Character_Control;
    Ref<::Wearing_Control> Wearing_Control;
    std::function<void()> Level_Completed_Callback;
    std::function<void()> Level_Failed_Callback;
    Ref<Game_Object> Camera_Target;
    Ref<Crush_Object> Last_Crush_Object;
    // The failing object of the last failure; the revive places the next player by it.
    Ref<Crush_Object> Failed_On;
    int Multiply_Amount = 1;
    Component_Listener_List<int> Step_Listeners;

    e_Fever_Mode Fever_Mode = e_Fever_Mode::Locked;
    float Fever_Progress = 0.0f;
    float Crush_Fever_Addition = 0.15f;
    float Fever_Duration = 10.0f;
    float Fever_Countdown = 10.0f;
    float Fever_Decrease_Speed = 0.08f;
    Ref<Game_Object> Fever_Gold_Particles; // template, copied at every crush in fever
    int Fever_Step_Coins = 5;
    Ref<Game_Object> Gold_Rain_Particles;

    float Pelvis_Start_Z = 0.0f;
    float Last_Walk_Distance = 0.0f;
    bool isGoldRushLevel = false;
    bool isSlipperyGroundLevel = false;
    bool Finished = false;
    bool Multiplier_Reached = false;

    static void Reflect(Reflector& r);

    void Start() override { UpdateLegsPosOnGround(); }

    void Init_Player(std::function<void()> level_complete, std::function<void()> level_failed);
    void On_Pointer_Down(Vec2 pos);
    void On_Pointer_Up(Vec2 pos);
    void On_Drag(Vec2 delta) {}
    void Update_Player_Control();
    void Fixed_Update_Player_Control() {}
    void UpdateLegsPosOnGround();

    void Object_Crushed(Crush_Object* crush_obj);
    void Finish_Reached(int multiply, bool finish_now);
    void Stepped(int foot_index);
    // A listener already registered is not added again.
    void Add_Step_Listener(Step_Listener* listener);
    void Remove_Step_Listener(Step_Listener* listener);

    // The step failed on crush_obj: slide or fall, then the level fails.
    void Handle_Fail(Crush_Object* crush_obj);
    void Level_Completed();
    void Level_Failed();

    //--- Fever meter, run every frame while playing
    void Handle_Fever_Update(float dt);
    void Handle_Fever_Progress(float amount);
    void Handle_Fever_Countdown(float amount);
    void Activate_Fever_Mode();
    void Deactivate_Fever_Mode();

private:
    void Start_Player();
    void Handle_Crush(Crush_Object* crush_obj);
    void Finish_With_Multiplier();
    void Activate_Fever_Progress();
    void Deactivate_Fever_Progress();
    void Set_Fever_Fill(float fill);
    float Pelvis_Depth() const;

    bool Failed = false; // this player's level has failed
};

STOMP_REFLECT_ENUM(Player_Control::e_Fever_Mode, Locked, Idle, Progress_Active, Fever_Active);
