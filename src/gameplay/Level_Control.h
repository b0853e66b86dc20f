#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Player_Control;
class Crush_Object;
class Finish_Block;

// The hub of one level scene: the crush list in walking order, camera, sky and music, and the
// relay of completion and failure to the progression.
class Level_Control : public Component
{
public:
    enum class e_Level_Camera
    {
        Cam_00,
        Cam_01,
        Cam_02
    };

    Ref<::Player_Control> Player_Control;
    e_Level_Camera Level_Camera = e_Level_Camera::Cam_00;
    std::string Sky_Material; // a material name; empty: the sky stays as it is
    std::string Level_Music;
    std::function<void()> Level_Completed_Callback;
    std::function<void()> Level_Failed_Callback;
    // Nearest first; entries destroyed during play stay as dead handles.
    std::vector<Ref<Crush_Object>> Crush_Objects;

    static void Reflect(Reflector& r);

    void Init_Level(std::function<void()> level_complete, std::function<void()> level_failed);
    void Reset_Player_Control(::Player_Control* player_control);
    void Level_Completed();
    void Level_Failed();
    void Level_Skipped_With_Bonus_Level();
    void Revive();
    // The nearest non-failing crushable beyond fail_obj; null when none follows it.
    Crush_Object* Find_Next_Safe_Crush_Object(const Crush_Object* fail_obj) const;
    std::vector<Finish_Block*> Get_Finish_Blocks() const;
    void Convert_All_Object_To_Gold();
    void Restore_All_Object_To_Original();
    static int Compare_Positions(const Component& x, const Component& y);

private:
    void Set_Sky_Material();
    void Prepare_Crush_List();
    void Init_Player();
};

// Crushable and ticket objects name their camera in level files too.
STOMP_REFLECT_ENUM(Level_Control::e_Level_Camera, Cam_00, Cam_01, Cam_02);
