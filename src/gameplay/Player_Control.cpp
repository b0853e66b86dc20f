#include "gameplay/Player_Control.h"

#include "gameplay/Character_Control.h"
#include "gameplay/Crush_Object.h"
#include "platform/reflect/Reflection.h"

void Player_Control::Reflect(Reflector& r)
{
    r.Field("Character_Control", &Player_Control::Character_Control);
    r.Field("Camera_Target", &Player_Control::Camera_Target);
    r.Field("Last_Crush_Object", &Player_Control::Last_Crush_Object);
    r.Field("Failed_On", &Player_Control::Failed_On);
    r.Field("isGoldRushLevel", &Player_Control::isGoldRushLevel);
    r.Field("isSlipperyGroundLevel", &Player_Control::isSlipperyGroundLevel);
    r.Method("Level_Completed", &Player_Control::Level_Completed);
    r.Method("Level_Failed", &Player_Control::Level_Failed);
    r.Method("UpdateLegsPosOnGround", &Player_Control::UpdateLegsPosOnGround);
}
STOMP_REGISTER_COMPONENT(Player_Control);

void Player_Control::Init_Player(std::function<void()> level_complete, std::function<void()> level_failed)
{
    Level_Completed_Callback = std::move(level_complete);
    Level_Failed_Callback = std::move(level_failed);
}

void Player_Control::Handle_Fail(Crush_Object* crush_obj)
{
    Last_Crush_Object = crush_obj;
    Failed_On = crush_obj;
    Level_Failed();
}

void Player_Control::Level_Completed()
{
    if (Level_Completed_Callback)
        Level_Completed_Callback();
}

void Player_Control::Level_Failed()
{
    if (Level_Failed_Callback)
        Level_Failed_Callback();
}
