#include "core/Settings.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Settings::Reflect(Reflector& r)
{
    r.Field("Player_Control_Template", &Settings::Player_Control_Template);
    r.Field("Gold_Material", &Settings::Gold_Material);
    r.Field("Window_Open_Anim_Duration", &Settings::Window_Open_Anim_Duration);
    r.Field("Window_Open_Anim_Start_Scale", &Settings::Window_Open_Anim_Start_Scale);
}
STOMP_REGISTER_COMPONENT(Settings);
