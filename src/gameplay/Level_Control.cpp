/*
 * Starts a level, keeps its crushable objects sorted along z, and passes the player's win or loss
 * on to whoever started the level. Init_Level stores the two outcome callbacks, builds
 * Crush_Objects and then starts the player, who reports back through Level_Completed and
 * Level_Failed. Those call the stored callback first and deal with music and analytics after it.
 * The gold and restore passes and the search for the next safe object all walk Crush_Objects, so
 * they find nothing until Prepare_Crush_List has run. The services reached through GDG are
 * optional, and each is tested before use.
 */
#include "gameplay/Level_Control.h"

#include <algorithm>

#include "core/GDG.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Player_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Sky.h"
#include "platform/scene/Game_Object.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"

// The two outcome callbacks are not registered, so they can only be set from code, through
// Init_Level. Private steps can be registered here because Reflect is a member itself.
void Level_Control::Reflect(Reflector& r)
{
    r.Field("Player_Control", &Level_Control::Player_Control);
    r.Field("Level_Camera", &Level_Control::Level_Camera);
    r.Field("Sky_Material", &Level_Control::Sky_Material);
    r.Field("Level_Music", &Level_Control::Level_Music);
    r.Field("Crush_Objects", &Level_Control::Crush_Objects);
    r.Method("Level_Completed", &Level_Control::Level_Completed);
    r.Method("Level_Failed", &Level_Control::Level_Failed);
    r.Method("Level_Skipped_With_Bonus_Level", &Level_Control::Level_Skipped_With_Bonus_Level);
    r.Method("Revive", &Level_Control::Revive);
    r.Method("Convert_All_Object_To_Gold", &Level_Control::Convert_All_Object_To_Gold);
    r.Method("Restore_All_Object_To_Original", &Level_Control::Restore_All_Object_To_Original);
    // Queries and steps a script may call as well.
    r.Method("Init_Level", &Level_Control::Init_Level);
    r.Method("Reset_Player_Control", &Level_Control::Reset_Player_Control);
    r.Method("Find_Next_Safe_Crush_Object", &Level_Control::Find_Next_Safe_Crush_Object);
    r.Method("Get_Finish_Blocks", &Level_Control::Get_Finish_Blocks);
    r.Method("Set_Sky_Material", &Level_Control::Set_Sky_Material);
    r.Method("Prepare_Crush_List", &Level_Control::Prepare_Crush_List);
    r.Method("Init_Player", static_cast<void (Level_Control::*)()>(&Level_Control::Init_Player));
}
STOMP_REGISTER_COMPONENT(Level_Control);

void Level_Control::Init_Level(std::function<void()> level_complete, std::function<void()> level_failed)
{
    Level_Completed_Callback = std::move(level_complete);
    Level_Failed_Callback = std::move(level_failed);
    Set_Sky_Material();
    // The enum value is passed as a plain index, so Cam_02 arrives as 2; reordering e_Level_Camera
    // would change which camera a level gets.
    if (GDG::Camera_Control)
        GDG::Camera_Control->Set_Level_Game_Camera(int(Level_Camera));
    // The list has to be ready before the player starts: on a gold rush level Init_Player turns
    // fever on at once, and that converts the objects of GDG::Level_Control's list to gold.
    Prepare_Crush_List();
    Init_Player();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play(Level_Music, true, Audio_Control::e_Audio_Layers::Music);
    if (GDG::Analytics_Control)
        GDG::Analytics_Control->Send_Level_Start();
}

// Swaps in another player and wires it to this level. The callbacks given to Init_Level stay in
// place, so the new player's result reaches the same receiver.
void Level_Control::Reset_Player_Control(::Player_Control* player_control)
{
    Player_Control = player_control;
    Init_Player();
}

void Level_Control::Init_Player()
{
    if (!Player_Control)
        return;
    // The lambdas hold a handle instead of this, so a player that outlives the level calls nothing
    // instead of a destroyed object.
    Ref<Level_Control> self(this);
    Player_Control->Init_Player(
        [self]
        {
            if (auto* level = self.Get())
                level->Level_Completed();
        },
        [self]
        {
            if (auto* level = self.Get())
                level->Level_Failed();
        });
}

void Level_Control::Set_Sky_Material()
{
    // A level without a sky of its own keeps the one before it.
    if (!Sky_Material.empty())
        Sky::Set_Material(Sky_Material);
}

void Level_Control::Prepare_Crush_List()
{
    Crush_Objects.clear();
    // Inactive objects are collected too, so one that is switched on later already has its place
    // in the order.
    std::vector<Crush_Object*> found = Object().Get_Components_In_Children<Crush_Object>(true);
    // The stable sort keeps objects at the same depth in the order they were found, so the list
    // comes out the same each time.
    std::stable_sort(found.begin(), found.end(),
                     [](const Crush_Object* a, const Crush_Object* b)
                     { return Compare_Positions(*a, *b) < 0; });
    Crush_Objects.assign(found.begin(), found.end());
}

// Orders by world z alone: depths 3 and 5 give -1, so the one at 3 comes first.
int Level_Control::Compare_Positions(const Component& x, const Component& y)
{
    const float zx = x.Get_Transform().Position().z;
    const float zy = y.Get_Transform().Position().z;
    if (zx > zy)
        return 1;
    if (zx < zy)
        return -1;
    return 0;
}

// Reached through the player's completion callback. Nothing here stops a second run;
// Player_Control's Finished flag keeps its finish from coming twice.
void Level_Control::Level_Completed()
{
    if (Level_Completed_Callback)
        Level_Completed_Callback();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Stop(Level_Music);
    if (GDG::Analytics_Control)
        GDG::Analytics_Control->Send_Level_Complete();
    if (GDG::Monetization_Control)
        GDG::Monetization_Control->Show_Interstitial("Level_Complete");
}

void Level_Control::Level_Failed()
{
    if (Level_Failed_Callback)
        Level_Failed_Callback();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Stop(Level_Music);
    if (GDG::Analytics_Control)
        GDG::Analytics_Control->Send_Level_Fail();
}

// Only silences the music: a skipped level is neither completed nor failed, so no callback runs
// and no level event is sent.
void Level_Control::Level_Skipped_With_Bonus_Level()
{
    if (GDG::Audio_Control)
        GDG::Audio_Control->Stop(Level_Music);
}

// Restarts the music that Level_Failed stopped; the player's own state is not touched here.
void Level_Control::Revive()
{
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play(Level_Music, true, Audio_Control::e_Audio_Layers::Music);
}

Crush_Object* Level_Control::Find_Next_Safe_Crush_Object(const Crush_Object* fail_obj) const
{
    // Stays -1 when fail_obj is not in the list, which makes the search below start at index 0.
    int position = -1;
    for (size_t i = 0; i < Crush_Objects.size(); ++i)
        if (Crush_Objects[i].Raw() == fail_obj)
        {
            position = int(i);
            break;
        }
    // With A, failing B, failing C and safe D, a fail_obj of B gives position 1; the loop starts
    // at C, passes over it and returns D. Dead handles are passed over as well.
    for (size_t i = size_t(position + 1); i < Crush_Objects.size(); ++i)
    {
        Crush_Object* candidate = Crush_Objects[i].Get();
        if (candidate && !candidate->Fail)
            return candidate;
    }
    return nullptr;
}

std::vector<Finish_Block*> Level_Control::Get_Finish_Blocks() const
{
    return Object().Get_Components_In_Children<Finish_Block>(false);
}

void Level_Control::Convert_All_Object_To_Gold()
{
    for (auto& crush : Crush_Objects)
        if (Crush_Object* c = crush.Get())
            c->Convert_To_Gold_Materials();
}

// Runs whenever fever is switched off, which a level's end does even if fever never ran, so it
// also meets objects that were never turned to gold.
void Level_Control::Restore_All_Object_To_Original()
{
    for (auto& crush : Crush_Objects)
        if (Crush_Object* c = crush.Get())
            c->Restore_Original_Materials();
}
