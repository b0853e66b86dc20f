#pragma once

#include <string>
#include <vector>

#include "gameplay/Level_Control.h"
#include "platform/external/Listener_List.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Renderer;
class Skinned_Mesh_Renderer;
class Particle_Effect;
class Animation_Controller;

// A car, a house, a sign: crushed by the first foot that touches it, paying coins and feeding
// the fever, or making the step fail (slide, ragdoll or neither).
class Crush_Object : public Component
{
public:
    bool Fail = false;
    bool Slide = false;
    float Slide_Amount = 0.6f;
    bool Ragdoll = false;
    std::vector<Ref<Skinned_Mesh_Renderer>> Crush_Models;
    // Rigid models in tree order, inactive ones included, followed by everything in Crush_Models.
    std::vector<Ref<Renderer>> All_Models;
    std::vector<Ref<Game_Object>> Show_Objects;
    std::vector<Ref<Game_Object>> Hide_Objects;
    // At zero or below, Crush leaves both delayed lists untouched.
    float Delay_Amount = 0.0f;
    std::vector<Ref<Game_Object>> Delay_Show_Objects;
    std::vector<Ref<Game_Object>> Delay_Hide_Objects;
    std::vector<Ref<Particle_Effect>> Particles;
    std::vector<Ref<Animation_Controller>> Animators;
    std::string Sound_FX = "Crush_01";
    std::string Sound_FX_02;
    int Coins = 0;
    std::string Wear_Item;
    bool Change_Camera = false;
    Level_Control::e_Level_Camera Level_Camera = Level_Control::e_Level_Camera::Cam_00;
    bool Camera_Shake = false;
    bool Enable_Fever = false;
    bool Send_Analytics_Event = false;
    std::string Event_Name;
    std::vector<Scene_Callback> OnButtonPushed;
    // Set before Crush does anything else, so a second call, even from one of its own callbacks,
    // returns at once.
    bool Crushed = false;

    static void Reflect(Reflector& r);
    void Awake() override;

    void Crush();
    // Told of every crush that pays coins: where it happened (a little above the prop's base)
    // and how many. The HUD listens to show them.
    static Listener_List<Vec3, int>& Coins_Paid();
    void Convert_To_Gold_Materials();
    void Restore_Original_Materials();

private:
    // The active flag carries the state of the parents down the tree; a negative layer leaves
    // layers unchanged.
    void Collect(Game_Object& o, bool active, int layer);
    void Pay_Coins();
};
