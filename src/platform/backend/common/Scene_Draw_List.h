#pragma once

#include "platform/math/Colour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Camera;
class Engine;
class Transform;

// What one camera sees of the loaded scenes, read from the scene in one pass and handed to the
// GL renderer: the view, every visible renderer with its world matrix and resolved material,
// blob shadows under what stands on the ground, and camera-facing particles. Reading only: no
// component is changed, so drawing never touches the game.
//
// Engine space is left-handed (x right, y up, z forward); the view matrix maps it to GL's
// eye space (looking down −z), which mirrors it, so front faces wind clockwise on screen.
class Scene_Draw_List
{
public:
    // Shadows fall on the ground plane of the levels.
    static constexpr float Ground_Height = 0.0f;
    // Blobs fade out as the caster's underside rises this far above the ground.
    static constexpr float Shadow_Fade_Height = 3.0f;
    // Renderers this wide are the ground or buildings' lots, not things that stand on it.
    static constexpr float Shadow_Max_Footprint = 20.0f;

    struct View
    {
        glm::mat4 View_Matrix{1.0f};
        glm::mat4 Projection{1.0f};
        glm::vec3 Position{0.0f};
        glm::vec3 Forward{0.0f, 0.0f, 1.0f};
        float Field_Of_View = 60.0f;
        float Near_Clip = 0.3f;
        float Far_Clip = 1000.0f;
        bool Clear_Solid = false;
        Colour Clear_Colour;
        Colour Sky_Top;
        Colour Sky_Bottom;
        // The scene's Light, or a default sun from behind the camera's usual place.
        glm::vec3 Light_Direction{0.4f, -0.9f, 0.6f}; // the way the light travels, normalised
        glm::vec3 Light_Colour{1.0f, 0.97f, 0.9f};    // intensity included
        glm::vec3 Ambient{0.45f, 0.5f, 0.6f};
    };

    struct Mesh_Item
    {
        std::string Mesh;
        // Model matrix, the flattening included.
        glm::mat4 Model{1.0f};
        Colour Base_Colour;
        Colour Emission = Colour::Black();
        std::string Texture;
        bool Gold = false;
        bool Transparent = false;
        float Camera_Distance = 0.0f;
    };

    struct Shadow_Item
    {
        glm::vec3 Centre{0.0f}; // on the ground
        float Radius_X = 0.5f;
        float Radius_Z = 0.5f;
        float Strength = 1.0f; // 0..1
    };

    struct Particle_Item
    {
        glm::vec3 Position{0.0f};
        float Size = 0.1f;
        Colour Tint;
        float Camera_Distance = 0.0f;
    };

    View Camera_View;
    std::vector<Mesh_Item> Meshes;
    std::vector<Shadow_Item> Shadows;
    std::vector<Particle_Item> Particles;

    // The loaded scenes of `engine` through `camera`; `aspect` is the target's width over height.
    void Build(const Engine& engine, const Camera& camera, float aspect);
    void Clear();

    // Transform to world, scales of every parent included.
    static glm::mat4 World_Matrix(const Transform& transform);
    // The local box a mesh fills (primitives as built; other meshes as a unit box).
    static void Mesh_Bounds(const std::string& mesh, glm::vec3& min, glm::vec3& max);
};
