#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"

class Game_Object;
class Particle_Effect;
class Animation_Controller;
class Skinned_Mesh_Renderer;

// What the objects a foot touches have in common: their effects, the objects they show and
// hide, their sound and their physics layer.
class Level_Object_Effects
{
public:
    Level_Object_Effects() = delete;

    // On the object and its active descendants, in tree order.
    static std::vector<Ref<Particle_Effect>> Find_Particles(const Game_Object& root);
    static std::vector<Ref<Animation_Controller>> Find_Animators(const Game_Object& root);

    // Plays every particle effect and switches every animation controller on.
    static void Play(const std::vector<Ref<Particle_Effect>>& particles,
                     const std::vector<Ref<Animation_Controller>>& animators);
    // Absent entries are skipped.
    static void Set_All_Active(const std::vector<Ref<Game_Object>>& objects, bool active);
    // On the sound effects layer, once; an empty name plays nothing.
    static void Play_Sound(const std::string& name);
    // The layer the foot triggers meet, -1 if the content has none.
    static int Crush_Layer();
    // Puts root and all its descendants on that layer.
    static void Put_On_Crush_Layer(Game_Object& root);
    // The level camera switch shared by crushable and ticket objects.
    static void Change_Camera(int level_camera);
    static void Send_Crush_Event(const std::string& event_name);

    // The largest side of the solid volumes on root and below, in world units (0 if none).
    static float Size_Of(const Game_Object& root);
    // How hard a crush of root shakes the camera: 1 for a prop of about half a unit, more for
    // bigger ones, within 0.6..1.8.
    static float Shake_Scale_For(const Game_Object& root);
    // The crush's squash: the flattened models sink over about 0.12 s, a little past flat and
    // back, while the prop spreads a touch sideways.
    static void Squash(Game_Object& root, const std::vector<Ref<Skinned_Mesh_Renderer>>& models);
};
