#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Tunables shared by several controllers, set in the main scene.
class Settings : public Component
{
public:
    Ref<Game_Object> Player_Control_Template; // copied on a revive
    std::string Gold_Material;                // name of the material crushables turn to in fever
    float Window_Open_Anim_Duration = 0.35f;
    Vec3 Window_Open_Anim_Start_Scale{0.6f, 0.6f, 0.6f};

    static void Reflect(Reflector& r);

    // The window-open animation: the window starts at Window_Open_Anim_Start_Scale and grows to
    // full size over Window_Open_Anim_Duration, ease out cubic. Uses the registry's settings
    // (the defaults above when there are none); a window opened again restarts it.
    static void Play_Window_Open_Anim(Game_Object& window);
};
