#pragma once

#include <string_view>

#include "platform/scene/Ref.h"

class Component;
class Main_Game_Control;
class UI_Control;
class Input_Control;
class Audio_Control;
class Section_Control;
class Game_Control;
class Level_Control;
class Player_Control;
class Camera_Control;
class Game_Elements;
class Settings;
class Remote_Config_Control;
class Analytics_Control;
class Monetization_Control;
class Shop_Control;
class Achievement_Control;
class Daily_Mission_Control;

// The registry through which controllers reach each other. Weak handles: every entry belongs
// to a scene, and the level entries come and go with the level scene.
class GDG
{
public:
    GDG() = delete;

    static Ref<::Main_Game_Control> MGC;
    static Ref<::Main_Game_Control> Main_Game_Control;
    static Ref<::UI_Control> UI_Control;
    static Ref<::Input_Control> Input_Control;
    static Ref<::Audio_Control> Audio_Control;
    static Ref<::Section_Control> Section_Control;
    static Ref<::Game_Control> Game_Control;
    static Ref<::Level_Control> Level_Control;
    static Ref<::Player_Control> Player_Control;
    static Ref<::Camera_Control> Camera_Control;
    static Ref<::Game_Elements> Game_Elements;
    static Ref<::Settings> Settings;
    static Ref<::Remote_Config_Control> Remote_Config_Control;
    static Ref<::Analytics_Control> Analytics_Control;
    static Ref<::Monetization_Control> Monetization_Control;
    static Ref<::Shop_Control> Shop_Control;
    static Ref<::Achievement_Control> Achievement_Control;
    static Ref<::Daily_Mission_Control> Daily_Mission_Control;

    // For tools that address controllers by registry name ("Game_Control", "MGC", ...);
    // null for an unknown name or an entry that is unset or gone.
    static Component* Find(std::string_view registry_name);
};
