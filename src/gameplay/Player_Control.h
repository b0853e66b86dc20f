#pragma once

#include <functional>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Crush_Object;
class Character_Control;
class Game_Object;
class Step_Listener;

// The rules layer of the walking character. For now only what the level flow needs: the
// level's callbacks, the failing object, the two level flags and the forwarded calls.
class Player_Control : public Component
{
public:
    Ref<::Character_Control> Character_Control;
    Ref<Game_Object> Camera_Target;
    std::function<void()> Level_Completed_Callback;
    std::function<void()> Level_Failed_Callback;
    Ref<Crush_Object> Last_Crush_Object;
    Ref<Crush_Object> Failed_On;
    bool isGoldRushLevel = false;
    bool isSlipperyGroundLevel = false;

    static void Reflect(Reflector& r);

    void Start() override { UpdateLegsPosOnGround(); }

    void Init_Player(std::function<void()> level_complete, std::function<void()> level_failed);
    void On_Pointer_Down(Vec2 pos) {}
    void On_Pointer_Up(Vec2 pos) {}
    void On_Drag(Vec2 delta) {}
    void Update_Player_Control() {}
    void Fixed_Update_Player_Control() {}
    void UpdateLegsPosOnGround() {}
    void Object_Crushed(Crush_Object* crush_obj) {}
    void Finish_Reached(int multiply, bool finish_now) {}
    void Stepped(int foot_index) {}
    void Add_Step_Listener(Step_Listener* listener) {}
    void Remove_Step_Listener(Step_Listener* listener) {}

    // The step failed on crush_obj: the level fails.
    void Handle_Fail(Crush_Object* crush_obj);
    void Level_Completed();
    void Level_Failed();
};
