/*
 * Defines the shared controller handles and looks them up by name. The controller headers are
 * needed because Find turns each typed pointer into a Component*, which the compiler can only do
 * when it knows the full class.
 */
#include "core/GDG.h"

#include <utility>

#include "core/Game_Elements.h"
#include "core/Main_Game_Control.h"
#include "core/Section_Control.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Input_Control.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"
#include "shop/Achievement_Control.h"
#include "shop/Shop_Control.h"

// MGC and Main_Game_Control are two separate handles of one type; setting or clearing one leaves
// the other as it was.
Ref<::Main_Game_Control> GDG::MGC;
Ref<::Main_Game_Control> GDG::Main_Game_Control;
Ref<::UI_Control> GDG::UI_Control;
Ref<::Input_Control> GDG::Input_Control;
Ref<::Audio_Control> GDG::Audio_Control;
Ref<::Section_Control> GDG::Section_Control;
Ref<::Game_Control> GDG::Game_Control;
Ref<::Level_Control> GDG::Level_Control;
Ref<::Player_Control> GDG::Player_Control;
Ref<::Camera_Control> GDG::Camera_Control;
Ref<::Game_Elements> GDG::Game_Elements;
Ref<::Settings> GDG::Settings;
Ref<::Remote_Config_Control> GDG::Remote_Config_Control;
Ref<::Analytics_Control> GDG::Analytics_Control;
Ref<::Monetization_Control> GDG::Monetization_Control;
Ref<::Shop_Control> GDG::Shop_Control;
Ref<::Achievement_Control> GDG::Achievement_Control;
Ref<::Daily_Mission_Control> GDG::Daily_Mission_Control;

Component* GDG::Find(std::string_view registry_name)
{
    // Built anew on each call, so the pointers are those the handles give now; a static table
    // would keep the ones from the first call. A new handle needs a row here as well, or Find
    // cannot reach it.
    const std::pair<std::string_view, Component*> entries[] = {
        {"MGC", MGC.Get()},
        {"Main_Game_Control", Main_Game_Control.Get()},
        {"UI_Control", UI_Control.Get()},
        {"Input_Control", Input_Control.Get()},
        {"Audio_Control", Audio_Control.Get()},
        {"Section_Control", Section_Control.Get()},
        {"Game_Control", Game_Control.Get()},
        {"Level_Control", Level_Control.Get()},
        {"Player_Control", Player_Control.Get()},
        {"Camera_Control", Camera_Control.Get()},
        {"Game_Elements", Game_Elements.Get()},
        {"Settings", Settings.Get()},
        {"Remote_Config_Control", Remote_Config_Control.Get()},
        {"Analytics_Control", Analytics_Control.Get()},
        {"Monetization_Control", Monetization_Control.Get()},
        {"Shop_Control", Shop_Control.Get()},
        {"Achievement_Control", Achievement_Control.Get()},
        {"Daily_Mission_Control", Daily_Mission_Control.Get()},
    };
    // Names must match exactly, including case. "Game_Control" passes six rows and returns the
    // seventh, even when that pointer is null, so a caller cannot tell an unset entry from an
    // unknown name.
    for (const auto& [name, component] : entries)
        if (name == registry_name)
            return component;
    return nullptr;
}
