/*
 * Eases the rig towards its target each frame, scaled by the frame's time, and leaves it where it
 * is when there is no target. Follow_Pos_D is a member because the smoothing step is given it
 * again on every frame.
 */
#include "gameplay/Game_Camera_Control.h"

#include "gameplay/Smooth_Damp.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"

void Game_Camera_Control::Reflect(Reflector& r)
{
    r.Field("Camera_Target", &Game_Camera_Control::Camera_Target);
    r.Field("Follow_Pos_D", &Game_Camera_Control::Follow_Pos_D);
    // Queries and steps a script may call as well.
    r.Method("Set_Target", &Game_Camera_Control::Set_Target);
}
STOMP_REGISTER_COMPONENT(Game_Camera_Control);

void Game_Camera_Control::Set_Target(Game_Object* target)
{
    // Does not move the rig: the next Late_Update starts easing from wherever it stands.
    Camera_Target = target;
}

void Game_Camera_Control::Late_Update()
{
    const Game_Object* target = Camera_Target.Get();
    if (!target)
        return;
    Transform& t = Get_Transform();
    const Vec3 p = Smooth_Damp::Towards(t.Position(), target->Get_Transform().Position(), Follow_Pos_D,
                                        Follow_Speed, Time::Delta_Time());
    // On the ground plane: the placements hold the height.
    t.Set_Position({p.x, 0.0f, p.z});
}
