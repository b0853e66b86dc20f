#include "gameplay/Camera_Control.h"

#include "platform/reflect/Reflection.h"

void Camera_Control::Reflect(Reflector& r)
{
    r.Method("Set_Level_Game_Camera", &Camera_Control::Set_Level_Game_Camera);
    r.Method("Set_Game_Camera", &Camera_Control::Set_Game_Camera);
}
STOMP_REGISTER_COMPONENT(Camera_Control);
