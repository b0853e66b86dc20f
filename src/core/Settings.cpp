#include "core/Settings.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Button.h"

void Settings::Reflect(Reflector& r)
{
    r.Field("Player_Control_Template", &Settings::Player_Control_Template);
    r.Field("Gold_Material", &Settings::Gold_Material);
    r.Field("Window_Open_Anim_Duration", &Settings::Window_Open_Anim_Duration);
    r.Field("Window_Open_Anim_Start_Scale", &Settings::Window_Open_Anim_Start_Scale);
}
STOMP_REGISTER_COMPONENT(Settings);

void Settings::Play_Window_Open_Anim(Game_Object& window)
{
    const Settings* settings = GDG::Settings.Get();
    const Vec3 start = settings ? settings->Window_Open_Anim_Start_Scale : Vec3{0.6f, 0.6f, 0.6f};
    const float duration = settings ? settings->Window_Open_Anim_Duration : 0.35f;
    Tween_Manager& tweens = Tween_Manager::Of(window.Get_Engine());
    tweens.Kill_Target(&window);
    window.Get_Transform().Set_Local_Scale(start);
    tweens.Scale_To(&window, Vec3::One(), duration).Set_Ease(Ease::Out_Cubic);
    // Its buttons answer once it is fully open, so a tap meant for the level as it pops up
    // under the thumb is not taken for a choice.
    for (Button* button : window.Get_Components_In_Children<Button>(true))
        button->Hold_Answers(duration);
}
