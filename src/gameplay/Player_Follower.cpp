#include "gameplay/Player_Follower.h"

#include "core/GDG.h"
#include "gameplay/Player_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Player_Follower);

void Player_Follower::Reflect(Reflector&) {}

void Player_Follower::Late_Update()
{
    // After every frame update, so it sees where the character ended up this frame.
    if (!GDG::Player_Control || !GDG::Player_Control->Camera_Target)
        return;
    const Transform& target = GDG::Player_Control->Camera_Target->Get_Transform();
    Get_Transform().Set_Position_And_Rotation(target.Position(), target.Rotation());
}
